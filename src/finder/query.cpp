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

// The text with control characters as blanks, cut to the limit.
QString cleaned(QStringView text, bool &capped)
{
    capped = text.size() > queryCharLimit;
    QString result;
    result.reserve(qMin(text.size(), queryCharLimit));
    for (QChar c : text.left(queryCharLimit))
        result.append(isBlank(c) ? QChar(u' ') : c);
    // A word that the cut splits is dropped rather than searched for half.
    if (capped && text[queryCharLimit].isLetterOrNumber()) {
        while (!result.isEmpty() && result.back().isLetterOrNumber())
            result.chop(1);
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

// The Latin code typed on the Russian layout; empty if the text holds a
// character that is neither such a key nor a digit, or no Cyrillic at all.
QString russianLayoutCode(QStringView compact)
{
    QString code;
    bool cyrillic = false;
    for (QChar c : compact) {
        if (isDigit(c)) {
            code.append(c);
            continue;
        }
        const QChar latin = latinKeyOf(c);
        if (latin.isNull())
            return {};
        cyrillic = true;
        code.append(latin);
    }
    return cyrillic ? code : QString();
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

Query parseQuery(QStringView text, const QueryContext &context)
{
    Query query;
    const QString clean = cleaned(text, query.capped);
    const QString compact = withoutBlanks(clean);
    if (compact.isEmpty())
        return query;

    if (compact.size() <= codeCharLimit) {
        const QString latin = latinCode(compact);
        if (!latin.isEmpty()) {
            query.kind = Query::Kind::Code;
            query.code = latin;
            return query;
        }
        const QString typed = russianLayoutCode(compact);
        if (!typed.isEmpty() && context.codeKnown && context.codeKnown(typed)) {
            const QString word = folded(compact);
            if (!context.wholeWord || !context.wholeWord(word)) {
                query.kind = Query::Kind::Code;
                query.code = typed;
                return query;
            }
        }
    }

    query.words = wordsOf(folded(clean), queryWordLimit, query.capped);
    query.kind = query.words.isEmpty() ? Query::Kind::Empty : Query::Kind::Words;
    return query;
}

} // namespace finder
