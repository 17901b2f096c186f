// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/captionbuttons.h"

#include <QPainter>
#include <QPalette>
#include <QRect>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace {

void drawGlyph(QPainter &painter, const QRectF &r, Glyph glyph, const QColor &color)
{
    const qreal stroke = std::max<qreal>(1.0, std::round(r.height() / 7.0));
    switch (glyph) {
    case Glyph::Minimize:
        painter.fillRect(QRectF(r.left() + r.width() * 0.29, r.top() + r.height() * 0.64,
                                r.width() * 0.43, stroke),
                         color);
        break;
    case Glyph::Maximize: {
        const QRectF box(r.left() + r.width() * 0.21, r.top() + r.height() * 0.14, r.width() * 0.57,
                         r.height() * 0.57);
        painter.fillRect(QRectF(box.left(), box.top(), box.width(), stroke), color);
        painter.fillRect(QRectF(box.left(), box.bottom() - 1, box.width(), 1), color);
        painter.fillRect(QRectF(box.left(), box.top(), 1, box.height()), color);
        painter.fillRect(QRectF(box.right() - 1, box.top(), 1, box.height()), color);
        break;
    }
    case Glyph::Close: {
        QPen pen(color, stroke);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF cross(r.left() + r.width() * 0.29, r.top() + r.height() * 0.25,
                           r.width() * 0.43, r.height() * 0.43);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
        painter.setRenderHint(QPainter::Antialiasing, false);
        break;
    }
    }
}

} // namespace

void drawCaptionButton(QPainter &painter, const QRect &rect, Glyph glyph, bool enabled, bool sunken,
                       const QPalette &palette)
{
    const QBrush face = palette.brush(QPalette::Button);
    qDrawWinButton(&painter, rect, palette, sunken, &face);
    const QRectF glyphRect = QRectF(rect).translated(sunken ? 1 : 0, sunken ? 1 : 0);
    if (enabled) {
        drawGlyph(painter, glyphRect, glyph, palette.color(QPalette::ButtonText));
    } else {
        // Greyed the classic way: a light copy one pixel down-right under a dark one.
        drawGlyph(painter, glyphRect.translated(1, 1), glyph, palette.color(QPalette::Light));
        drawGlyph(painter, glyphRect, glyph, palette.color(QPalette::Dark));
    }
}
