// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morsekeyer.h"

#include "core/morse.h"

namespace morsekeyer {

namespace {

// The character a code stands for: a letter, a figure, or a barred signal
// sent as one; empty for none.
QString characterOf(const QString &code)
{
    // Letters and figures are tried before the signals, so a code that both could claim is read as
    // the plain character.
    const QString characters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    for (QChar c : characters) {
        if (morse::codeOf(c) == code)
            return QString(c);
    }
    for (const morse::ProcedureSignal &signal : morse::procedureSignals()) {
        // Only a barred signal is sent without gaps between its letters and can arrive as one
        // code. Those with a `unit` are repeated groups, which no single character makes up.
        if (!signal.barred || !signal.unit.isEmpty())
            continue;
        // For AR, ".-" and ".-." join to ".-.-.".
        QString joined;
        for (QChar c : signal.letters)
            joined += morse::codeOf(c);
        if (joined == code)
            return signal.letters;
    }
    return {};
}

} // namespace

Keyed decode(const QList<double> &lengthsMs, int wpm)
{
    Keyed keyed;
    // At 20 words a minute a dot lasts 60000 / (50 * 20) = 60 ms.
    const double dot = morse::dotMs(wpm);
    constexpr double dashFrom = dashFromDots;
    QString code;
    QStringList words;
    QStringList characters;
    QString spelt;
    // Does nothing without a pending code, so `endWord` can call it at any time. An unknown code
    // is kept in the written form and spelt "?".
    auto endCharacter = [&] {
        if (code.isEmpty())
            return;
        const QString c = characterOf(code);
        if (c.isEmpty())
            keyed.faults.append(QStringLiteral("Знака «%1» нет в азбуке Морзе.").arg(code));
        characters.append(code);
        spelt += c.isEmpty() ? QStringLiteral("?") : c;
        code.clear();
    };
    // Closes the pending character first, or the word would lose its last one.
    auto endWord = [&] {
        endCharacter();
        if (characters.isEmpty())
            return;
        words.append(characters.join(QLatin1Char(' ')));
        characters.clear();
        spelt += QLatin1Char(' ');
    };
    for (qsizetype i = 0; i < lengthsMs.size(); ++i) {
        const double dots = lengthsMs[i] / dot;
        // Holds sit at even indexes: 0 is element 1, 2 is element 2. The release at index 1 also
        // gives 1, the element it follows.
        const int number = int(i / 2) + 1;
        if (i % 2 == 0) {
            // A hold: a dot, a dash, or something between or beyond.
            if (dots < 1 - tolerance)
                keyed.faults.append(
                    QStringLiteral("Элемент %1: точка слишком короткая.").arg(number));
            else if (dots > 3 * (1 + tolerance))
                keyed.faults.append(
                    QStringLiteral("Элемент %1: тире слишком длинное.").arg(number));
            else if (dots > 1 + tolerance && dots < 3 * (1 - tolerance))
                keyed.faults.append(
                    dots < dashFrom
                        ? QStringLiteral("Элемент %1: точка слишком длинная.").arg(number)
                        : QStringLiteral("Элемент %1: тире слишком короткое.").arg(number));
            // A fault never stops the reading. With the boundary at (1.4 + 1.8) / 2 = 1.6 dots, a
            // hold of 1.5 is noted as too long a dot and read as a dot; one of 1.7 is noted as too
            // short a dash and read as a dash.
            code += dots < dashFrom ? QLatin1Char('.') : QLatin1Char('-');
            continue;
        }
        if (dots < shortestGapDots)
            keyed.faults.append(
                QStringLiteral("После элемента %1: пауза слишком короткая.").arg(number));
        // The longer gap is tested first, since it would pass the character test as well.
        if (dots >= wordGapFromDots)
            endWord();
        else if (dots >= characterGapFromDots)
            endCharacter();
    }
    // The lengths end with a hold, so no release has closed the last word.
    endWord();
    keyed.written = words.join(QStringLiteral(" / "));
    keyed.letters = spelt.trimmed();
    return keyed;
}

} // namespace morsekeyer
