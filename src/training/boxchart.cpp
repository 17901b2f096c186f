// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/boxchart.h"

#include <QPainter>

namespace {

// Draws a row of bars, one for cards not yet asked and one for each box, with the count above each
// bar and a short label below. setCounts() stores the numbers, builds one text from them for both
// the accessible description and the tooltip, and requests a repaint. paintEvent() takes its
// counts from those stored fields, so the bars and the text agree.
constexpr int barWidth = 26;
constexpr int barGap = 6;
constexpr int chartHeight = 64;
constexpr int barCount = training::boxCount + 1; // never asked, then boxes 1-5

// Grey for cards never asked, then from red (box 1) to green (box 5).
QColor barColour(int bar)
{
    if (bar == 0)
        return QColor(150, 150, 150);
    // The hue moves in equal steps: with five boxes the divisor is 4, so boxes 1 to 5 get hues 0,
    // 30, 60, 90 and 120.
    return QColor::fromHsv(int(120.0 * (bar - 1) / (barCount - 2)), 200, 210);
}

} // namespace

BoxChart::BoxChart(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

void BoxChart::setCounts(int freshCards, const std::array<int, training::boxCount> &boxCards)
{
    fresh = freshCards;
    boxes = boxCards;
    QStringList parts{QStringLiteral("не начаты: %1").arg(fresh)};
    for (int b = 0; b < training::boxCount; ++b)
        parts.append(QStringLiteral("ящик %1: %2").arg(b + 1).arg(boxes[std::size_t(b)]));
    setAccessibleDescription(parts.join(QStringLiteral(", ")));
    setToolTip(accessibleDescription());
    update();
}

QSize BoxChart::sizeHint() const
{
    // Six bars of 26 and five gaps of 6 give a width of 186.
    return QSize(barCount * barWidth + (barCount - 1) * barGap, chartHeight);
}

void BoxChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    painter.setFont(small);
    const int textHeight = painter.fontMetrics().height();
    const int barsTop = textHeight;
    // One text row is kept free at the top for the number over a full-height bar, and one at the
    // bottom for the labels.
    const int barsBottom = height() - textHeight;
    int total = fresh;
    for (int count : boxes)
        total += count;

    for (int bar = 0; bar < barCount; ++bar) {
        const int count = bar == 0 ? fresh : boxes[std::size_t(bar - 1)];
        const int x = bar * (barWidth + barGap);
        const int full = barsBottom - barsTop;
        // Integer division would hide a small count: 1 card of 100 on 36 pixels gives 0, so a
        // count above zero gets at least one pixel. An empty deck skips the division by zero.
        const int h = total > 0 ? qMax(count > 0 ? 1 : 0, full * count / total) : 0;
        painter.fillRect(QRect(x, barsBottom - h, barWidth, h), barColour(bar));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawLine(x, barsBottom, x + barWidth - 1, barsBottom);
        // The text box reaches half a gap past the bar on both sides, so wider numbers get room
        // and neighbouring boxes still do not overlap.
        painter.drawText(
            QRect(x - barGap / 2, barsBottom - h - textHeight, barWidth + barGap, textHeight),
            Qt::AlignHCenter | Qt::AlignBottom, QString::number(count));
        const QString label = bar == 0 ? QStringLiteral("нов.") : QString::number(bar);
        painter.drawText(QRect(x - barGap / 2, barsBottom, barWidth + barGap, textHeight),
                         Qt::AlignHCenter | Qt::AlignTop, label);
    }
}
