// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spelling.h"

#include "core/hoist.h"

#include <QSet>

namespace spelling {

namespace {

// Whether `flags` could fly together: no flag or substitute twice.
bool flyable(const QList<int> &flags)
{
    // The list includes the substitutes, so they count towards the limit too.
    if (flags.size() > maxFlagsPerHoist)
        return false;
    for (qsizetype i = 0; i < flags.size(); ++i)
        for (qsizetype j = i + 1; j < flags.size(); ++j)
            if (flags[i] == flags[j])
                return false;
    return true;
}

void spellWord(const QString &word, QList<Hoist> &hoists)
{
    Hoist current;
    for (QChar c : word) {
        // The flags are worked out anew for the whole lengthened hoist, since a substitute depends
        // on the characters before it.
        const QString longer = current.characters + c;
        QList<int> flags = hoist::hoistOf(longer);
        // The first character is taken unchecked; otherwise an empty hoist could be appended
        // before it.
        if (!current.characters.isEmpty() && !flyable(flags)) {
            hoists.append(current);
            // The character that did not fit opens the next hoist, which continues the same word.
            current = Hoist{QString(c), hoist::hoistOf(QString(c)), false};
        } else {
            current = Hoist{longer, std::move(flags), current.startsWord};
        }
    }
    if (!current.characters.isEmpty())
        hoists.append(current);
}

} // namespace

Spelling spell(QStringView text)
{
    Spelling result;
    const QString simplified = text.toString().simplified();
    if (simplified.isEmpty()) {
        result.problem = Problem::Empty;
        return result;
    }
    QSet<QChar> refused;
    for (QChar c : simplified) {
        // The ASCII test comes before the capitals: a few other letters, such as the dotless ı,
        // have an ASCII capital and would pass as Latin.
        if (c == u' ' || (c.unicode() < 0x80 && hoist::flagIndexOf(c.toUpper()) >= 0))
            continue;
        if (!refused.contains(c)) {
            refused.insert(c);
            result.refused.append(c);
        }
    }
    // Refused characters are reported before the length, so a text with both faults gets the list
    // of characters.
    if (!result.refused.isEmpty()) {
        result.problem = Problem::Unspellable;
        return result;
    }
    if (simplified.size() > maxTextLength) {
        result.problem = Problem::TooLong;
        return result;
    }
    // The simplified text has single blanks and none at its ends, so no piece of the split is
    // empty.
    for (const QString &word : simplified.toUpper().split(u' '))
        spellWord(word, result.hoists);
    return result;
}

QString textOf(const QList<Hoist> &hoists)
{
    QString text;
    for (const Hoist &h : hoists) {
        // Hoists of one word join without a blank: "AB" and "A", the second with startsWord false,
        // give "ABA".
        if (!text.isEmpty() && h.startsWord)
            text += u' ';
        text += h.characters;
    }
    return text;
}

QString problemText(const Spelling &spelling)
{
    switch (spelling.problem) {
    case Problem::None:
        return {};
    case Problem::Empty:
        return QStringLiteral("Текст пуст: наберите латинские буквы или цифры.");
    case Problem::TooLong:
        return QStringLiteral("Текст длиннее %1 знаков: сократите его.").arg(maxTextLength);
    case Problem::Unspellable: {
        QStringList quoted;
        for (QChar c : spelling.refused)
            quoted.append(QStringLiteral("«") + c + QStringLiteral("»"));
        return QStringLiteral("Флагами не набрать: %1. Флаги есть только у латинских букв A–Z и "
                              "цифр 0–9.")
            .arg(quoted.join(QStringLiteral(", ")));
    }
    }
    return {};
}

} // namespace spelling
