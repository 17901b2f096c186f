// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linereader.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr const char *dataEncoding = "windows-1251";

// Windows-1251 holds one character a byte and keeps no state between bytes, so
// the 256 characters are decoded once through Qt's converter and every line
// after that by table, without a converter of its own.
const std::array<char16_t, 256> &byteCharacters()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> characters{};
        QStringDecoder decoder(dataEncoding);
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString one = decoder.decode(QByteArrayView(&byte, 1));
            characters[std::size_t(b)] = one.size() == 1 ? one[0].unicode() : u'\uFFFD';
        }
        return characters;
    }();
    return table;
}

constexpr qsizetype chunkSize = 64 * 1024;

} // namespace

QString decodedText(QByteArrayView bytes)
{
    const std::array<char16_t, 256> &characters = byteCharacters();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(characters[std::size_t(uchar(bytes[i]))]);
    return text;
}

std::optional<QByteArray> encodedText(const QString &text)
{
    const std::array<char16_t, 256> &characters = byteCharacters();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const auto *at = std::find(characters.begin(), characters.end(), c.unicode());
        if (at == characters.end() || c.unicode() == u'\uFFFD')
            return std::nullopt;
        bytes.append(char(at - characters.begin()));
    }
    return bytes;
}

LineReader::LineReader(const DataInput &input, qsizetype keep)
    : keep(keep), source(openByteSource(input)),
      buffer(std::make_unique_for_overwrite<char[]>(chunkSize))
{
}

bool LineReader::next()
{
    if (!current.empty() && current.data() == assembling.constData()) {
        std::swap(assembling, held);
        current = held;
    }
    assembling.truncate(0);
    bool spanning = false; // the line did not start in the current buffer
    qsizetype total = 0;   // bytes of the line so far, line end excluded
    char lastByte = 0;
    for (;;) {
        if (pos == end && !refill()) {
            if (!spanning || failed)
                return false;
            // The last line of a file that does not end with a line end;
            // a CR just before the end of the file is its line end.
            current = finish(total, lastByte);
            return true;
        }
        const char *start = buffer.get() + pos;
        const auto *lf = static_cast<const char *>(std::memchr(start, '\n', size_t(end - pos)));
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

bool LineReader::refill()
{
    if (atEnd || failed)
        return false;
    // The buffer is about to be overwritten: a line handed on in place
    // moves out first, at most once a chunk.
    if (!current.empty() && current.data() >= buffer.get() &&
        current.data() < buffer.get() + chunkSize) {
        held.resize(current.size());
        std::memcpy(held.data(), current.data(), size_t(current.size()));
        current = held;
    }
    const qint64 most = std::min<qint64>(chunkSize, readingBudget + 1 - consumed);
    const qint64 got = most > 0 ? source->read(buffer.get(), most) : -1;
    if (got < 0 || consumed + got > readingBudget) {
        failed = true;
        return false;
    }
    if (got == 0) {
        atEnd = true;
        return false;
    }
    consumed += got;
    pos = 0;
    end = got;
    return true;
}

QByteArrayView LineReader::finish(qsizetype total, char lastByte)
{
    // A CR is the line end's only when it is the line's very last byte.
    if (lastByte == '\r' && assembling.size() == total)
        assembling.chop(1);
    return assembling;
}

void readLinesWhile(const DataInput &input, const std::function<bool(const QString &)> &handOn)
{
    LineReader reader(input, listingLineLimit);
    for (int lineNo = 0; lineNo < listedLinesLimit && reader.next(); ++lineNo) {
        if (!handOn(decodedText(reader.line())))
            return;
    }
}
