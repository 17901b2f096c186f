// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures kept as their pixels lie in memory: what is written is read back
// pixel for pixel, and bytes that are not one whole picture give none.
#include "core/preparedimage.h"

#include <QtEndian>
#include <QtTest>

namespace {

// Turns small pictures into bytes with preparedImageBytes and reads them back with
// preparedImageFrom, which must give the same picture or a null one. The pictures come from one
// helper whose pixels vary with their place, so shifted or swapped lines would show. The refusal
// rows start from well-formed bytes and spoil one thing each, mostly a single header word, so that
// each reason to refuse is tried by itself.
QImage sample(QImage::Format format)
{
    QImage image(7, 5, format); // an odd width, so that lines are padded
    if (format == QImage::Format_Indexed8) {
        // The table has to be set before the pixels: in an indexed image setPixel takes an index
        // and rejects one that the table does not hold.
        image.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0), qRgb(255, 255, 255)});
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, uint((x + y) % 3));
    } else {
        // setPixel stores the value as given, so it must be premultiplied already: at x = 6 the
        // alpha is 184 and a red of 180 is kept as about 130.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qPremultiply(qRgba(x * 30, y * 50, 90, 64 + x * 20)));
    }
    return image;
}

// The bytes with word `index` of the header replaced.
QByteArray withWord(QByteArray bytes, int index, quint32 word)
{
    // The header is little-endian 32-bit words, and the array must reach past the one replaced.
    // Working on a by-value copy leaves the caller's bytes as they were.
    qToLittleEndian(word, bytes.data() + index * 4);
    return bytes;
}

} // namespace

class TestPreparedImage : public QObject
{
    Q_OBJECT

private slots:
    void readsBackWhatWasWritten_data();
    void readsBackWhatWasWritten();
    void misalignedLinesAreCopied();
    void refusesWhatIsNotWhole_data();
    void refusesWhatIsNotWhole();
    void otherFormatsAreNotWritten();
};

void TestPreparedImage::readsBackWhatWasWritten_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("indexed") << int(QImage::Format_Indexed8);
    QTest::newRow("opaque") << int(QImage::Format_RGB32);
    QTest::newRow("with alpha") << int(QImage::Format_ARGB32_Premultiplied);
}

void TestPreparedImage::readsBackWhatWasWritten()
{
    QFETCH(int, format);
    const QImage image = sample(QImage::Format(format));
    const QByteArray bytes = preparedImageBytes(image);
    QVERIFY(!bytes.isEmpty());
    const QImage read = preparedImageFrom(bytes);
    QCOMPARE(read.format(), image.format());
    QCOMPARE(read.size(), image.size());
    // Comparing indexed images compares the colours their pixels stand for, so the table needs a
    // check of its own. For the 32-bit formats both tables are empty.
    QCOMPARE(read.colorTable(), image.colorTable());
    QCOMPARE(read, image);
}

// Bytes one place off a word boundary: the picture is still read, into memory
// of its own.
void TestPreparedImage::misalignedLinesAreCopied()
{
    const QImage image = sample(QImage::Format_ARGB32_Premultiplied);
    const QByteArray bytes = preparedImageBytes(image);
    QByteArray shifted(bytes.size() + 1, '\0');
    std::memcpy(shifted.data() + 1, bytes.constData(), size_t(bytes.size()));
    const QImage read = preparedImageFrom(QByteArrayView(shifted.constData() + 1, bytes.size()));
    QCOMPARE(read, image);
    // The pixels must lie outside the shifted buffer, before its start or from its end on, which
    // shows that they were copied.
    QVERIFY(read.constBits() < reinterpret_cast<const uchar *>(shifted.constData()) ||
            read.constBits() >=
                reinterpret_cast<const uchar *>(shifted.constData()) + shifted.size());
}

void TestPreparedImage::refusesWhatIsNotWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray indexed = preparedImageBytes(sample(QImage::Format_Indexed8));
    const QByteArray opaque = preparedImageBytes(sample(QImage::Format_RGB32));
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("the header cut short") << indexed.left(10);
    // The byte dropped is only padding, as a line of 7 indexes takes 8 bytes; even so the picture
    // is not whole.
    QTest::newRow("the last line cut short") << indexed.chopped(1);
    QTest::newRow("a byte too many") << indexed + '\0';
    QTest::newRow("another magic") << QByteArray("KPIX").append(indexed.mid(4));
    // Words 1 to 5 of the header are the width, height, bytes per line, format and number of
    // colours; word 0 is the magic.
    QTest::newRow("no width") << withWord(opaque, 1, 0);
    // This height times 28 bytes a line does not fit in 32 bits.
    QTest::newRow("a huge height") << withWord(opaque, 2, 0x7fffffff);
    QTest::newRow("lines shorter than the width") << withWord(opaque, 3, 4);
    QTest::newRow("an unknown format") << withWord(opaque, 4, QImage::Format_RGB16);
    QTest::newRow("a table for 32-bit pixels") << withWord(opaque, 5, 1);
    QTest::newRow("an empty table") << withWord(indexed, 5, 0);
    QTest::newRow("a table of 257 colours") << withWord(indexed, 5, 257);
    // The last pixel names the fourth colour of a table of three.
    QByteArray badIndex = indexed;
    // The last line ends in 8 - 7 = 1 byte of padding, so the last pixel is the byte before the
    // final one.
    const int lastPixel = int(badIndex.size()) - 1 - (8 - 7);
    badIndex[lastPixel] = 3;
    QTest::newRow("an index past the table") << badIndex;
}

void TestPreparedImage::refusesWhatIsNotWhole()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(preparedImageFrom(bytes).isNull());
}

void TestPreparedImage::otherFormatsAreNotWritten()
{
    QVERIFY(preparedImageBytes(QImage()).isEmpty());
    QVERIFY(preparedImageBytes(QImage(4, 4, QImage::Format_RGB16)).isEmpty());
}

QTEST_MAIN(TestPreparedImage)
#include "test_preparedimage.moc"
