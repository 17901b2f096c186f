// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/captionpainter.h"

#include "ui/systemcolors.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// Checks a self-painted window caption at three levels: plain arithmetic (metrics, band colours,
// rectangles, title trimming), the image renderCaption returns, and live windows driven by mouse
// and keyboard. The image tests build windows of their own, while hooked and other are set up once
// in initTestCase and shared by the tests of installed windows. Slots run in declaration order on
// that shared state, so a test that shows hooked leaves it hidden again when it passes. Expected
// pixels are taken from captionGeometry and fillGradientColors, which earlier slots compare with
// literal values.
constexpr QSize clientSize(728, 524);

// A window shaped like the main window: every control inside the "client" child.
std::unique_ptr<QWidget> makeWindow(const QString &title)
{
    auto window = std::make_unique<QWidget>();
    auto *client = new QWidget(window.get());
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(clientSize);
    window->setWindowTitle(title);
    const CaptionMetrics m = captionMetrics(window.get());
    // Room for the client, a frame of F on each side and the caption height H: at 96 dpi 728 + 8 =
    // 736 wide and 524 + 8 + 19 = 551 high.
    window->resize(clientSize.width() + 2 * m.F, clientSize.height() + 2 * m.F + m.H);
    return window;
}

// Searches direct children only, so a nested widget with the same object name cannot be picked up.
// The result is null when the window has no such child, and callers dereference it unchecked.
QWidget *clientOf(const QWidget *window)
{
    return window->findChild<QWidget *>(QStringLiteral("client"), Qt::FindDirectChildrenOnly);
}

// Antialiased title pixels are blends; the caption behind them is dark.
bool whitish(QRgb pixel)
{
    // All three channels must exceed 200, so a saturated colour does not count: (10, 36, 106)
    // fails on each channel, while a glyph edge blended to (210, 215, 225) passes.
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}

struct WhiteExtent
{
    int pixels = 0;
    // -1 marks "nothing found yet" and stays in both columns when the image has no whitish pixel.
    int firstColumn = -1;
    int lastColumn = -1;
};

WhiteExtent whiteExtent(const QImage &image)
{
    WhiteExtent extent;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!whitish(image.pixel(x, y)))
                continue;
            ++extent.pixels;
            // The scan goes row by row, so a later row can hold a pixel further left than the
            // first one met; the minimum has to be updated throughout.
            if (extent.firstColumn < 0 || x < extent.firstColumn)
                extent.firstColumn = x;
            extent.lastColumn = std::max(extent.lastColumn, x);
        }
    }
    return extent;
}

// Rows from the first to the last whitish pixel within the columns [from, to).
int whiteRowSpan(const QImage &image, int from, int to)
{
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = from; x < to; ++x) {
            if (whitish(image.pixel(x, y))) {
                // Rows are visited downwards, so the first hit fixes the top and each later hit
                // moves the bottom.
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
    }
    // Both ends count: hits in rows 5 and 13 give 9. Without a hit the span is 0 rather than the 1
    // that -1 and -1 would yield.
    return top < 0 ? 0 : bottom - top + 1;
}

// Halves the real width and height, so QRect(5, 5, 16, 16) gives (13, 13). For a non-empty
// rectangle the point lies inside it, which makes it usable as a click target.
QPoint centreOf(const QRect &rect)
{
    return rect.topLeft() + QPoint(rect.width() / 2, rect.height() / 2);
}

} // namespace

class TestCaption : public QObject
{
    Q_OBJECT

private:
    // Two windows that paint their own caption, each with a state of its own.
    std::unique_ptr<QWidget> hooked;
    // Never shown by these tests; it proves that a second installation in the same process lays
    // out its window like the first.
    std::unique_ptr<QWidget> other;

private slots:
    void initTestCase();

    void metricsScaleWithDpi_data();
    void metricsScaleWithDpi();
    void gradientColors_data();
    void gradientColors();
    void geometry_data();
    void geometry();
    void narrowWindowHasNoBands_data();
    void narrowWindowHasNoBands();
    void captionTitle_data();
    void captionTitle();

