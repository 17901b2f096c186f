// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/query.h"

namespace finder {

namespace {

bool isLatinLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isBlank(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control ||
           c.category() == QChar::Other_Format;
}

// Enough characters before composing that the composed text still reaches
// the limit whenever the whole text does: a combining mark composes with at
// most the letter before it.
constexpr qsizetype gatherLimit = 2 * queryCharLimit + 2;

struct Cleaned
{
    QString text;
    bool capped = false;
    bool lastWordCut = false;
};

// The text composed, with control characters as blanks, runs of blanks as
// one and no leading blank, cut to the limit. The whole text is looked at
// only up to what the limit can use, so a pasted book costs no more than a
// line.
Cleaned cleaned(QStringView text)
{
    QString gathered;
    gathered.reserve(qMin(text.size(), gatherLimit));
    qsizetype used = 0;
    for (; used < text.size() && gathered.size() < gatherLimit; ++used) {
        if (!isBlank(text[used]))
            gathered.append(text[used]);
        else if (!gathered.isEmpty() && gathered.back() != u' ')
            gathered.append(u' ');
    }
    // Blanks alone left over do not make the text longer than it is.
    while (used < text.size() && isBlank(text[used]))
        ++used;
    Cleaned result;
    result.text = gathered.normalized(QString::NormalizationForm_C);
    result.capped = used < text.size() || result.text.size() > queryCharLimit;
    if (result.text.size() > queryCharLimit) {
        result.lastWordCut = result.text[queryCharLimit].isLetterOrNumber() &&
                             result.text[queryCharLimit - 1].isLetterOrNumber();
        result.text.truncate(queryCharLimit);
    } else if (used < text.size()) {
        // Stopped gathering inside the text: whether a word goes on is what
        // the next character says.
        result.lastWordCut = !result.text.isEmpty() && result.text.back().isLetterOrNumber() &&
                             text[used].isLetterOrNumber();
    }
    return result;
}

QString withoutBlanks(QStringView text)
{
    QString result;
    for (QChar c : text) {
        if (c != u' ')
            result.append(c);
    }
    return result;
}

// The Latin code typed in Latin letters; empty if the text is not one.
QString latinCode(QStringView compact)
{
    for (QChar c : compact) {
        if (!isLatinLetter(c) && !isDigit(c))
            return {};
    }
    return compact.toString().toUpper();
}

// The Latin code a text spells when each Cyrillic letter is read by
// `latinOf`: digits (and Latin letters when `latinKept`) stay as they are.
// Empty when the text holds another character or no Cyrillic letter.
QString readAsCode(QStringView compact, QChar (*latinOf)(QChar), bool latinKept)
{
    QString code;
    bool cyrillic = false;
    for (QChar c : compact) {
        if (isDigit(c) || (latinKept && isLatinLetter(c))) {
            code.append(c.toUpper());
            continue;
        }
        const QChar latin = latinOf(c);
        if (latin.isNull())
            return {};
        cyrillic = true;
        code.append(latin);
    }
    return cyrillic ? code : QString();
}

bool whollyCyrillic(QStringView compact)
{
    for (QChar c : compact) {
        if (isLatinLetter(c))
            return false;
    }
    return true;
}

QStringList wordsOf(const QString &text, int limit, bool &capped)
{
    QStringList words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool inWord = i < text.size() && text[i].isLetterOrNumber();
        if (inWord && start < 0)
            start = i;
        if (!inWord && start >= 0) {
            const QString word = text.mid(start, i - start);
            start = -1;
            if (words.contains(word))
                continue;
            if (words.size() == limit) {
                capped = true;
                break;
            }
            words.append(word);
        }
    }
    return words;
}

} // namespace

QString folded(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i].toLower();
        if (c == u'ё')
            c = u'е';
        result[i] = c;
    }
    return result;
}

QChar latinLookAlikeOf(QChar cyrillic)
{
    static constexpr char16_t cyrillicLetters[] = u"АВЕКМНОРСТУХ";
    static constexpr char16_t latinLetters[] = u"ABEKMHOPCTYX";
    const char16_t upper = cyrillic.toUpper().unicode();
    for (int i = 0; cyrillicLetters[i] != 0; ++i) {
        if (cyrillicLetters[i] == upper)
            return QChar(latinLetters[i]);
    }
    return {};
}

Query parseQuery(QStringView text, const QueryContext &context)
{
    Query query;
    const Cleaned clean = cleaned(text);
    query.capped = clean.capped;
    const QString compact = withoutBlanks(clean.text);
    if (compact.isEmpty())
        return query;

    if (compact.size() <= codeCharLimit) {
        const QString latin = latinCode(compact);
        if (!latin.isEmpty()) {
            query.kind = Query::Kind::Code;
            query.code = latin;
            return query;
        }
        // A Cyrillic text that is a whole word of some meaning stays words.
        const bool word =
            whollyCyrillic(compact) && context.wholeWord && context.wholeWord(folded(compact));
        QStringList readings;
        // On the Russian keys, then by looks («СD3» mixes Latin in).
        for (const QString &reading : {readAsCode(compact, &latinKeyOf, false),
                                       readAsCode(compact, &latinLookAlikeOf, true)}) {
            if (!word && !reading.isEmpty() && !readings.contains(reading) && context.codeKnown &&
                context.codeKnown(reading))
                readings.append(reading);
        }
        if (!readings.isEmpty()) {
            query.kind = Query::Kind::Code;
            query.code = readings.takeFirst();
            query.alsoCodes = readings;
            return query;
        }
    }

    query.words = wordsOf(folded(clean.text), queryWordLimit, query.capped);
    // The cut word is the last one only when the word limit left it in.
    query.lastWordCut = clean.lastWordCut && !query.words.isEmpty() &&
                        folded(clean.text).endsWith(query.words.last());
    if (query.lastWordCut && query.words.size() > 1 &&
        query.words.last().size() < cutWordShortest) {
        query.words.removeLast();
        query.lastWordCut = false;
    }
    query.kind = query.words.isEmpty() ? Query::Kind::Empty : Query::Kind::Words;
    return query;
}

} // namespace finder
