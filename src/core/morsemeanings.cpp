// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morsemeanings.h"

#include "core/bytesource.h"
#include "core/fieldreader.h"
#include "core/linelookup.h"
#include "core/linereader.h"

namespace morsemeanings {

// Collects the meanings of the known procedure signals by passing the file's lines to a callback,
// which skips the title, splits each line into fields and keeps the first usable meaning of a
// signal; the overload taking a path only wraps it as an input.
QHash<QString, QString> read(const DataInput &input)
{
    QHash<QString, QString> meanings;
    bool title = true;
    readLinesWhile(input, [&](const QString &line) {
        if (title) {
            title = false;
            return true;
        }
        const QStringList fields = lineFields(line);
        if (fields.size() < 2 || fields[1].isEmpty())
            return true;
        const QString &letters = fields[0];
        bool known = false;
        for (const morse::ProcedureSignal &signal : morse::procedureSignals())
            known = known || signal.letters == letters;
        if (known && !meanings.contains(letters))
            meanings.insert(letters, loneCrShown(fields[1].left(meaningLength)));
        // Keys are only ever known signals, so at this count each has its meaning and the
        // remaining lines can't add anything.
        return meanings.size() < morse::procedureSignalCount;
    });
    return meanings;
}

QHash<QString, QString> read(const QString &path)
{
    return read(DataInput::file(path));
}

} // namespace morsemeanings