    void renderedGradient_data();
    void renderedGradient();
    void titleIsWhiteInsideTheTextBox();
    void leadingBlanksAreNotDrawn();
    void longTitleEndsInAnEllipsis();

    void installedWindowIsLaidOutAroundItsClient_data();
    void installedWindowIsLaidOutAroundItsClient();
    void secondInstallOnAWindowChangesNothing();
    void paintEventDrawsFrameAndCaption();
    void activeWindowUsesTheActiveColour();
    void captionButtons_data();
    void captionButtons();
    void systemMenu_data();
    void systemMenu();
    void altF4Closes();
    void systemMenuListsTheWindowsActions();
};

// Runs once before the first test. Both windows get their final title and size before the painter
// is installed, and neither is shown here.
void TestCaption::initTestCase()
{
    hooked = makeWindow(QStringLiteral("КРЮ-71"));
    installCaptionPainter(hooked.get());

    other = makeWindow(QStringLiteral("О программе"));
    installCaptionPainter(other.get());
}

// The classic sizes 4, 18 and 19 are each scaled by dpi / 96 and rounded on their own. At 144 dpi
// H is 19 * 1.5 = 28.5, rounded up to 29; deriving it as B + 1 would give 28.
void TestCaption::metricsScaleWithDpi_data()
{
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<int>("F");
    QTest::addColumn<int>("B");
    QTest::addColumn<int>("Bh");
    QTest::addColumn<int>("H");

    QTest::newRow("96 dpi, the classic values") << 96.0 << 4 << 18 << 18 << 19;
    QTest::newRow("120 dpi rounds 22.5 up") << 120.0 << 5 << 23 << 23 << 24;
    QTest::newRow("144 dpi") << 144.0 << 6 << 27 << 27 << 29;
    QTest::newRow("192 dpi doubles") << 192.0 << 8 << 36 << 36 << 38;
    // Scaling by 0 / 96 would collapse every size to zero, so a dpi of 0 has to fall back to the
    // values for 96.
    QTest::newRow("unknown dpi keeps the classic values") << 0.0 << 4 << 18 << 18 << 19;
}

void TestCaption::metricsScaleWithDpi()
{
    QFETCH(qreal, dpi);
    const CaptionMetrics m = captionMetricsForDpi(dpi);
    QTEST(m.F, "F");
    QTEST(m.B, "B");
    QTEST(m.Bh, "Bh");
    QTEST(m.H, "H");
}

// Band i, counted from 0, has the colour start + (end - start) * (i + 1) / n per channel, halves
// going to the even neighbour. The first band is therefore already one step away from start, and
// the last is exactly end.
void TestCaption::gradientColors_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QRgb>("start");
    QTest::addColumn<QRgb>("end");
    QTest::addColumn<QList<QRgb>>("expected");

    const QRgb black = qRgb(0, 0, 0);
    // Red runs 2.5, 5, 7.5, 10 and becomes 2, 5, 8, 10; blue runs 26.5, 53, 79.5, 106 and becomes
    // 26, 53, 80, 106. Plain rounding up would fail in the first band.
    QTest::newRow("4 bands from black to the active caption, 2.5 and 26.5 round down")
        << 4 << black << qRgb(10, 36, 106)
        << QList<QRgb>{qRgb(2, 9, 26), qRgb(5, 18, 53), qRgb(8, 27, 80), qRgb(10, 36, 106)};
    QTest::newRow("half below an even number rounds up")
        << 2 << black << qRgb(3, 3, 3) << QList<QRgb>{qRgb(2, 2, 2), qRgb(3, 3, 3)};
    QTest::newRow("half above an even number rounds down")
        << 4 << black << qRgb(2, 2, 2)
        << QList<QRgb>{qRgb(0, 0, 0), qRgb(1, 1, 1), qRgb(2, 2, 2), qRgb(2, 2, 2)};
    QTest::newRow("falling channels, 127.5 to 128")
        << 2 << qRgb(255, 255, 255) << black << QList<QRgb>{qRgb(128, 128, 128), black};
    // Red rises and green falls through the same 127.5, both landing on 128, while blue has no
    // distance to cover and stays at 100.
    QTest::newRow("channels on their own") << 2 << qRgb(0, 255, 100) << qRgb(255, 0, 100)
                                           << QList<QRgb>{qRgb(128, 128, 100), qRgb(255, 0, 100)};
    QTest::newRow("one band is the end colour")
        << 1 << black << qRgb(128, 128, 128) << QList<QRgb>{qRgb(128, 128, 128)};
    QTest::newRow("no bands") << 0 << black << qRgb(10, 36, 106) << QList<QRgb>{};
    // Zero and negative counts both have to give an empty list, so a caller can pass the band
    // count of a very narrow window unchecked.
    QTest::newRow("negative count") << -3 << black << qRgb(10, 36, 106) << QList<QRgb>{};
}

