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

// The largest difference of any channel of any pixel, in 1/255 steps.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (const int shift : {0, 8, 16, 24})
                largest = std::max(largest, std::abs(int(lineA[x] >> shift & 0xFF) -
                                                     int(lineB[x] >> shift & 0xFF)));
        }
    }
    return largest;
}

} // namespace

class TestPrepared : public QObject
{
    Q_OBJECT

private slots:
    void identicalToMaster_data();
    void identicalToMaster();
    void otherRatiosDrawTheMaster();
    void backgroundFromItsWash_data();
    void backgroundFromItsWash();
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

void TestPrepared::backgroundFromItsWash_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("at 1") << 1.0;
    QTest::newRow("at 2") << 2.0;
}

// The background painted from its wash is the master's picture as the window
// showed it before (prepared at build time), within 1/255 in every channel of
// every pixel, whether painted whole or in parts (as a window's paint of one
// control's rectangle paints it).
void TestPrepared::backgroundFromItsWash()
{
    QFETCH(qreal, ratio);
    const PreparedPicture &picture = windowPictures::backgroundPicture;
    const QImage stored = premultiplied(preparedImage(picture, int(ratio)));
    QVERIFY(!stored.isNull());
    const QImage painted = premultiplied(backgroundPatch(QRect(QPoint(), picture.shown), ratio));
    QCOMPARE(painted.size(), stored.size());
    QCOMPARE(painted.devicePixelRatio(), ratio);
    const int largest = largestDifference(painted, stored);
    QVERIFY2(largest <= 1, qPrintable(QStringLiteral("%1/255 at %2 of %3 pixels differing")
                                          .arg(largest)
                                          .arg(differingPixels(painted, stored))
                                          .arg(painted.width() * painted.height())));
    qInfo("%d of %d pixels differ from the prepared picture, by at most %d/255",
          differingPixels(painted, stored), painted.width() * painted.height(), largest);

    for (const QRect &part :
         {QRect(371, 206, 90, 37), QRect(727, 0, 1, 524), QRect(0, 523, 728, 1)}) {
        const QImage piece = premultiplied(backgroundPatch(part, ratio));
        const QRect inWhole((QPointF(part.topLeft()) * ratio).toPoint(),
                            (QSizeF(part.size()) * ratio).toSize());
        QCOMPARE(piece.size(), inWhole.size());
        QVERIFY(largestDifference(piece, stored.copy(inWhole)) <= 1);
    }
}

QTEST_MAIN(TestPrepared)
#include "test_prepared.moc"
