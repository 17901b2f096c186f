// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/captiongeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Works out the metrics, rectangles, band colours and title text of a caption bar, keeping no
// state between calls. The dpi gives the metrics, and captionGeometry lays out every part from
// these and the window width. Its band count n is a fitting argument for fillGradientColors, which
// returns one colour a band. The classic sizes and the default button cells scale with the dpi;
// the margins, gaps and least band width stay in plain pixels.
constexpr qreal baseDpi = 96.0;
constexpr int classicFrame = 4;
constexpr int classicButton = 18;
constexpr int classicButtonHeight = 18;
constexpr int classicCaption = 19;

// The three button cells are wider than the buttons drawn in them, so the
// gradient runs on 6 pixels into the cells.
constexpr int gradientIntoButtons = 6;
constexpr int minimumBandWidth = 8;
constexpr int textRightMargin = 10;
constexpr int textLeftPadding = 2;
// The copied block stops short of the last band's possible overhang.
constexpr int copyShortening = 8;
constexpr int titleLimit = 254;
// The buttons are 4 pixels smaller than their cells; 2 pixels keep the close
// button off the frame and apart from the maximise button.
constexpr int buttonInset = 4;
constexpr int buttonGap = 2;

// Only exact halves go to the even neighbour: 126.5 gives 126, 127.5 gives 128.
int roundHalfToEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return int(below) + 1;
    if (fraction < 0.5)
        return int(below);
    return std::fmod(below, 2.0) == 0.0 ? int(below) : int(below) + 1;
}

} // namespace

CaptionMetrics captionMetricsForDpi(qreal logicalDpi)
{
    // A dpi of 0 or less counts as 96. At 144 dpi the scale is 1.5 and the metrics are 6, 27, 27
    // and 29 (from 28.5).
    const qreal scale = logicalDpi > 0 ? logicalDpi / baseDpi : 1.0;
    return {qRound(classicFrame * scale), qRound(classicButton * scale),
            qRound(classicButtonHeight * scale), qRound(classicCaption * scale)};
}

CaptionMetrics captionMetricsForScreen(const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return captionMetricsForDpi(screen ? screen->logicalDotsPerInch() : baseDpi);
}

std::vector<QRgb> fillGradientColors(int n, QRgb start, QRgb end)
{
    std::vector<QRgb> colors;
    if (n <= 0)
        return colors;
    colors.reserve(std::size_t(n));
    const std::array<int, 3> from = {qRed(start), qGreen(start), qBlue(start)};
    const std::array<int, 3> to = {qRed(end), qGreen(end), qBlue(end)};
    std::array<double, 3> increment{};
    std::array<double, 3> running{};
    for (std::size_t c = 0; c < 3; ++c) {
        // Dividing by n, not n - 1, makes the last band reach the end colour: 0 to 255 in 4 bands
        // gives 64, 128, 191, 255.
        increment[c] = double(to[c] - from[c]) / n;
        running[c] = from[c];
    }
    for (int i = 0; i < n; ++i) {
        std::array<int, 3> band{};
        for (std::size_t c = 0; c < 3; ++c) {
            running[c] += increment[c];
            // The running sum stays unrounded, so rounding errors do not add up; the clamp catches
            // a sum drifting just past 0 or 255.
            band[c] = roundHalfToEven(std::clamp(running[c], 0.0, 255.0));
        }
        colors.push_back(qRgb(band[0], band[1], band[2]));
    }
    return colors;
}

CaptionGeometry captionGeometry(int windowWidth, const CaptionMetrics &m, bool hasIcon)
{
    CaptionGeometry g;
    // At 96 dpi a window 405 wide gives G = 405 - 8 - 54 + 6 = 349, n = 43 and bw = 8.
    g.G = windowWidth - 2 * m.F - 3 * m.B + gradientIntoButtons;
    g.n = std::max(0, g.G / minimumBandWidth);
    g.bw = g.n > 0 ? g.G / g.n : 0;

    const int top = m.F;
    const int bandHeight = m.H - 1;
    int left = m.F;
    int right = m.F + g.bw;
    for (int i = 0; i < g.n; ++i) {
        g.bands.append(QRect(left, top, right - left, bandHeight));
        left += g.bw;
        right += g.bw;
        // The last band takes the remainder of the division: for G = 349 it runs from 340 to 353,
        // 13 pixels instead of 8. A single band needs no such step, as bw is then G itself.
        if (i == g.n - 2)
            right = m.F + g.G;
    }

    g.iconRect = QRect(m.F + 1, m.F + 1, m.B - 2, m.Bh - 2);
    const int textLeft = (hasIcon ? m.F + m.B + 2 : m.F) + textLeftPadding;
    // The loop has moved right one bw beyond the gradient's end, so for G = 349 the text ends at
    // 353 + 8 - 10 = 351.
    const int textRight = right - textRightMargin;
    g.textRect = QRect(textLeft, top, std::max(0, textRight - textLeft), bandHeight);
    g.copyRect = QRect(m.F, m.F, std::max(0, g.G + g.bw - copyShortening), bandHeight);

    const QSize button(m.B - buttonInset, m.Bh - buttonInset);
    const int buttonTop = m.F + (bandHeight - button.height()) / 2;
    const int closeLeft = windowWidth - m.F - buttonGap - button.width();
    const int maximizeLeft = closeLeft - buttonGap - button.width();
    g.closeRect = QRect(QPoint(closeLeft, buttonTop), button);
    g.maximizeRect = QRect(QPoint(maximizeLeft, buttonTop), button);
    // No gap is left here, so minimise and maximise touch: at width 405 the buttons start at 355,
    // 369 and 385.
    g.minimizeRect = QRect(QPoint(maximizeLeft - button.width(), buttonTop), button);
    return g;
}

QString captionTitle(const QString &windowTitle)
{
    // The cut comes before the trimming, so leading blanks use up part of the 254 characters.
    const QString title = windowTitle.left(titleLimit);
    qsizetype first = 0;
    while (first < title.size() && title.at(first).isSpace())
        ++first;
    return title.mid(first);
}