void TestCaption::gradientColors()
{
    QFETCH(int, n);
    QFETCH(QRgb, start);
    QFETCH(QRgb, end);
    QFETCH(QList<QRgb>, expected);

    const std::vector<QRgb> colors = fillGradientColors(n, start, end);
    // Comparing whole lists checks the number of colours along with their values.
    QCOMPARE(QList<QRgb>(colors.begin(), colors.end()), expected);
}

// In these rows n is G / 8 rounded down and bw is G / n rounded down; the last band absorbs the
// remainder. For G = 100 that is 12 bands of 8, the last one 100 - 11 * 8 = 12 wide.
void TestCaption::geometry_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<bool>("hasIcon");
    QTest::addColumn<int>("G");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("bw");
    QTest::addColumn<int>("lastBandWidth");
    QTest::addColumn<int>("textLeft");
    QTest::addColumn<int>("textEnd");
    QTest::addColumn<int>("copyWidth");

    // F = 4, B = 18: G = width - 8 - 54 + 6; the gradient ends at F + G.
    QTest::newRow("the main window, 736 px")
        << 736 << true << 680 << 85 << 8 << 8 << 26 << 682 << 680;
    QTest::newRow("G = 100, the last band takes the rest")
        << 156 << true << 100 << 12 << 8 << 12 << 26 << 102 << 100;
    // The copied block is 64 wide although G is 63, so it ends at 4 + 64 = 68, one pixel past the
    // gradient's end at 67. The text box ends 2 px before the copied block, at 66, as it does in
    // the other rows.
    QTest::newRow("G = 63, bands of 9, the copy reaches past the gradient")
        << 119 << false << 63 << 7 << 9 << 9 << 6 << 66 << 64;
    QTest::newRow("G = 8, a single band") << 64 << false << 8 << 1 << 8 << 8 << 6 << 10 << 8;
}

void TestCaption::geometry()
{
    QFETCH(int, windowWidth);
    QFETCH(bool, hasIcon);
    QFETCH(int, G);
    QFETCH(int, n);
    QFETCH(int, bw);
    QFETCH(int, lastBandWidth);

    // A fixed dpi keeps the expected numbers independent of the screen the test runs on.
    const CaptionMetrics m = captionMetricsForDpi(96);
    const CaptionGeometry g = captionGeometry(windowWidth, m, hasIcon);
    QCOMPARE(g.G, G);
    QCOMPARE(g.n, n);
    QCOMPARE(g.bw, bw);
    QCOMPARE(g.bands.size(), n);

    // Exclusive right ends: band i covers x() ... x() + width() - 1 and the
    // next band starts at x() + width(), so the bands tile F ... F + G - 1.
    int expectedLeft = m.F;
    // Each band must start where the previous one ended. For G = 100 the left edges are 4, 12, and
    // so on up to 92, and the last band ends at 92 + 12 = 104.
    for (qsizetype i = 0; i < g.bands.size(); ++i) {
        const QRect &band = g.bands.at(i);
        QCOMPARE(band.x(), expectedLeft);
        QCOMPARE(band.y(), m.F);
        QCOMPARE(band.height(), m.H - 1);
        QCOMPARE(band.width(), i + 1 == g.bands.size() ? lastBandWidth : bw);
        expectedLeft = band.x() + band.width();
    }
    // Together with the check inside the loop this proves that the bands leave neither a gap nor
    // an overlap and fill G exactly.
    QCOMPARE(expectedLeft, m.F + G);

    // The icon's place is the same with and without an icon; only the text box reacts to hasIcon,
    // starting at 26 or at 6.
    QCOMPARE(g.iconRect, QRect(5, 5, 16, 16));
    QTEST(g.textRect.x(), "textLeft");
    QTEST(g.textRect.x() + g.textRect.width(), "textEnd");
    QCOMPARE(g.textRect.y(), m.F);
    QCOMPARE(g.textRect.height(), m.H - 1);
    QCOMPARE(g.copyRect.topLeft(), QPoint(m.F, m.F));
    QTEST(g.copyRect.width(), "copyWidth");
    QCOMPARE(g.copyRect.height(), m.H - 1);

    // Minimise, maximise, close from left to right, right of the copied block,
    // inside the caption bar, the close button 2 px off the frame.
    const QRect bar(m.F, m.F, windowWidth - 2 * m.F, m.H - 1);
    for (const QRect &button : {g.minimizeRect, g.maximizeRect, g.closeRect}) {
        QVERIFY(!button.isEmpty());
        QVERIFY(bar.contains(button));
    }
    QVERIFY(g.minimizeRect.x() >= g.copyRect.x() + g.copyRect.width());
    QVERIFY(g.maximizeRect.x() >= g.minimizeRect.x() + g.minimizeRect.width());
    // Strictly greater, unlike the line above: minimise and maximise may touch, but a gap has to
    // separate them from the close button.
    QVERIFY(g.closeRect.x() > g.maximizeRect.x() + g.maximizeRect.width());
    QCOMPARE(g.closeRect.x() + g.closeRect.width(), windowWidth - m.F - 2);
}

