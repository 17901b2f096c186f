// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/preparedimage.h"

#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace {

// Turns a picture into a flat block of bytes and back without encoding its pixels.
// preparedImageBytes writes header, colour table and lines in the order in which preparedImageFrom
// looks for them, so the two must change together. The reader checks the header and the exact
// total size before it touches a pixel, then builds a QImage over the given memory or copies the
// lines. A null image or an empty array is the only sign of failure.
constexpr char magic[4] = {'K', 'P', 'I', 'C'};
constexpr qsizetype headerWords = 6;
constexpr qsizetype headerBytes = headerWords * 4;
// Greater than any window picture, small enough that no product overflows.
constexpr quint32 greatestEdge = 16384;

bool keptFormat(quint32 format)
{
    return format == QImage::Format_Indexed8 || format == QImage::Format_RGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

void appendWord(QByteArray &bytes, quint32 word)
{
    char le[4];
    qToLittleEndian(word, le);
    bytes.append(le, 4);
}

quint32 wordAt(QByteArrayView bytes, qsizetype index)
{
    // The index counts words from the start of the block, so the magic is word 0 and the width
    // word 1.
    return qFromLittleEndian<quint32>(bytes.data() + index * 4);
}

} // namespace

QByteArray preparedImageBytes(const QImage &image)
{
    if (image.isNull() || !keptFormat(quint32(image.format())))
        return {};
    const QList<QRgb> table = image.colorTable();
    QByteArray bytes;
    bytes.reserve(headerBytes + table.size() * 4 + image.sizeInBytes());
    bytes.append(magic, 4);
    for (const quint32 word :
         {quint32(image.width()), quint32(image.height()), quint32(image.bytesPerLine()),
          quint32(image.format()), quint32(table.size())})
        appendWord(bytes, word);
    for (const QRgb colour : table)
        appendWord(bytes, colour);
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.bytesPerLine());
    return bytes;
}

QImage preparedImageFrom(QByteArrayView bytes)
{
    if (bytes.size() < headerBytes || std::memcmp(bytes.data(), magic, 4) != 0)
        return {};
    const quint32 width = wordAt(bytes, 1);
    const quint32 height = wordAt(bytes, 2);
    const quint32 bytesPerLine = wordAt(bytes, 3);
    const quint32 format = wordAt(bytes, 4);
    const quint32 colours = wordAt(bytes, 5);
    if (!keptFormat(format) || width == 0 || height == 0 || width > greatestEdge ||
        height > greatestEdge)
        return {};
    const bool indexed = format == QImage::Format_Indexed8;
    // An indexed pixel takes one byte, the others four. QImage pads lines to whole words, so an
    // indexed picture 10 wide needs 10 bytes but is stored with 12.
    const quint64 lineNeeds = indexed ? width : quint64(width) * 4;
    if (bytesPerLine < lineNeeds || bytesPerLine % 4 != 0 || bytesPerLine > 4 * greatestEdge ||
        (indexed ? colours == 0 || colours > 256 : colours != 0))
        return {};
    const qsizetype tableBytes = qsizetype(colours) * 4;
    const quint64 pixelBytes = quint64(bytesPerLine) * height;
    // The size must match exactly, which keeps the pixel reads below in bounds. An indexed picture
    // of 10 by 3 with two colours takes 24 + 8 + 12 * 3 = 68 bytes.
    if (quint64(bytes.size()) != quint64(headerBytes + tableBytes) + pixelBytes)
        return {};
    const auto *pixels = reinterpret_cast<const uchar *>(bytes.data() + headerBytes + tableBytes);
    if (indexed) {
        // Every index must name a colour of the table.
        for (quint32 y = 0; y < height; ++y) {
            const uchar *line = pixels + quint64(y) * bytesPerLine;
            for (quint32 x = 0; x < width; ++x) {
                if (line[x] >= colours)
                    return {};
            }
        }
    }
    const auto qFormat = QImage::Format(format);
    QImage image;
    if (reinterpret_cast<std::uintptr_t>(pixels) % alignof(quint32) == 0) {
        image = QImage(pixels, int(width), int(height), qsizetype(bytesPerLine), qFormat);
    } else {
        // QImage reads its lines as words: lines that are not word-aligned
        // are copied to memory that is.
        image = QImage(int(width), int(height), qFormat);
        if (image.isNull())
            return {};
        for (quint32 y = 0; y < height; ++y)
            std::memcpy(image.scanLine(int(y)), pixels + quint64(y) * bytesPerLine, lineNeeds);
    }
    if (indexed) {
        QList<QRgb> table(colours);
        for (quint32 i = 0; i < colours; ++i)
            table[i] = wordAt(bytes, headerWords + i);
        // Setting the table makes QImage detach from read-only memory, so an indexed picture ends
        // with pixels of its own.
        image.setColorTable(table);
    }
    return image;
}
