// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/timingstrip.h"

#include "core/morse.h"
#include "core/morsekeyer.h"

#include <QPainter>

#include <limits>

namespace timingstrip {

// Parity of the index tells holds from releases, so the list has to begin with a hold; one leading
// release would turn every hold into a gap. Lengths are divided by the dot of the chosen speed:
// with a dot of 60 ms, a hold of 180 ms becomes 3 dots. An empty list gives no bars.
QList<Bar> barsOf(const QList<double> &lengthsMs, int wpm)
{
    using namespace morsekeyer;
    const double dot = morse::dotMs(wpm);
    const double dash = morse::dashDots;
    QList<Bar> bars;
    for (qsizetype i = 0; i < lengthsMs.size(); ++i) {
        const double dots = lengthsMs[i] / dot;
        if (i % 2 == 0) {
            // The same reading as the keyer's: the nearer of dot and dash.
            if (dots < dashFromDots)
                bars.append({Kind::Dot, dots, 1, 1 - tolerance, 1 + tolerance,
                             dots < 1 - tolerance || dots > 1 + tolerance});
            else
                bars.append({Kind::Dash, dots, dash, dash * (1 - tolerance), dash * (1 + tolerance),
                             dots < dash * (1 - tolerance) || dots > dash * (1 + tolerance)});
            continue;
        }
        // The gap kinds meet without a hole between them: a gap of exactly characterGapFromDots is
        // already a character gap, and one of exactly wordGapFromDots a word gap. A gap that grows
        // too long for its kind is read as the next one, so only an element gap can be outside, by
        // being too short.
        if (dots < characterGapFromDots)
            bars.append({Kind::ElementGap, dots, morse::elementGapDots, shortestGapDots,
                         characterGapFromDots, dots < shortestGapDots});
        else if (dots < wordGapFromDots)
            bars.append({Kind::CharacterGap, dots, morse::characterGapDots, characterGapFromDots,
                         wordGapFromDots, false});
        else
            bars.append({Kind::WordGap, dots, morse::wordGapDots, wordGapFromDots,
                         std::numeric_limits<double>::infinity(), false});
    }
    return bars;
}

} // namespace timingstrip

namespace {

constexpr int columnWidth = 44;
constexpr int captionHeight = 24;
const QColor bandColor(0xc8, 0xe6, 0xc9);
const QColor heldColor(0x15, 0x65, 0xc0);
const QColor gapColor(0x9e, 0x9e, 0x9e);
const QColor outsideColor(0xc6, 0x28, 0x28);

QString captionOf(timingstrip::Kind kind)
{
    switch (kind) {
    case timingstrip::Kind::Dot:
        return QStringLiteral("·");
    case timingstrip::Kind::Dash:
        return QStringLiteral("—");
    case timingstrip::Kind::ElementGap:
        return {};
    case timingstrip::Kind::CharacterGap:
        return QStringLiteral("|");
    case timingstrip::Kind::WordGap:
        return QStringLiteral("/");
    }
    return {};
}

} // namespace

TimingStrip::TimingStrip(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Длительности переданных элементов"));
    setMinimumHeight(stripHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TimingStrip::sizeHint() const
{
    return {columnWidth * 12, stripHeight};
}

// The painted bars say nothing to a screen reader, so the counts go into the accessible
// description; an empty list clears it.
void TimingStrip::setBars(const QList<timingstrip::Bar> &bars)
{
    shown = bars;
    int outside = 0;
    for (const timingstrip::Bar &bar : bars)
        outside += bar.outside ? 1 : 0;
    setAccessibleDescription(
        bars.isEmpty()
            ? QString()
            : QStringLiteral("Элементов: %1, вне допуска: %2").arg(bars.size()).arg(outside));
    update();
}

// Each column is painted back to front: band, bar, ideal line, caption. The line comes after the
// bar so that a long hold does not cover it.
void TimingStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().mid().color());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (shown.isEmpty())
        return;
    // Columns shrink when the elements would not fit the width.
    const int column = std::max(
        6, std::min(columnWidth, (width() - 4) / int(std::max<qsizetype>(1, shown.size()))));
    const int top = 4;
    const int bottom = height() - captionHeight;
    const double perDot = (bottom - top) / scaleDots;
    const auto yOf = [&](double dots) {
        // The cut to scaleDots comes before the conversion to int, since the upper bound of a word
        // gap is infinite and has no int value. At a height of 120, bottom is 96 and a dot takes
        // 18.4 pixels, so 3 dots end at 96 - 55 = 41.
        return bottom - int(std::min(dots, scaleDots) * perDot + 0.5);
    };
    QFont captionFont = font();
    captionFont.setPointSizeF(captionFont.pointSizeF() * 1.4);
    captionFont.setBold(true);
    painter.setFont(captionFont);
    int x = 2;
    for (const timingstrip::Bar &bar : std::as_const(shown)) {
        // At the full column of 44 the band is 42 wide, a hold 28 and a gap 14. At the narrowest
        // column, 6, these are 4, 2 and 1, so each bar can still be seen.
        const int band = column - 2;
        const int high = yOf(bar.highDots);
        painter.fillRect(x + 1, high, band, yOf(bar.lowDots) - high, bandColor);
        const int thick = bar.held() ? band * 2 / 3 : band / 3;
        const int y = yOf(bar.dots);
        painter.fillRect(x + 1 + (band - thick) / 2, y, thick, bottom - y,
                         bar.outside  ? outsideColor
                         : bar.held() ? heldColor
                                      : gapColor);
        painter.setPen(QPen(palette().text().color(), 2));
        painter.drawLine(x + 1, yOf(bar.idealDots), x + band, yOf(bar.idealDots));
        painter.setPen(bar.outside ? outsideColor : palette().text().color());
        painter.drawText(QRect(x, bottom, column, captionHeight), Qt::AlignCenter,
                         captionOf(bar.kind));
        x += column;
    }
}
