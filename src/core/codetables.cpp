// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/codetables.h"

#include "core/bytesource.h"
#include "core/fieldreader.h"
#include "core/hoist.h"
#include "core/linereader.h"

#include <functional>

namespace codetables {

namespace {

// Reads three tables of text records into lists and marks the stress in Russian words. Each reader
// gives readRecords a range of field counts and a function that either stores a record and returns
// true, or refuses the line and returns false. Records keep the order of the file. The reading of
// the phonetic table and stressedRussian count vowels by this same set, so changing it shifts
// which stress numbers are accepted and where the accent lands.
const QString russianVowels = QStringLiteral("аеёиоуыэюяАЕЁИОУЫЭЮЯ");
constexpr QChar acuteAccent = QChar(0x0301);

// The fields of every line that has `fewest` to `most` fields, none of them
// longer than the limit, handed to `take` until it has taken `recordLimit`.
void readRecords(const DataInput &input, qsizetype fewest, qsizetype most,
                 const std::function<bool(const QStringList &)> &take)
{
    int taken = 0;
    readLinesWhile(input, [&](const QString &line) {
        const QStringList fields = lineFields(line);
        // Returning true goes on to the next line; it does not count this one as taken.
        if (fields.size() < fewest || fields.size() > most)
            return true;
        for (const QString &field : fields) {
            if (field.size() > fieldLengthLimit || field.contains(u'\r'))
                return true;
        }
        if (take(fields))
            ++taken;
        // Only accepted records count, so damaged lines do not use up the limit.
        return taken < recordLimit;
    });
}

} // namespace

QList<IcebreakerSignal> readIcebreakerSignals(const DataInput &input)
{
    QList<IcebreakerSignal> signalList;
    readRecords(input, 2, 3, [&signalList](const QStringList &f) {
        const QString &code = f[0];
        if (code.size() > icebreakerCodeLength || hoist::hoistOf(code).isEmpty() || f[1].isEmpty())
            return false;
        // value(2) gives an empty string for a line of two fields, where f[2] would be out of
        // range.
        signalList.append({code, f[1], f.value(2)});
        return true;
    });
    return signalList;
}

QString meansShown(Means means)
{
    for (const MeansName &name : meansNames) {
        if (name.means == means)
            return name.shown;
    }
    return {};
}

QList<DistressSignal> readDistressSignals(const DataInput &input)
{
    QList<DistressSignal> signalList;
    readRecords(input, 3, 4, [&signalList](const QStringList &f) {
        const bool yes = f[0] == QLatin1String("yes");
        // Anything but the exact words refuses the line, so a misspelt "yes" is not stored as a
        // "no".
        if ((!yes && f[0] != QLatin1String("no")) || f[2].isEmpty())
            return false;
        for (const MeansName &name : meansNames) {
            if (name.tag == f[1]) {
                signalList.append({yes, name.means, f[2], f.value(3)});
                return true;
            }
        }
        return false;
    });
    return signalList;
}

PhoneticTable readPhoneticTable(const DataInput &input)
{
    PhoneticTable table;
    readRecords(input, 2, 6, [&table](const QStringList &f) {
        if (f.size() == 2) {
            // The first rule with text wins; later ones are refused and do not count towards the
            // limit.
            if (f[0] != QLatin1String("rule") || f[1].isEmpty() || !table.figureRule.isEmpty())
                return false;
            table.figureRule = f[1];
            return true;
        }
        static const QList<std::pair<QString, SpokenKind>> kinds = {
            {QStringLiteral("letter"), SpokenKind::Letter},
            {QStringLiteral("figure"), SpokenKind::Figure},
            {QStringLiteral("sign"), SpokenKind::Sign},
        };
        // Three or four fields pass the range 2 to 6 but make no whole word, and f[4] below needs
        // a fifth.
        if (f.size() < 5)
            return false;
        bool numeric = false;
        const int stressed = f[4].toInt(&numeric);
        // A word with two vowels accepts 0, 1 and 2; 3 or a text that is no number drops the line.
        if (!numeric || stressed < 0 || stressed > russianVowelCount(f[3]))
            return false;
        for (const auto &[tag, kind] : kinds) {
            if (tag == f[0] && !f[1].isEmpty() && !f[2].isEmpty() && !f[3].isEmpty()) {
                table.words.append({kind, f[1], f[2], f[3], stressed, f.value(5)});
                return true;
            }
        }
        return false;
    });
    return table;
}

int russianVowelCount(const QString &word)
{
    int count = 0;
    for (QChar c : word)
        count += russianVowels.contains(c) ? 1 : 0;
    return count;
}

QString stressedRussian(const SpokenWord &word)
{
    int vowel = 0;
    for (qsizetype i = 0; i < word.russian.size(); ++i) {
        // The count moves on vowels only. For «Альфа» with 1 the cut falls after the first letter,
        // since a combining accent follows the letter it marks. With 0 nothing matches, as the
        // count is at least 1 when compared.
        if (russianVowels.contains(word.russian[i]) && ++vowel == word.stressedVowel)
            return word.russian.left(i + 1) + acuteAccent + word.russian.sliced(i + 1);
    }
    return word.russian;
}

} // namespace codetables
