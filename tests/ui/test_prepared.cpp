// SPDX-License-Identifier: GPL-3.0-or-later
// The window pictures prepared at build time are the pictures the program
// would draw from their masters: the same size and not one pixel different,
// at both pixel ratios they are prepared for.
#include "ui/pictures.h"

#include <QImage>
#include <QtTest>

namespace {

QImage premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

int differingPixels(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differing += lineA[x] != lineB[x];
    }
    return differing;
}

} // namespace

class TestPrepared : public QObject
{
    Q_OBJECT

private slots:
    void identicalToMaster_data();
    void identicalToMaster();
    void otherRatiosDrawTheMaster();
    void backgroundPixelsAreThePicture_data();
    void backgroundPixelsAreThePicture();
};

void TestPrepared::identicalToMaster_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("ratio");
    for (int i = 0; i < int(std::size(windowPictures::prepared)); ++i) {
        for (const int ratio : {1, 2}) {
            const QString name =
                QStringLiteral("%1@%2x").arg(windowPictures::prepared[i]->name).arg(ratio);
            QTest::newRow(qPrintable(name)) << i << ratio;
        }
    }
}

void TestPrepared::identicalToMaster()
{
    QFETCH(int, index);
    QFETCH(int, ratio);
    const PreparedPicture &picture = *windowPictures::prepared[index];

    const QImage stored = preparedImage(picture, ratio);
    QVERIFY2(!stored.isNull(), qPrintable(preparedPath(picture, ratio)));
    QCOMPARE(stored.size(), picture.shown * ratio);

    const QPixmap loaded = preparedPicture(picture, ratio);
    QCOMPARE(loaded.devicePixelRatio(), qreal(ratio));
    QCOMPARE(loaded.deviceIndependentSize().toSize(), picture.shown);

    const QPixmap drawn = drawnPicture(picture, ratio);
    QCOMPARE(drawn.devicePixelRatio(), qreal(ratio));
    const QImage expected = premultiplied(drawn.toImage());
    const QImage actual = premultiplied(loaded.toImage());
    QCOMPARE(actual.size(), expected.size());
    QCOMPARE(differingPixels(actual, expected), 0);
}

// A ratio the build prepared nothing for draws the master at that ratio.
void TestPrepared::otherRatiosDrawTheMaster()
{
    const PreparedPicture &picture = windowPictures::shipPicture;
    const QPixmap loaded = preparedPicture(picture, 1.5);
    QCOMPARE(loaded.devicePixelRatio(), 1.5);
    QCOMPARE(loaded.size(), QSize(137, 107)); // 91 x 71 at 1.5, rounded up
    QCOMPARE(
        differingPixels(premultiplied(loaded.toImage()),
                        premultiplied(renderPicture(picture.master, picture.drawn, 1.5).toImage())),
        0);
}

void TestPrepared::backgroundPixelsAreThePicture_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("prepared at 1") << 1.0;
    QTest::newRow("prepared at 2") << 2.0;
    QTest::newRow("drawn at 1.5") << 1.5;
}

// The main window's background made ready beside the building is the picture
// the window would otherwise get, pixel for pixel, with its ratio; and a
// screen pixmap takes those pixels as they are.
void TestPrepared::backgroundPixelsAreThePicture()
{
    QFETCH(qreal, ratio);
    const BackgroundPixels background(ratio);
    const QImage &pixels = background.pixels();
    const QImage expected =
        premultiplied(drawnPicture(windowPictures::backgroundPicture, ratio).toImage());
    QCOMPARE(pixels.devicePixelRatio(), ratio);
    QCOMPARE(pixels.size(), expected.size());
    QCOMPARE(differingPixels(premultiplied(pixels), expected), 0);
    QCOMPARE(QPixmap::fromImage(pixels).toImage().format(), pixels.format());
    // Copies share the one result.
    const BackgroundPixels copy = background;
    QCOMPARE(copy.pixels().constBits(), pixels.constBits());
}

QTEST_MAIN(TestPrepared)
#include "test_prepared.moc"
