// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decoder.h"

#include "core/complements.h"
#include "core/flagcatalogue.h"
#include "core/hoist.h"

#include <QRegularExpression>

namespace {

using namespace dataset;

bool isLetter(QChar c)
{
    // Only the Latin capitals pass, so a Cyrillic letter of the same shape is no letter here.
    return c >= u'A' && c <= u'Z';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Empty text fails, so a test on the rest of a code after its letter demands at least one digit:
// "A" is not a letter with digits, "A1" is.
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
constexpr CountWord countWords[] = {
    {u"одной", 1}, {u"двумя", 2},  {u"тремя", 3}, {u"четырьмя", 4},
    {u"пятью", 5}, {u"шестью", 6}, {u"семью", 7}, {u"восемью", 8},
};
const QString severalWord = QStringLiteral("несколькими");

} // namespace

std::optional<NumeralRule> numeralRuleOf(const QString &line)
{
    // The count words are captured lazily, up to the first "цифрой" or "цифрами" followed by a
    // dash between blanks. "A с тремя цифрами — " gives the letter A and the word "тремя".
    static const QRegularExpression form(QStringLiteral("^([A-Z]) с (.+?) цифр(?:ой|ами) — "));
    const QRegularExpressionMatch match = form.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    NumeralRule rule;
    rule.letter = match.captured(1).at(0);
    rule.line = line;
    // "одной или несколькими" splits into two words: the first adds 1 to the counts, the second
    // sets `anyCount`, which then admits every number of digits.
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
        // One word that is not in the table rejects the whole line, so no rule is kept with part
        // of its counts.
        if (!known)
            return std::nullopt;
    }
    return rule;
}

dataset::Section sectionOf(const QString &code)
{
    // A letter with digits is tested first, so "A12" belongs to the single letters. After that
    // "MAA1" is medical by its three leading letters, while "AB1", "AB" and an empty code fall to
    // the general section.
    if (code.size() == 1 || (code.size() > 1 && isLetter(code[0]) && allOf(code.mid(1), isDigit)))
        return Section::SingleLetter;
    if (code.size() >= 3 && allOf(QStringView(code).left(3), isLetter))
        return Section::Medical;
    return Section::General;
}

Decoder::Decoder(const QString &dataFolder, const QString &lineBreak)
    : folder(dataFolder), lineBreak(lineBreak)
{
}

const QList<NumeralRule> &Decoder::numeralRules() const
{
    // The list is created before the file is read, so a file that yields no rules leaves an empty
    // list that is kept, and later calls don't read again.
    if (!rules) {
        rules.emplace();
        int lineNo = 0;
        listFile(folder + QLatin1Char('/') + singleLetterFile,
                 [this, &lineNo](const QString &line) {
                     if (++lineNo <= singleLetterBound)
                         return;
                     if (std::optional<NumeralRule> rule = numeralRuleOf(line))
                         rules->append(*rule);
                 });
    }
    return *rules;
}

SignalLine Decoder::lookUp(LineKind kind, const QString &key) const
{
    const SectionForm &form = formOf(kind);
    // The cut depends on the key and also limits what is kept of a line: a two-flag code starts
    // its meaning at column 5, so 4 + 350 = 354 characters are enough.
    const MeaningCut cut = form.cut(key);
    const LookupResult result = lineLookup(folder + QLatin1Char('/') + form.file, key,
                                           form.lineBound, form.headRule, cut.keepChars());
    SignalLine signal;
    signal.line = result.foundLine;
    signal.lastHead = result.lastHead;
    signal.meaning =
        cutMeaning(signal.line, cut.startColumn, cut.greatestLength, cut.removeLeadingBlanks);
    return signal;
}

// The line is cut a second time because the three-flag cut leaves leading blanks in
// `SignalLine::meaning`. A line that matches but is too short gives an empty string, not nothing.
std::optional<QString> Decoder::meaningOf(LineKind kind, const QString &key) const
{
    const SignalLine signal = lookUp(kind, key);
    if (!signal.found())
        return std::nullopt;
    const MeaningCut cut = formOf(kind).cut(key);
    return cutMeaning(signal.line, cut.startColumn, cut.greatestLength, true);
}

std::optional<QString> Decoder::complementedTwoFlag(const QString &twoFlags,
                                                    QStringView digits) const
{
    const std::optional<QString> signal = meaningOf(LineKind::TwoFlag, twoFlags);
    if (!signal)
        return std::nullopt;
    return complements::complementedMeaning(folder, *signal, digits, lineBreak);
}

std::optional<QString> Decoder::numeralMeaning(const QString &code) const
{
    const QStringView digits = QStringView(code).mid(1);
    const int count = int(digits.size());
    // Rules are tried in file order and the first that fits wins. For "A123" the count is 3, and
    // "123" is passed on as the complement only when the rule's line cites a table.
    for (const NumeralRule &rule : numeralRules()) {
        if (rule.letter != code[0] || !(rule.anyCount || rule.digitCounts.contains(count)))
            continue;
        if (complements::citedTable(rule.line))
            return complements::complementedMeaning(folder, rule.line, digits, lineBreak);
        return rule.line;
    }
    return std::nullopt;
}

Resolution Decoder::decode(const QString &code) const
{
    Resolution resolution;
    resolution.code = code;
    resolution.hoist = hoist::hoistOf(code);
    std::optional<QString> meaning;
    const QStringView view(code);
    // The first character is read only after this test. A letter with digits must be tried before
    // the lengths, or "A1" would be looked up as a two-flag signal.
    if (resolution.hoist.isEmpty()) {
        // Not a code of capitals and digits: nothing to look up.
    } else if (code.size() == 1) {
        if (isLetter(code[0]))
            meaning = meaningOf(LineKind::SingleLetter,
                                flagEntry(hoist::flagIndexOf(code[0])).combo1Item);
    } else if (isLetter(code[0]) && allOf(view.mid(1), isDigit)) {
        meaning = numeralMeaning(code);
    } else if (code.size() == 2) {
        meaning = meaningOf(LineKind::TwoFlag, code);
    } else if (code.size() == 3) {
        meaning = meaningOf(LineKind::ThreeFlag, code);
        // A signal's own line takes precedence over a complement: "AB1" is sought whole in both
        // sections before it is split into "AB" and the digit 1.
        if (!meaning)
            meaning = meaningOf(LineKind::Medical, code);
        if (!meaning && allOf(view.left(2), isLetter) && isDigit(code[2]))
            meaning = complementedTwoFlag(code.left(2), view.mid(2));
    } else if (code.size() == 5 && allOf(view.left(3), isLetter) && allOf(view.mid(3), isDigit)) {
        if (const auto signal = meaningOf(LineKind::Medical, code.left(3)))
            meaning = complements::complementedMeaning(folder, *signal, view.mid(3), lineBreak);
    }

    // An empty meaning counts as not found, so a matching line with nothing to cut also shows the
    // message.
    resolution.found = meaning.has_value() && !meaning->isEmpty();
    resolution.text =
        resolution.found ? *meaning : QStringLiteral("Сигнал %1 не найден.").arg(code);
    return resolution;
}
