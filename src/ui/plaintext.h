// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include <QString>

// Tooltips of text that comes from a data file or from the user. A tooltip
// is shown as rich text whenever it looks like markup, so an image tag in a
// data line would make Qt open the file it names; this wraps the text,
// escaped, so that it always shows as the characters it is, line breaks kept.
// Empty text gives no tooltip.
QString plainToolTip(const QString &text);
