// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What must hold for any bytes read as one of the tables beside the signal
// files (icebreaker, distress, spelling, the procedure signals' meanings) and
// for any text read for sending in Morse. Shared by the fuzz target and by the
// test that replays its seed corpus.
//
// Input: byte 0 picks the reader (0 icebreaker, 1 distress, 2 spelling,
// 3 procedure signals, 4 a text for Morse), byte 1 the size of the reader's
// pieces, then the file or the text (UTF-8 for Morse).

#include "core/bytesource.h"
#include "core/codetables.h"
#include "core/morse.h"
#include "core/morsemeanings.h"

#include <QByteArray>
#include <QString>

#include <cmath>

namespace fuzzchecks {

// Checks the readers' promises on arbitrary bytes: an empty string means they held, any other
// result tells the first one broken. checkTables takes two control bytes off the input, gives the
// rest to one reader and tests what the reader kept against the limits of its own library. The
// rules are about what is kept, so input from which a reader keeps nothing passes. fieldTooLong is
// the length test shared by the icebreaker, distress and spelling branches, which pass its message
// up unchanged.
inline QString fieldTooLong(const QString &field, const char *what)
{
    if (field.size() > codetables::fieldLengthLimit)
        return QStringLiteral("%1 of %2 characters kept")
            .arg(QLatin1String(what))
            .arg(field.size());
    return {};
}

inline QString checkTables(QByteArrayView input)
{
    // Both control bytes must exist before they are indexed. A shorter input passes; one of
    // exactly two bytes still runs a reader, on an empty file.
    if (input.size() < 2)
        return {};
    // Plain char may be signed: byte 0xFF would be -1, and -1 % 5 is -1. As unsigned it is 255,
    // and 255 % 5 picks reader 0.
    const int reader = static_cast<unsigned char>(input[0]) % 5;
    const qsizetype piece = static_cast<unsigned char>(input[1]);
    const QByteArrayView file = input.sliced(2);
    const DataInput data = DataInput::memory(file, piece);

    switch (reader) {
    case 0: {
        // The plain word "signals" is a macro in Qt's headers unless Qt keywords are turned off,
        // so it cannot serve as a variable name.
        const auto signalsRead = codetables::readIcebreakerSignals(data);
        if (signalsRead.size() > codetables::recordLimit)
            return QStringLiteral("%1 icebreaker signals kept").arg(signalsRead.size());
        for (const auto &s : signalsRead) {
            if (s.code.isEmpty() || s.code.size() > codetables::icebreakerCodeLength)
                return QStringLiteral("icebreaker code «%1» kept").arg(s.code);
            // Pointers let one loop visit both fields without copying the strings into the list.
            for (const QString *f : {&s.fromIcebreaker, &s.fromAssisted})
                if (QString failed = fieldTooLong(*f, "icebreaker meaning"); !failed.isEmpty())
                    return failed;
        }
        break;
    }
    case 1: {
        const auto signalsRead = codetables::readDistressSignals(data);
        if (signalsRead.size() > codetables::recordLimit)
            return QStringLiteral("%1 distress signals kept").arg(signalsRead.size());
        for (const auto &s : signalsRead) {
            if (s.text.isEmpty())
                return QStringLiteral("a distress signal without text kept");
            if (QString failed = fieldTooLong(s.text, "distress text"); !failed.isEmpty())
                return failed;
            // The result is dropped: the call only has to survive whatever value of means the
            // reader let through.
            codetables::meansShown(s.means);
        }
        break;
    }
    case 2: {
        const auto table = codetables::readPhoneticTable(data);
        if (table.words.size() > codetables::recordLimit)
            return QStringLiteral("%1 spelling words kept").arg(table.words.size());
        for (const auto &w : table.words) {
            if (QString failed = fieldTooLong(w.russian, "Russian word"); !failed.isEmpty())
                return failed;
            // Stressing may add one UTF-16 unit at most: a word of 5 may come back as 6, not as 7.
            const QString stressed = codetables::stressedRussian(w);
            if (stressed.size() > w.russian.size() + 1)
                return QStringLiteral("stressed word «%1» longer than a mark").arg(stressed);
        }
        break;
    }
    case 3: {
        const auto meanings = morsemeanings::read(data);
        if (meanings.size() > morse::procedureSignalCount)
            return QStringLiteral("%1 procedure signal meanings kept").arg(meanings.size());
        for (auto it = meanings.cbegin(); it != meanings.cend(); ++it) {
            if (!morse::procedureSignalOf(it.key()))
                return QStringLiteral("meaning kept for «%1», no procedure signal").arg(it.key());
            if (it.value().isEmpty() || it.value().size() > morsemeanings::meaningLength)
                return QStringLiteral("meaning of %1 characters kept").arg(it.value().size());
        }
        break;
    }
    default: {
        // fromUtf8 puts replacement characters for malformed bytes, so any input gives a text to
        // read.
        const QString text = QString::fromUtf8(file);
        const morse::Text read = morse::readText(text);
        // Only characters inside words count towards the limit; the gaps between words do not.
        qsizetype characters = 0;
        for (const auto &word : read.words)
            characters += word.size();
        if (characters > morse::characterLimit)
            return QStringLiteral("%1 characters taken").arg(characters);
        const auto elements = morse::schedule(read, {morse::defaultWpm, morse::slowestWpm});
        // The negated comparison also catches NaN, which a test for ms <= 0 would let through;
        // isfinite adds infinity.
        for (const auto &e : elements)
            if (!(e.ms > 0) || !std::isfinite(e.ms))
                return QStringLiteral("an element of %1 ms").arg(e.ms);
        // A text with nothing to send gives an empty schedule, which is valid; first() and last()
        // need at least one element.
        if (!elements.isEmpty() && (!elements.first().on || !elements.last().on))
            return QStringLiteral("the schedule does not start and end with a tone");
        morse::written(read);
        break;
    }
    }
    return {};
}

} // namespace fuzzchecks