// At 96 dpi G is the width minus 56, and a band needs at least 8 px. A width of 63 leaves 7 and is
// the widest window without bands; 64 gives the single band in geometry_data.
void TestCaption::narrowWindowHasNoBands_data()
{
    QTest::addColumn<int>("windowWidth");

    QTest::newRow("G = 7") << 63;
    QTest::newRow("G = 0") << 56;
    QTest::newRow("G negative") << 20;
    QTest::newRow("no width at all") << 0;
}

void TestCaption::narrowWindowHasNoBands()
{
    QFETCH(int, windowWidth);

    // Having no band must also empty the text and copy rectangles, since both are placed relative
    // to the gradient.
    const CaptionGeometry g = captionGeometry(windowWidth, captionMetricsForDpi(96), true);
    QCOMPARE(g.n, 0);
    QCOMPARE(g.bw, 0);
    QVERIFY(g.bands.isEmpty());
    QVERIFY(g.textRect.isEmpty());
    QVERIFY(g.copyRect.isEmpty());

    // Painted, such a caption is nothing but the end colour: no band, no title.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Флаги"));
    window.resize(windowWidth, 100);
    const QImage image = renderCaption(&window, true);
    // A window without width renders to a null image. Returning here keeps the pixel loops below
    // from passing without comparing anything; it ends this data row only.
    if (windowWidth == 0) {
        QVERIFY(image.isNull());
        return;
    }
    const QRgb end = systemColor(colorActiveCaption).rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), end);
}

// Only blanks and tabs at the front are dropped. The cut to 254 characters comes first and the
// stripping second, which the last row tells apart from the reverse order.
void TestCaption::captionTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");

    const QString long300 = QString(300, QChar(u'Ж'));
    QTest::newRow("plain") << QStringLiteral("КРЮ-71") << QStringLiteral("КРЮ-71");
    QTest::newRow("leading blanks") << QStringLiteral("   КРЮ-71") << QStringLiteral("КРЮ-71");
    QTest::newRow("leading tab and blanks")
        << QStringLiteral("\t  Свод сигналов") << QStringLiteral("Свод сигналов");
    QTest::newRow("inner and trailing blanks stay")
        << QStringLiteral("Свод  сигналов ") << QStringLiteral("Свод  сигналов ");
    QTest::newRow("only blanks") << QStringLiteral("    ") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("cut to 254 characters") << long300 << long300.left(254);
    // The first 254 characters are 10 blanks and 244 letters, so 244 letters remain. Stripping
    // before the cut would leave 254.
    QTest::newRow("the limit counts the leading blanks")
        << QString(10, u' ') + long300 << long300.left(244);
}

