// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/coderesolver.h"

#include "core/complements.h"
#include "core/flagcatalogue.h"
#include "core/hoist.h"

#include <QRegularExpression>

namespace finder {

namespace {

using namespace dataset;

const QString lineBreak = QStringLiteral("\n");

// Compares with the Latin capitals alone, so a lower-case letter or the look-alike Cyrillic «А» is
// refused. QChar::isLetter would let both through.
bool isLetter(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// Takes 0 to 9 only. QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An empty text fails the test, so a letter with nothing after it never passes for a letter with
// digits.
bool allOf(QStringView text, bool (*test)(QChar))
{
    for (QChar c : text) {
        if (!test(c))
            return false;
    }
    return !text.isEmpty();
}

// The counts of digits as the rules name them.
struct CountWord
{
    const char16_t *word;
    int count;
};
// The words stand in the case that follows «с» in a rule and are compared letter for letter. A
// count missing here, such as nine, makes numeralRuleOf reject the line that names it.
constexpr CountWord countWords[] = {
    {u"одной", 1}, {u"двумя", 2},  {u"тремя", 3}, {u"четырьмя", 4},
    {u"пятью", 5}, {u"шестью", 6}, {u"семью", 7}, {u"восемью", 8},
};
const QString severalWord = QStringLiteral("несколькими");

} // namespace

// The pattern takes the letter and the words between «с» and «цифрой» or «цифрами», and each word
// is turned into a count. "A с тремя цифрами — …" gives letter A and the counts {3}; "с одной или
// несколькими цифрами" gives {1} with anyCount set.
std::optional<NumeralRule> numeralRuleOf(const QString &line)
{
    static const QRegularExpression form(QStringLiteral("^([A-Z]) с (.+?) цифр(?:ой|ами) — "));
    const QRegularExpressionMatch match = form.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    NumeralRule rule;
    rule.letter = match.captured(1).at(0);
    rule.line = line;
    // Counts are listed with commas and «или»: "двумя, тремя или четырьмя" splits into three words
    // and gives 2, 3 and 4.
    static const QRegularExpression between(QStringLiteral(",\\s*|\\s+или\\s+"));
    for (const QString &word : match.captured(2).split(between, Qt::SkipEmptyParts)) {
        if (word == severalWord) {
            rule.anyCount = true;
            continue;
        }
        bool known = false;
        for (const CountWord &count : countWords) {
            if (word == QStringView(count.word)) {
                rule.digitCounts.append(count.count);
                known = true;
            }
        }
        // One unknown word drops the whole line, so a rule never stands with only part of its
        // counts.
        if (!known)
            return std::nullopt;
    }
    return rule;
}

// "A12" goes to the single-letter section and "MQE32" to the medical one, while "CD3" is general
// because its third character is a digit. A single character of any kind counts as single-letter,
// and an empty code falls through to general.
Section sectionOf(const QString &code)
{
    if (code.size() == 1 || (code.size() > 1 && isLetter(code[0]) && allOf(code.mid(1), isDigit)))
        return Section::SingleLetter;
    if (code.size() >= 3 && allOf(QStringView(code).left(3), isLetter))
        return Section::Medical;
    return Section::General;
}

CodeResolver::CodeResolver(const QString &dataFolder) : folder(dataFolder)
{
    int lineNo = 0;
    listFile(folder + QLatin1Char('/') + singleLetterFile, [this, &lineNo](const QString &line) {
        // Lines up to the bound are the ones resolve() searches for a letter alone; the numeral
        // rules are looked for only after them. The counter must advance on every line, including
        // those that state no rule.
        if (++lineNo <= singleLetterBound)
            return;
        if (std::optional<NumeralRule> rule = numeralRuleOf(line))
            rules.append(*rule);
    });
}

std::optional<QString> CodeResolver::lookUp(const QString &fileName, const QString &code,
                                            int lineBound, HeadRule rule,
                                            const MeaningCut &cut) const
{
    const LookupResult result =
        lineLookup(folder + QLatin1Char('/') + fileName, code, lineBound, rule, cut.keepChars());
    // An empty line means no match and is reported as nullopt, which lets resolve() try another
    // file or another reading.
    if (result.foundLine.isEmpty())
        return std::nullopt;
    return cutMeaning(result.foundLine, cut.startColumn, cut.greatestLength, true);
}

// Expects a capital followed by digits, as resolve() checks before calling. The rules are tried in
// file order and the first that fits decides: for "A123" the count is 3, so a rule for A must name
// 3 or accept any count. Later rules are not tried, even if the cited table gives nothing for the
// digits.
std::optional<QString> CodeResolver::numeralMeaning(const QString &code) const
{
    const QStringView digits = QStringView(code).mid(1);
    const int count = int(digits.size());
    for (const NumeralRule &rule : rules) {
        if (rule.letter != code[0] || !(rule.anyCount || rule.digitCounts.contains(count)))
            continue;
        if (complements::citedTable(rule.line))
            return complements::complementedMeaning(folder, rule.line, digits, lineBreak);
        return rule.line;
    }
    return std::nullopt;
}

// The branches depend on their order. Letter-with-digits comes before the tests on length,
// otherwise "A1" would be looked up as a two-flag signal and "A12" as a three-flag one. A code
// that fits no branch, such as a single digit or four letters, leaves the meaning unset and ends
// as not found.
Resolution CodeResolver::resolve(const QString &code) const
{
    Resolution resolution;
    resolution.code = code;
    resolution.hoist = hoist::hoistOf(code);
    std::optional<QString> meaning;
    const QStringView view(code);
    if (resolution.hoist.isEmpty()) {
        // Not a code of capitals and digits: nothing to look up.
    } else if (code.size() == 1) {
        if (isLetter(code[0])) {
            const QString word = flagEntry(hoist::flagIndexOf(code[0])).combo1Item;
            meaning = lookUp(singleLetterFile, word, singleLetterBound, HeadRule::Prefix,
                             singleLetterCut(word));
        }
    } else if (isLetter(code[0]) && allOf(view.mid(1), isDigit)) {
        meaning = numeralMeaning(code);
    } else if (code.size() == 2) {
        meaning = lookUp(generalFile, code, generalBound, HeadRule::TrimmedThree, twoFlagCut(code));
    } else if (code.size() == 3) {
        meaning = lookUp(generalFile, code, generalBound, HeadRule::ExactThree, threeFlagCut);
        // The whole code is tried in both files before it is split, so a signal with its own line
        // wins over a table reading. Only then is "CD3" read as signal "CD" with table digit "3".
        if (!meaning)
            meaning = lookUp(medicalFile, code, medicalBound, HeadRule::ExactThree, threeFlagCut);
        if (!meaning && allOf(view.left(2), isLetter) && isDigit(code[2])) {
            const QString two = code.left(2);
            if (const auto signal =
                    lookUp(generalFile, two, generalBound, HeadRule::TrimmedThree, twoFlagCut(two)))
                meaning = complements::complementedMeaning(folder, *signal, view.mid(2), lineBreak);
        }
    } else if (code.size() == 5 && allOf(view.left(3), isLetter) && allOf(view.mid(3), isDigit)) {
        if (const auto signal =
                lookUp(medicalFile, code.left(3), medicalBound, HeadRule::ExactThree, threeFlagCut))
            meaning = complements::complementedMeaning(folder, *signal, view.mid(3), lineBreak);
    }

    // A line may match and still yield an empty meaning; that counts as not found, so the text
    // shown is never blank.
    resolution.found = meaning.has_value() && !meaning->isEmpty();
    resolution.text =
        resolution.found ? *meaning : QStringLiteral("Сигнал %1 не найден.").arg(code);
    return resolution;
}

} // namespace finder
