// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Complements from the supplement tables. A meaning that takes a complement
// cites its table in the words "дополнение из таблицы II" (tables I, II and III
// of the general section, one digit) or "дополнение из таблицы М-II" (tables
// М-I, М-II and М-III of the medical section, two digits). A table file holds a
// title line, then one item a line, "N — text" ("NN — text" in the medical
// tables), read field by field.

namespace complements {

struct Table
{
    QString name;   // as cited: "II", "М-III"
    QString file;   // its file in the data folder: "tabl2.txt"
    int digits = 1; // how many digits a complement from it has
};

// The table that `meaning` cites; nothing when it cites none. The medical
// tables are recognised with a Cyrillic or a Latin М.
std::optional<Table> citedTable(QStringView meaning);

// The item of the table file whose number is `number` exactly ("3", "03"),
// as the file writes it ("3 — Водоотливные средства"); nothing when the file
// has no such item or cannot be read.
std::optional<QString> tableItem(const QString &tablePath, QStringView number);

// The meaning of a signal with its complement: `meaning`, `lineBreak`, and
// "Дополнение из таблицы II: 3 — Водоотливные средства". Nothing when the
// meaning cites no table, `digits` is not as many digits as that table's
// complements have, or the table holds no such item. `dataFolder` is the
// folder holding the table files.
std::optional<QString> complementedMeaning(const QString &dataFolder, const QString &meaning,
                                           QStringView digits, const QString &lineBreak);

} // namespace complements