void TestCaption::captionTitle()
{
    QFETCH(QString, title);
    // The leading :: is needed because this slot has the same name and hides the free function
    // inside the class.
    QTEST(::captionTitle(title), "expected");
}

void TestCaption::renderedGradient_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QRgb>("end");

    QTest::newRow("active") << true << systemColor(colorActiveCaption).rgb();
    QTest::newRow("inactive") << false << systemColor(colorInactiveCaption).rgb();
}

void TestCaption::renderedGradient()
{
    QFETCH(bool, active);
    QFETCH(QRgb, end);

    // An empty title keeps text pixels out of the rows sampled below.
    const auto window = makeWindow(QString());
    const CaptionMetrics m = captionMetrics(window.get());
    const CaptionGeometry g = captionGeometry(window->width(), m, false);
    // The active state is passed in, so the window needs neither to be shown nor to have the
    // focus.
    const QImage image = renderCaption(window.get(), active);
    QCOMPARE(image.width(), window->width());
    // The image is at least 50 px high, which exceeds the F + H = 23 that the caption takes at 96
    // dpi.
    QCOMPARE(image.height(), std::max(50, m.F + m.H));

    const std::vector<QRgb> colors = fillGradientColors(g.n, qRgb(0, 0, 0), end);
    // The first and the last row of the bands: they are H - 1 high, so at 96 dpi they cover rows 4
    // to 21.
    for (const int y : {m.F, m.F + m.H - 2}) {
        const QRgb left = image.pixel(m.F, y);
        QVERIFY(qRed(left) <= 3 && qGreen(left) <= 3 && qBlue(left) <= 3);
        QCOMPARE(left, colors.front());
        // The first band ends where the second begins.
        QCOMPARE(image.pixel(m.F + g.bw - 1, y), colors.front());
        QCOMPARE(image.pixel(m.F + g.bw, y), colors.at(1));
        QCOMPARE(image.pixel(m.F + g.G - 1, y), end);
    }
    // If the first two colours were equal, the checks on either side of the band boundary could
    // not tell where the second band begins.
    QVERIFY(colors.at(1) != colors.front());
}

