// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/captionbuttons.h"

#include <QPainter>
#include <QPalette>
#include <QRect>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace {

// Paints a caption button in two layers: drawCaptionButton draws the bevelled face from the
// palette, and drawGlyph lays the sign over it. The sign's measures are mostly fractions of the
// rectangle, so it grows with the button, while its thin edges stay one unit wide. Nothing is kept
// between calls: the pressed and enabled states come in as arguments. The painter's pen and brush
// may be left changed, so a caller sets its own before drawing on.
void drawGlyph(QPainter &painter, const QRectF &r, Glyph glyph, const QColor &color)
{
    // A seventh of the height, but at least 1: a height of 18 gives 3 and a height of 10 gives 1.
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
        // The top edge has the full stroke, like a window's title bar; the other three edges are
        // one unit wide.
        painter.fillRect(QRectF(box.left(), box.top(), box.width(), stroke), color);
        painter.fillRect(QRectF(box.left(), box.bottom() - 1, box.width(), 1), color);
        painter.fillRect(QRectF(box.left(), box.top(), 1, box.height()), color);
        painter.fillRect(QRectF(box.right() - 1, box.top(), 1, box.height()), color);
        break;
    }
    case Glyph::Close: {
        QPen pen(color, stroke);
        // Flat ends stop the strokes at the corners of the cross; the default square caps would
        // run half a stroke past them.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF cross(r.left() + r.width() * 0.29, r.top() + r.height() * 0.25,
                           r.width() * 0.43, r.height() * 0.43);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
        // Switched off again because the same painter goes on to draw straight edges, which would
        // blur.
        painter.setRenderHint(QPainter::Antialiasing, false);
        break;
    }
    case Glyph::Find: {
        QPen pen(color, stroke);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF lens(r.left() + r.width() * 0.22, r.top() + r.height() * 0.16,
                          r.width() * 0.40, r.height() * 0.40);
        painter.drawEllipse(lens);
        pen.setWidthF(stroke * 1.5);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        // The handle starts 0.12 of the lens in from its corner, close to the ring, which passes
        // about 0.15 in on the diagonal.
        painter.drawLine(
            QPointF(lens.right() - lens.width() * 0.12, lens.bottom() - lens.height() * 0.12),
            QPointF(r.left() + r.width() * 0.80, r.top() + r.height() * 0.76));
        painter.setRenderHint(QPainter::Antialiasing, false);
        break;
    }
    case Glyph::Train: {
        // The staff, and a flag of two colours in the glyph's colour and the face's.
        const qreal staffLeft = std::round(r.left() + r.width() * 0.27);
        painter.fillRect(QRectF(staffLeft, r.top() + r.height() * 0.14, stroke, r.height() * 0.64),
                         color);
        const QRectF flag(staffLeft + stroke, r.top() + r.height() * 0.14, r.width() * 0.46,
                          r.height() * 0.34);
        painter.fillRect(QRectF(flag.left(), flag.top(), flag.width(), 1), color);
        painter.fillRect(QRectF(flag.left(), flag.bottom() - 1, flag.width(), 1), color);
        painter.fillRect(QRectF(flag.right() - 1, flag.top(), 1, flag.height()), color);
        // Fills the half next to the staff; the other half keeps the button's face inside the thin
        // outline.
        painter.fillRect(QRectF(flag.left(), flag.top(), flag.width() / 2, flag.height()), color);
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
    // The sign moves one unit right and down with the pressed face.
    const QRectF glyphRect = QRectF(rect).translated(sunken ? 1 : 0, sunken ? 1 : 0);
    if (enabled) {
        drawGlyph(painter, glyphRect, glyph, palette.color(QPalette::ButtonText));
    } else {
        // Greyed the classic way: a light copy one pixel down-right under a dark one.
        drawGlyph(painter, glyphRect.translated(1, 1), glyph, palette.color(QPalette::Light));
        // Drawn last, so that the dark copy covers the light one where they overlap.
        drawGlyph(painter, glyphRect, glyph, palette.color(QPalette::Dark));
    }
}
