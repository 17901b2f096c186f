// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Reading a supplement table field by field. A field ends at a comma or at
// the line end; blanks in front of it are skipped, and an unquoted field loses
// the blanks at its end too (they only pad it up to the comma). A field that
// begins with a double quote runs to the next double quote, commas included,
// without the quotes; whatever follows the closing quote up to the next comma
// or the line end is passed over. A quote that never closes ends its field at
// the line end. An empty line is one empty field.

// The fields of one line of a table file, in order (never none).
QStringList lineFields(QStringView line);

// A table shows at most this many characters; the fields after it are left
// out, so that a damaged file cannot swell the text without end. A real table
// is a few thousand characters.
inline constexpr qsizetype tableTextLimit = 1 << 20;

// The text of a table file: every field followed by CR LF, in file order.
// Empty for a missing, unreadable or empty file; only whole fields that fit in
// `tableTextLimit` are taken.
QString tableText(const QString &path);