void TestCaption::titleIsWhiteInsideTheTextBox()
{
    const auto window = makeWindow(QStringLiteral("Международный свод сигналов"));
    const CaptionGeometry g = captionGeometry(window->width(), captionMetrics(window.get()), false);
    const QImage image = renderCaption(window.get(), true);

    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Pure white is counted apart from whitish: the fill of the letters must reach exact
            // white, while blended edges only have to stay inside the text box.
            if (pixel == qRgb(255, 255, 255))
                ++white;
            if (whitish(pixel))
                QVERIFY2(g.textRect.contains(x, y),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // Guards the check in the loop, which would also pass if no title had been drawn at all.
    QVERIFY(white > 20);
}

void TestCaption::leadingBlanksAreNotDrawn()
{
    const auto blanks = makeWindow(QStringLiteral("     Флаги свода"));
    const auto plain = makeWindow(QStringLiteral("Флаги свода"));
    const auto untitled = makeWindow(QString());

    const QImage withBlanks = renderCaption(blanks.get(), true);
    // Comparing whole images also catches a title that is drawn but shifted by the blanks.
    QCOMPARE(withBlanks, renderCaption(plain.get(), true));
    // Without this, two captions that both lost their title would count as equal and pass.
    QVERIFY(withBlanks != renderCaption(untitled.get(), true));
}

void TestCaption::longTitleEndsInAnEllipsis()
{
    // A wide letter with full-height stems: 300 of them overflow the box, and the leftmost columns
    // of the text show the height of the letters.
    const auto window = makeWindow(QString(300, QChar(u'Ш')));
    const CaptionGeometry g = captionGeometry(window->width(), captionMetrics(window.get()), false);
    const QImage image = renderCaption(window.get(), true);
    const int textEnd = g.textRect.x() + g.textRect.width();

    const WhiteExtent extent = whiteExtent(image);
    QVERIFY(extent.pixels > 0);
    // Nothing runs into the 10 px before the end of the last band's box, yet
    // the title fills the text box.
    QVERIFY(extent.lastColumn < textEnd);
    // At 96 dpi the text box ends at 682, so the last whitish column has to lie between 663 and
    // 681.
    QVERIFY(extent.lastColumn > textEnd - 20);
    QVERIFY(extent.firstColumn >= g.textRect.x() && extent.firstColumn < g.textRect.x() + 3);

    // The letters stand as high as the text; the dots at the end are low.
    const int letters = whiteRowSpan(image, extent.firstColumn, extent.firstColumn + 4);
    // The range is half open and covers the last three whitish columns, so it meets the final dot
    // and not a letter.
    const int lastDot = whiteRowSpan(image, extent.lastColumn - 2, extent.lastColumn + 1);
    // The dot has to be less than half as high as the letters: 2 rows against 9 pass, as 4 < 9. A
    // letter height of 0 fails too, since lastColumn holds at least one whitish pixel.
    QVERIFY2(lastDot * 2 < letters,
             qPrintable(QStringLiteral("%1 / %2").arg(lastDot).arg(letters)));
}

void TestCaption::installedWindowIsLaidOutAroundItsClient_data()
{
    QTest::addColumn<bool>("first");
    QTest::newRow("the first window asking") << true;
    QTest::newRow("a second window asking") << false;
}

void TestCaption::installedWindowIsLaidOutAroundItsClient()
{
    QFETCH(bool, first);
    // The rows carry a flag instead of a pointer, and the window is looked up here.
    QWidget *window = first ? hooked.get() : other.get();
    const CaptionMetrics m = captionMetrics(window);
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window->isWindow());
    QCOMPARE(window->windowType(), Qt::Window);
    // The client moves below the frame and the caption, to (4, 23) at 96 dpi.
    QCOMPARE(clientOf(window)->pos(), QPoint(m.F, m.F + m.H));
    const QSize expected(clientSize.width() + 2 * m.F, clientSize.height() + 2 * m.F + m.H);
    // Equal minimum and maximum sizes pin the window to the size makeWindow gave it, so it cannot
    // be resized.
    QCOMPARE(window->size(), expected);
    QCOMPARE(window->minimumSize(), expected);
    QCOMPARE(window->maximumSize(), expected);
}

void TestCaption::secondInstallOnAWindowChangesNothing()
{
    const QSize size = hooked->size();
    const QPoint clientPos = clientOf(hooked.get())->pos();
    // findChildren searches recursively and for any QObject, so helper objects that are not
    // widgets are counted as well.
    const auto children = hooked->findChildren<QObject *>().size();

    installCaptionPainter(hooked.get());

    QCOMPARE(hooked->size(), size);
    QCOMPARE(clientOf(hooked.get())->pos(), clientPos);
    // No second painter and no second set of window-menu keys.
    QCOMPARE(hooked->findChildren<QObject *>().size(), children);
}

// Goes through the real paint event instead of renderCaption. The window is hidden and therefore
// not active, which is why the inactive colour is expected.
void TestCaption::paintEventDrawsFrameAndCaption()
{
    const CaptionMetrics m = captionMetrics(hooked.get());
    const CaptionGeometry g = captionGeometry(hooked->width(), m, !hooked->windowIcon().isNull());
    // grab() renders the widget into a pixmap without showing it on screen.
    const QImage image = hooked->grab().toImage();
    const QRgb inactive = systemColor(colorInactiveCaption).rgb();
    const QRgb face = hooked->palette().color(QPalette::Button).rgb();

    QCOMPARE(image.pixel(m.F + g.G - 1, m.F + 1), inactive);
    const QRgb left = image.pixel(m.F, m.F + m.H - 2);
    QCOMPARE(left, fillGradientColors(g.n, qRgb(0, 0, 0), inactive).front());
    // Between the copied block and the minimise button the bar keeps the end colour.
    QCOMPARE(image.pixel(g.minimizeRect.x() - 1, m.F + 1), inactive);
    // The frame's face beside the client and the line under the caption.
    QCOMPARE(image.pixel(m.F - 1, m.F + m.H + 100), face);
    QCOMPARE(image.pixel(m.F + 100, m.F + m.H - 1), face);
    // The first column of the right frame: at 96 dpi the client ends at 4 + 728 = 732, which
    // equals 736 - 4.
    QCOMPARE(image.pixel(hooked->width() - m.F, m.F + m.H + 100), face);
    // The title is in it.
    QVERIFY(whiteExtent(image.copy(g.textRect)).pixels > 0);
}

