// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fieldreader.h"

#include "core/linelookup.h"

namespace {

constexpr QChar blank = u' ';
constexpr QChar comma = u',';
constexpr QChar quote = u'"';

} // namespace

// Each pass takes one field and leaves `at` on the comma after it, or at -1 when there is none.
// The line `"a,b"x, c` gives "a,b" and "c".
QStringList lineFields(QStringView line)
{
    QStringList fields;
    const qsizetype length = line.size();
    qsizetype at = 0;
    for (;;) {
        while (at < length && line[at] == blank)
            ++at;
        if (at < length && line[at] == quote) {
            const qsizetype open = at + 1;
            const qsizetype close = line.indexOf(quote, open);
            if (close < 0) {
                fields.append(line.sliced(open).toString());
                return fields;
            }
            fields.append(line.sliced(open, close - open).toString());
            at = line.indexOf(comma, close + 1);
        } else {
            const qsizetype end = line.indexOf(comma, at);
            qsizetype last = end < 0 ? length : end;
            // Stopping at the field's start keeps a field of nothing but blanks empty.
            while (last > at && line[last - 1] == blank)
                --last;
            fields.append(line.sliced(at, last - at).toString());
            at = end;
        }
        if (at < 0)
            return fields;
        // After a comma another field always follows, so "a," gives "a" and an empty field.
        ++at;
    }
}

QString tableText(const DataInput &input)
{
    QString text;
    int fields = 0;
    readLinesWhile(input, [&text, &fields](const QString &line) {
        for (const QString &field : lineFields(line)) {
            // The 2 counts the CR LF added below, so the limit is tested before anything is
            // appended. Returning false also ends the reading of the file.
            if (fields >= tableFieldLimit || text.size() + field.size() + 2 > tableTextLimit)
                return false;
            text += loneCrShown(field);
            text += QLatin1String("\r\n");
            ++fields;
        }
        return true;
    });
    return text;
}

QString tableText(const QString &path)
{
    return tableText(DataInput::file(path));
}
