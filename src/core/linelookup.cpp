// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linelookup.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char blank = ' ';

QByteArrayView headOf(QByteArrayView line, HeadRule rule, qsizetype codeLength)
{
    switch (rule) {
    case HeadRule::Prefix:
        return line.first(std::min(codeLength, line.size()));
    case HeadRule::ExactThree:
        return line.first(std::min<qsizetype>(3, line.size()));
    case HeadRule::TrimmedThree: {
        QByteArrayView head = line.first(std::min<qsizetype>(3, line.size()));
        while (!head.empty() && head.front() == blank)
            head = head.sliced(1);
        while (!head.empty() && head.back() == blank)
            head.chop(1);
        return head;
    }
    }
    return {};
}

// Heads and codes are a few bytes long: comparing them in place is cheaper
// than calling a general comparison for every line.
bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    if (a.empty())
        return true;
    return a.front() == b.front() && std::memcmp(a.data(), b.data(), size_t(a.size())) == 0;
}

} // namespace

LookupResult lineLookup(const DataInput &input, const QString &code, int lineBound, HeadRule rule,
                        int keepChars)
{
    LookupResult result;
    const qsizetype headNeed = rule == HeadRule::Prefix ? code.size() : 3;
    LineReader reader(input, std::max<qsizetype>(keepChars, headNeed));

    // Every byte of the file is one character, so heads can be compared as
    // bytes with the code in the file's encoding, which saves decoding every
    // line. A code with a character the encoding lacks matches no head; it
    // is still compared with each decoded head, as any code could be.
    const std::optional<QByteArray> codeBytes = encodedText(code);

    int lineNo = 0;
    bool found = false;
    while (lineNo < lineBound && reader.next()) {
        ++lineNo;
        const QByteArrayView head = headOf(reader.line(), rule, headNeed);
        found = codeBytes ? sameBytes(head, *codeBytes) : decodedText(head) == code;
        if (found)
            break;
    }
    if (lineNo == 0)
        return result;
    // Only the line kept is decoded.
    const QByteArrayView last = reader.line();
    result.lastLine = decodedText(last);
    result.lastHead = decodedText(headOf(last, rule, headNeed));
    result.lastLineNo = lineNo;
    if (found)
        result.foundLine = result.lastLine;
    return result;
}

LookupResult lineLookup(const QString &path, const QString &code, int lineBound, HeadRule rule,
                        int keepChars)
{
    return lineLookup(DataInput::file(path), code, lineBound, rule, keepChars);
}

QString loneCrShown(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(blank));
    return text;
}

QString cutMeaning(const QString &line, int startColumn, int greatestLength,
                   bool removeLeadingBlanks)
{
    if (startColumn < 1 || greatestLength <= 0 || line.size() < startColumn)
        return {};
    QStringView meaning = QStringView(line).sliced(startColumn - 1);
    meaning = meaning.first(std::min<qsizetype>(greatestLength, meaning.size()));
    if (removeLeadingBlanks) {
        while (!meaning.empty() && meaning.front() == QLatin1Char(blank))
            meaning = meaning.sliced(1);
    }
    return loneCrShown(meaning.toString());
}

void listFileWhile(const DataInput &input, const std::function<bool(const QString &)> &handOn)
{
    readLinesWhile(input, [&handOn](const QString &line) { return handOn(loneCrShown(line)); });
}

void listFileWhile(const QString &path, const std::function<bool(const QString &)> &handOn)
{
    listFileWhile(DataInput::file(path), handOn);
}

void listFile(const QString &path, const std::function<void(const QString &)> &handOn)
{
    listFileWhile(path, [&handOn](const QString &line) {
        handOn(line);
        return true;
    });
}