void TestCaption::activeWindowUsesTheActiveColour()
{
    hooked->show();
    hooked->activateWindow();
    // Activation arrives asynchronously from the window system; grabbing earlier could still paint
    // the inactive colour.
    QVERIFY(QTest::qWaitForWindowActive(hooked.get()));

    const CaptionMetrics m = captionMetrics(hooked.get());
    const CaptionGeometry g = captionGeometry(hooked->width(), m, !hooked->windowIcon().isNull());
    const QImage image = hooked->grab().toImage();
    QCOMPARE(image.pixel(m.F + g.G - 1, m.F + 1), systemColor(colorActiveCaption).rgb());
    hooked->hide();
}

void TestCaption::captionButtons_data()
{
    QTest::addColumn<QString>("pressOn");
    QTest::addColumn<QString>("releaseOn");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("minimized");

    // A minimised window still counts as visible in Qt, so both flags are true here; only closing
    // clears visible.
    QTest::newRow("minimise") << "minimize"
                              << "minimize" << true << true;
    QTest::newRow("maximise is switched off") << "maximize"
                                              << "maximize" << true << false;
    // Releasing the button away from where it was pressed cancels the action, so the window has to
    // stay open.
    QTest::newRow("close released elsewhere") << "close"
                                              << "caption" << true << false;
    QTest::newRow("close") << "close"
                           << "close" << false << false;
}

void TestCaption::captionButtons()
{
    QFETCH(QString, pressOn);
    QFETCH(QString, releaseOn);

    const CaptionMetrics m = captionMetrics(hooked.get());
    const CaptionGeometry g = captionGeometry(hooked->width(), m, !hooked->windowIcon().isNull());
    // Lets the data rows name a spot without knowing the geometry. value() returns (0, 0) for an
    // unknown name, so a misspelt row would silently click the frame's corner.
    const QHash<QString, QPoint> spots = {
        {QStringLiteral("minimize"), centreOf(g.minimizeRect)},
        {QStringLiteral("maximize"), centreOf(g.maximizeRect)},
        {QStringLiteral("close"), centreOf(g.closeRect)},
        {QStringLiteral("caption"), centreOf(g.textRect)},
    };

    // Also undoes the minimised state or the closing that an earlier row left on the shared
    // window.
    hooked->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(hooked.get()));
    const QSize size = hooked->size();
    QTest::mousePress(hooked.get(), Qt::LeftButton, {}, spots.value(pressOn));
    QTest::mouseRelease(hooked.get(), Qt::LeftButton, {}, spots.value(releaseOn));

    QTEST(hooked->isVisible(), "visible");
    QTEST(hooked->isMinimized(), "minimized");
    QVERIFY(!hooked->isMaximized());
    QCOMPARE(hooked->size(), size);
    hooked->hide();
}

void TestCaption::systemMenu_data()
{
    QTest::addColumn<QString>("openedBy");
    QTest::addColumn<QString>("choice"); // empty: the menu is closed without a choice
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("minimized");

    QTest::newRow("right click on the caption, close") << "right click"
                                                       << "Закрыть" << false << false;
    QTest::newRow("right click on the caption, minimise") << "right click"
                                                          << "Свернуть" << true << true;
    QTest::newRow("Alt+Space, close") << "Alt+Space"
                                      << "Закрыть" << false << false;
    QTest::newRow("right click, no choice") << "right click"
                                            << "" << true << false;
}

