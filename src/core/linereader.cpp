// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linereader.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Windows-1251 holds one character a byte and keeps no state between bytes,
// so every line is decoded by table. The table is written out here rather
// than asked of Qt's converter: that converter loads the ICU library and its
// data, a megabyte of memory that nothing else on the way to a window needs.
// Bytes below 0x80 are ASCII; 0xC0-0xFF are А-я in order; the rest follow.
// 0x98, which the code page leaves unassigned, stays U+0098, as Qt's
// converter has it.
constexpr char16_t upperHalfStart[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, //
};

constexpr std::array<char16_t, 256> byteCharacterTable()
{
    std::array<char16_t, 256> characters{};
    for (int b = 0; b < 0x80; ++b)
        characters[std::size_t(b)] = char16_t(b);
    for (int b = 0x80; b < 0xC0; ++b)
        characters[std::size_t(b)] = upperHalfStart[b - 0x80];
    for (int b = 0xC0; b < 0x100; ++b)
        characters[std::size_t(b)] = char16_t(u'А' + (b - 0xC0));
    return characters;
}

constexpr std::array<char16_t, 256> byteCharacter = byteCharacterTable();

const std::array<char16_t, 256> &byteCharacters()
{
    return byteCharacter;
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
