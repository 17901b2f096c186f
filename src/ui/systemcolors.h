// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// Indexes of the desktop's system colours, as the classic desktops number them.
enum SystemColorIndex {
    colorActiveCaption = 2,
    colorInactiveCaption = 3,
    colorHighlight = 13,
    colorInactiveCaptionText = 19,
};

// The desktop's own value of a system colour where the platform has one, the
// classic value otherwise. An unknown index gives black.
QColor systemColor(int index);