void TestCaption::systemMenu()
{
    QFETCH(QString, openedBy);
    QFETCH(QString, choice);

    hooked->showNormal();
    hooked->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(hooked.get()));
    const CaptionMetrics m = captionMetrics(hooked.get());
    const CaptionGeometry g = captionGeometry(hooked->width(), m, !hooked->windowIcon().isNull());

    QStringList items;
    // Starts as true so that a menu without the maximise entry fails the check below instead of
    // passing it.
    bool maximizeEnabled = true;
    // The menu runs its own event loop: the choice is made from a timer that
    // waits for it to appear.
    QTimer chooser;
    chooser.setInterval(10);
    connect(&chooser, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        // Stopped before any key is sent, so another tick cannot run this handler again and append
        // the entries twice.
        chooser.stop();
        QAction *pick = nullptr;
        for (QAction *action : menu->actions()) {
            // A separator has an empty text and appears in the list as an empty string.
            items << action->text();
            if (action->text() == QStringLiteral("Развернуть"))
                maximizeEnabled = action->isEnabled();
            if (!choice.isEmpty() && action->text() == choice)
                pick = action;
        }
        if (pick) {
            menu->setActiveAction(pick);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            // Also taken when the requested entry is not in the menu: closing it ends the menu's
            // event loop, so the test fails in the checks below instead of hanging.
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    chooser.start();
    // The call returns only after the menu has closed, so items and maximizeEnabled are filled in
    // by then.
    if (openedBy == QStringLiteral("right click"))
        QTest::mousePress(hooked.get(), Qt::RightButton, {}, centreOf(g.textRect));
    else
        QTest::keyClick(hooked.get(), Qt::Key_Space, Qt::AltModifier);
    // Needed when no menu appeared: the handler has then not stopped the timer, and the empty list
    // fails the comparison.
    chooser.stop();

    QCOMPARE(items, QStringList({QStringLiteral("Свернуть"), QStringLiteral("Развернуть"),
                                 QString(), QStringLiteral("Закрыть")}));
    QVERIFY(!maximizeEnabled);
    QTEST(hooked->isVisible(), "visible");
    QTEST(hooked->isMinimized(), "minimized");
    hooked->hide();
}

void TestCaption::altF4Closes()
{
    hooked->showNormal();
    hooked->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(hooked.get()));
    // The key goes straight to the widget, so the desktop's own Alt+F4 handling plays no part.
    QTest::keyClick(hooked.get(), Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!hooked->isVisible());
}

// The window's own actions stand above the caption's entries, with their keys,
// and choosing one triggers it.
void TestCaption::systemMenuListsTheWindowsActions()
{
    QAction find(QStringLiteral("Поиск сигнала"));
    find.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // A counter rather than a flag, so that one choice triggering the action twice would be
    // noticed.
    int triggered = 0;
    connect(&find, &QAction::triggered, this, [&] { ++triggered; });
    hooked->addAction(&find);
    hooked->showNormal();
    hooked->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(hooked.get()));

    QStringList items;
    QString shortcut;
    QTimer chooser;
    chooser.setInterval(10);
    connect(&chooser, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        chooser.stop();
        for (QAction *action : menu->actions())
            items << action->text();
        // PortableText gives "Ctrl+F" whatever the language or platform, so the text can be
        // compared literally.
        shortcut = menu->actions().first()->shortcut().toString(QKeySequence::PortableText);
        // The window's own action is expected on top, so the first entry is the one to choose.
        menu->setActiveAction(menu->actions().first());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    chooser.start();
    QTest::keyClick(hooked.get(), Qt::Key_Space, Qt::AltModifier);
    chooser.stop();
    // Taken off before the comparisons, because a failing one leaves the function at once and the
    // window is shared.
    hooked->removeAction(&find);

    // The first empty string is the separator that sets the window's own actions apart from the
    // caption's entries.
    QCOMPARE(items,
             QStringList({QStringLiteral("Поиск сигнала"), QString(), QStringLiteral("Свернуть"),
                          QStringLiteral("Развернуть"), QString(), QStringLiteral("Закрыть")}));
    QCOMPARE(shortcut, QStringLiteral("Ctrl+F"));
    QCOMPARE(triggered, 1);
    QVERIFY(hooked->isVisible());
    hooked->hide();
}

// Supplies a main() that creates the QApplication before the slots run; widgets cannot be built
// without one.
QTEST_MAIN(TestCaption)
#include "test_caption.moc"
