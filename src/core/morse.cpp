// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morse.h"

#include <QStringList>

namespace morse {

namespace {

// A-Z, then 0-9.
constexpr std::array<const char *, 26> letterCodes = {
    ".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
    ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
    "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};
// Indexed by the digit's value, so the code of 0 comes first, unlike in the flag catalogue, where
// pennant 0 comes last.
constexpr std::array<const char *, 10> figureCodes = {"-----", ".----", "..---", "...--", "....-",
                                                      ".....", "-....", "--...", "---..", "----."};

// PARIS: its elements and the gaps inside its characters take 31 dots, the
// gaps between its characters and the one after it 19, 50 in all.
constexpr int parisCharacterDots = 31;
// Four gaps of three dots between the five letters and one word gap of seven: 12 + 7 = 19.
constexpr int parisGapDots = 19;
constexpr int parisDots = parisCharacterDots + parisGapDots;

// The text in capitals, its blanks of every kind reduced to one between words.
QString normalised(QStringView text)
{
    return text.toString().toUpper().simplified();
}

// Tells whether the text is the signal's unit repeated at least leastRepeats times, so a longer
// run than the listed one matches too: "TTTTT" counts as "TTTT". A signal without a unit is left
// to the exact comparison in procedureSignalOf.
bool repeats(const QString &text, const ProcedureSignal &signal)
{
    if (signal.unit.isEmpty())
        return false;
    // A group written with blanks between its repeats (the call) is counted by
    // words, a one-letter group by letters.
    const bool spaced = signal.letters.contains(QLatin1Char(' '));
    if (spaced) {
        const QStringList words = text.split(QLatin1Char(' '));
        if (words.size() < signal.leastRepeats)
            return false;
        for (const QString &word : words) {
            if (word != signal.unit)
                return false;
        }
        return true;
    }
    // The length must be a whole number of units before the pieces are compared; six E's fail here
    // because the signal needs eight.
    if (text.size() % signal.unit.size() != 0 ||
        text.size() / signal.unit.size() < signal.leastRepeats)
        return false;
    for (qsizetype i = 0; i < text.size(); i += signal.unit.size()) {
        if (QStringView(text).mid(i, signal.unit.size()) != signal.unit)
            return false;
    }
    return true;
}

// One character of a barred group: its letters' codes run together.
std::optional<Character> joined(QStringView letters)
{
    // The letters are kept as passed in; readText puts a typed group into capitals afterwards.
    Character c{letters.toString(), {}};
    for (QChar letter : letters) {
        const QString code = codeOf(letter);
        // One character without a code, a blank included, rejects the whole group rather than
        // leaving a gap in it.
        if (code.isEmpty())
            return std::nullopt;
        c.code += code;
    }
    return c;
}

} // namespace

// Takes small letters as well as capitals. An empty result means that the character has no code,
// which joined and readText treat as a rejection.
QString codeOf(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    if (u >= u'A' && u <= u'Z')
        return QString::fromLatin1(letterCodes[u - u'A']);
    if (u >= u'0' && u <= u'9')
        return QString::fromLatin1(figureCodes[u - u'0']);
    return {};
}

// Each row gives the letters, the repeated unit, the least number of repeats and whether the group
// is barred, that is, sent as one character. The list is built once, on first use.
const std::array<ProcedureSignal, procedureSignalCount> &procedureSignals()
{
    static const std::array<ProcedureSignal, procedureSignalCount> signalList = {{
        // The distress signal goes as one group, ...---..., by any means.
        {QStringLiteral("SOS"), {}, 1, true},
        {QStringLiteral("AA AA AA"), QStringLiteral("AA"), 3, true},
        {QStringLiteral("TTTT"), QStringLiteral("T"), 4, false},
        {QStringLiteral("T"), {}, 1, false},
        {QStringLiteral("EEEEEEEE"), QStringLiteral("E"), 8, false},
        {QStringLiteral("AAA"), {}, 1, true},
        {QStringLiteral("AR"), {}, 1, true},
        {QStringLiteral("AS"), {}, 1, true},
        {QStringLiteral("AA"), {}, 1, false},
        {QStringLiteral("AB"), {}, 1, false},
        {QStringLiteral("BN"), {}, 1, false},
        {QStringLiteral("WA"), {}, 1, false},
        {QStringLiteral("WB"), {}, 1, false},
        {QStringLiteral("RPT"), {}, 1, false},
        {QStringLiteral("C"), {}, 1, false},
        {QStringLiteral("NO"), {}, 1, false},
        {QStringLiteral("RQ"), {}, 1, false},
        {QStringLiteral("OK"), {}, 1, false},
        {QStringLiteral("R"), {}, 1, false},
        {QStringLiteral("K"), {}, 1, false},
        {QStringLiteral("CQ"), {}, 1, false},
        {QStringLiteral("CS"), {}, 1, false},
        {QStringLiteral("DE"), {}, 1, false},
    }};
    return signalList;
}

// The first matching row wins. Normalising first lets " aa aa  aa aa " match the call, as four
// repeats of AA.
std::optional<ProcedureSignal> procedureSignalOf(QStringView text)
{
    const QString wanted = normalised(text);
    for (const ProcedureSignal &signal : procedureSignals()) {
        if (wanted == signal.letters || repeats(wanted, signal))
            return signal;
    }
    return std::nullopt;
}

// Splits the text into words of coded characters, counting at most `limit` characters. An unusable
// character ends the reading at once: its position is reported, and words holds just the words
// finished before it.
Text readText(QStringView text, int limit)
{
    Text result;
    // The whole text may be one procedure signal whose groups are barred (the
    // call), where its words alone would not be.
    const std::optional<ProcedureSignal> whole = procedureSignalOf(text);
    const bool wholeBarred = whole && whole->barred;
    int taken = 0;
    Word word;
    qsizetype wordStart = 0;
    // Closes the word that ends before `end`. Blanks in a row give an empty word, which is
    // dropped.
    auto endWord = [&](qsizetype end) {
        if (word.isEmpty() && end == wordStart)
            return;
        // A word that is a barred signal is sent as one character.
        const QStringView wordText = text.mid(wordStart, end - wordStart);
        const std::optional<ProcedureSignal> signal = procedureSignalOf(wordText);
        // A single character needs no joining, which also leaves a word typed as one <...> group
        // alone. In "AA AA AA" each AA is joined because the whole text is barred, though AA by
        // itself is not.
        if ((wholeBarred || (signal && signal->barred)) && word.size() > 1) {
            QString letters;
            for (const Character &c : word)
                letters += c.letters;
            if (std::optional<Character> one = joined(letters)) {
                // Joined letters count as one character against the limit: SOS goes from three to
                // one.
                taken -= int(word.size()) - 1;
                word = Word{*one};
            }
        }
        if (!word.isEmpty())
            result.words.append(word);
        word.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSpace()) {
            endWord(i);
            wordStart = i + 1;
            continue;
        }
        // Tested after the blanks, so blanks that follow the last permitted character do not mark
        // the text as cut.
        if (taken >= limit) {
            result.cut = true;
            break;
        }
        if (c == u'<') {
            const qsizetype close = text.indexOf(u'>', i + 1);
            const QStringView group = close < 0 ? QStringView() : text.mid(i + 1, close - i - 1);
            std::optional<Character> one;
            if (!group.isEmpty())
                one = joined(group);
            // Covers a missing '>', an empty group and a letter without a code; the '<' is
            // reported in each case.
            if (!one) {
                result.badCharacter = c;
                result.badPosition = i;
                return result;
            }
            one->letters = one->letters.toUpper();
            word.append(*one);
            ++taken;
            // The loop's own increment then steps past the '>'.
            i = close;
            continue;
        }
        const QString code = codeOf(c);
        if (code.isEmpty()) {
            result.badCharacter = c;
            result.badPosition = i;
            return result;
        }
        word.append({QString(c.toUpper()), code});
        ++taken;
    }
    // After a cut the range passed is empty, so the start of an unfinished word is not mistaken
    // for a signal: "ARX" cut after two letters keeps A and R apart.
    endWord(result.cut ? wordStart : text.size());
    return result;
}

// Blanks part the characters and a slash parts the words: "AB C" gives ".- -... / -.-.".
QString written(const Text &text)
{
    QStringList words;
    for (const Word &word : text.words) {
        QStringList characters;
        for (const Character &c : word)
            characters.append(c.code);
        words.append(characters.join(QLatin1Char(' ')));
    }
    return words.join(QStringLiteral(" / "));
}

QString cutNote()
{
    // A single arg() fills both places marked %1.
    return QStringLiteral("Текст длиннее %1 знаков: передаются только первые %1.")
        .arg(characterLimit);
}

// Length of one dot when PARIS, 50 dots long, is sent `wpm` times a minute: 20 words give 60000 /
// 1000 = 60 ms. The speed must be above zero.
double dotMs(int wpm)
{
    return 60000.0 / (double(parisDots) * wpm);
}

// Length of the dot used for gaps between characters and words. It equals the ordinary dot unless
// a slower overall speed is set.
double gapDotMs(Speed speed)
{
    if (speed.overallWpm <= 0 || speed.overallWpm >= speed.wpm)
        return dotMs(speed.wpm);
    // A minute holds `overallWpm` PARIS words: what their characters leave of
    // it goes to their gaps.
    const double wordMs = 60000.0 / speed.overallWpm;
    // At 20 wpm with 10 overall, a word has 6000 ms; its characters take 31 * 60 = 1860, and the
    // other 4140 spread over 19 gap dots give about 218 ms each.
    return (wordMs - parisCharacterDots * dotMs(speed.wpm)) / parisGapDots;
}

// Lays the text out as alternating signals (true) and pauses (false). Pauses inside a character
// use the ordinary dot and the others the stretched one, so a slower overall speed leaves the
// characters' own rhythm unchanged. Gaps go before each item but the first, so the list neither
// starts nor ends with a pause.
QList<Element> schedule(const Text &text, Speed speed)
{
    const double dot = dotMs(speed.wpm);
    const double gap = gapDotMs(speed);
    QList<Element> elements;
    for (qsizetype w = 0; w < text.words.size(); ++w) {
        if (w > 0)
            elements.append({false, wordGapDots * gap});
        const Word &word = text.words[w];
        for (qsizetype c = 0; c < word.size(); ++c) {
            if (c > 0)
                elements.append({false, characterGapDots * gap});
            const QString &code = word[c].code;
            for (qsizetype e = 0; e < code.size(); ++e) {
                if (e > 0)
                    elements.append({false, elementGapDots * dot});
                elements.append({true, (code[e] == u'-' ? dashDots : 1) * dot});
            }
        }
    }
    return elements;
}

// Adds up signals and pauses alike; an empty schedule lasts 0 ms.
double durationMs(const QList<Element> &elements)
{
    double sum = 0;
    for (const Element &e : elements)
        sum += e.ms;
    return sum;
}

} // namespace morse
