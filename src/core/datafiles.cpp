// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datafiles.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr const char *dataEncoding = "windows-1251";
constexpr qsizetype chunkSize = 64 * 1024;
constexpr char blank = ' ';

// Reads a file line by line through a fixed buffer. Of every line only the
// first `keep` bytes are held; the rest is skipped up to the line end, so a
// line of any length costs no more memory than `keep`.
class LineReader
{
public:
    LineReader(const QString &path, qsizetype keep) : keep(keep), file(path)
    {
        // A folder, a pipe or a device is not a data file: a pipe could block
        // the reader and a device need never end.
        if (QFileInfo(path).isFile())
            open = file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        if (open)
            buffer = std::make_unique_for_overwrite<char[]>(chunkSize);
    }

    // Moves to the next line; false at the end of the file or when the file
    // cannot be read. After false, `line()` is still the last line read.
    bool next()
    {
        if (!open)
            return false;
        if (pos == end && !current.empty()) {
            // The refill below overwrites the buffer: keep the line read last
            // for a caller that asks for it at the end of the file.
            previous = QByteArray(current.data(), current.size());
            current = previous;
        }
        assembling.clear();
        bool spanning = false; // the line did not start in the current buffer
        qsizetype total = 0;   // bytes of the line so far, line end excluded
        char lastByte = 0;
        for (;;) {
            if (pos == end && !refill()) {
                if (!spanning)
                    return false;
                // The last line of a file that does not end with a line end;
                // a CR just before the end of the file is its line end.
                current = finish(total, lastByte);
                return true;
            }
            const char *start = buffer.get() + pos;
            const auto *lf = static_cast<const char *>(std::memchr(start, '\n', end - pos));
            const qsizetype length = lf ? lf - start : end - pos;
            if (lf && !spanning) {
                // The whole line lies in the buffer: hand it on in place.
                qsizetype effective = length;
                if (effective > 0 && start[effective - 1] == '\r')
                    --effective;
                current = QByteArrayView(start, std::min(effective, keep));
                pos += length + 1;
                return true;
            }
            const qsizetype room = keep - assembling.size();
            if (room > 0)
                assembling.append(start, std::min(room, length));
            if (length > 0)
                lastByte = start[length - 1];
            total += length;
            spanning = true;
            if (lf) {
                pos += length + 1;
                current = finish(total, lastByte);
                return true;
            }
            pos = end;
        }
    }

    QByteArrayView line() const { return current; }

private:
    bool refill()
    {
        if (atEnd)
            return false;
        const qint64 got = file.read(buffer.get(), chunkSize);
        if (got <= 0) {
            atEnd = true;
            return false;
        }
        pos = 0;
        end = got;
        return true;
    }

    QByteArrayView finish(qsizetype total, char lastByte)
    {
        // A CR is the line end's only when it is the line's very last byte.
        if (lastByte == '\r' && assembling.size() == total)
            assembling.chop(1);
        return assembling;
    }

    qsizetype keep;
    QFile file;
    bool open = false;
    bool atEnd = false;
    std::unique_ptr<char[]> buffer;
    qsizetype pos = 0;
    qsizetype end = 0;
    QByteArray assembling;
    QByteArray previous;
    QByteArrayView current;
};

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

LookupResult lineLookup(const QString &path, const QString &code, int lineBound, HeadRule rule,
                        int keepChars)
{
    LookupResult result;
    const qsizetype headNeed = rule == HeadRule::Prefix ? code.size() : 3;
    LineReader reader(path, std::max<qsizetype>(keepChars, headNeed));
    QStringDecoder decoder(dataEncoding);

    // Every byte of the file is one character, so heads can be compared as
    // bytes with the code in the file's encoding, which saves decoding every
    // line. That holds only for a code that survives the round trip; any
    // other code is compared with each decoded head.
    QStringEncoder encoder(dataEncoding);
    const QByteArray codeBytes = encoder.encode(code);
    const bool compareBytes = !encoder.hasError() && codeBytes.size() == code.size() &&
                              QString(decoder.decode(codeBytes)) == code;

    int lineNo = 0;
    bool found = false;
    while (lineNo < lineBound && reader.next()) {
        ++lineNo;
        const QByteArrayView head = headOf(reader.line(), rule, headNeed);
        found = compareBytes ? sameBytes(head, codeBytes) : QString(decoder.decode(head)) == code;
        if (found)
            break;
    }
    if (lineNo == 0)
        return result;
    const QByteArrayView last = reader.line();
    result.lastLine = decoder.decode(last);
    result.lastHead = decoder.decode(headOf(last, rule, headNeed));
    result.lastLineNo = lineNo;
    if (found)
        result.foundLine = result.lastLine;
    return result;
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
    return meaning.toString();
}

void listFileWhile(const QString &path, const std::function<bool(const QString &)> &handOn)
{
    LineReader reader(path, listingLineLimit);
    QStringDecoder decoder(dataEncoding);
    while (reader.next()) {
        if (!handOn(decoder.decode(reader.line())))
            return;
    }
}

void listFile(const QString &path, const std::function<void(const QString &)> &handOn)
{
    listFileWhile(path, [&handOn](const QString &line) {
        handOn(line);
        return true;
    });
}
