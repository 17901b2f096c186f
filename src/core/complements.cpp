// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/complements.h"

#include "core/dataset.h"
#include "core/fieldreader.h"
#include "core/linelookup.h"

#include <QRegularExpression>

namespace complements {

namespace {

// Extends a signal's meaning with the item its digits select from a supplement table.
// complementedMeaning finds the cited table, checks the digits against it and only then has the
// table file read. If any of these steps fails, the caller gets nothing rather than the bare
// meaning.
const QString itemDash = QStringLiteral(" — ");

// Accepts ASCII digits only; QChar::isDigit would also take those of other scripts.
bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

std::optional<Table> citedTable(QStringView meaning)
{
    // The lookahead refuses a numeral that runs on into another letter: "IV" is not read as table
    // I, nor "IIII" as III.
    static const QRegularExpression citation(
        QStringLiteral("дополнение из таблицы ([МM]-)?(I{1,3})(?![A-Za-zА-Яа-яЁё])"));
    const QRegularExpressionMatch match = citation.match(meaning);
    if (!match.hasMatch())
        return std::nullopt;
    QString name = match.captured(2);
    // Either letter gives the same prefix, so one spelling in supplementTables is enough.
    if (match.hasCaptured(1))
        name.prepend(QStringLiteral("М-"));
    for (const dataset::SupplementTable &table : dataset::supplementTables) {
        if (name == table.name)
            return Table{name, table.file, table.digits};
    }
    return std::nullopt;
}

std::optional<QString> tableItem(const QString &tablePath, QStringView number)
{
    if (number.isEmpty())
        return std::nullopt;
    std::optional<QString> found;
    bool title = true;
    listFileWhile(tablePath, [&](const QString &line) {
        // The title line is dropped unread, so it cannot be taken for an item.
        if (title) {
            title = false;
            return true;
        }
        // An item holding a comma is quoted; an unquoted one split at its
        // commas is put together again.
        const QString item = lineFields(line).join(QStringLiteral(", "));
        const qsizetype dash = item.indexOf(itemDash);
        // The whole text before the dash must match: "3" finds neither "13" nor "03". The first
        // match ends the reading.
        if (dash > 0 && QStringView(item).left(dash) == number) {
            found = item;
            return false;
        }
        return true;
    });
    return found;
}

std::optional<QString> complementedMeaning(const QString &dataFolder, const QString &meaning,
                                           QStringView digits, const QString &lineBreak)
{
    const std::optional<Table> table = citedTable(meaning);
    if (!table || digits.size() != table->digits || !allDigits(digits))
        return std::nullopt;
    const std::optional<QString> item =
        tableItem(dataFolder + QLatin1Char('/') + table->file, digits);
    if (!item)
        return std::nullopt;
    return meaning + lineBreak + QStringLiteral("Дополнение из таблицы ") + table->name +
           QStringLiteral(": ") + *item;
}

} // namespace complements
