// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QString>
#include <QStringList>

class DataInput;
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

// A table shows at most this many characters and this many fields, one a
// line; the fields after either limit are left out, so that a damaged file
// cannot swell the text without end. A real table is a few thousand
// characters in well under a hundred fields.
inline constexpr qsizetype tableTextLimit = 1 << 20;
inline constexpr int tableFieldLimit = 10000;

// The text of a table file: every field followed by CR LF, in file order, a
// lone CR inside a field shown as a blank. Empty for a missing, unreadable or
// empty file; only whole fields within both limits are taken. The file is read
// within the bounds of the line reading (`readingBudget`, `listedLinesLimit`).
QString tableText(const QString &path);
QString tableText(const DataInput &input);
