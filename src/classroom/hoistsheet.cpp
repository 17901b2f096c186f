// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/hoistsheet.h"

#include <QPainter>

namespace classroom {

namespace {

// Prints a list of hoists on a single page: the spelt text stands in a bold 36-point strip at the
// top, and the picture is centred across the width below it. The picture is sized through the
// height in its options, so fitting the width may take a second layout.
constexpr double headHeight = 36; // points
constexpr double headPoints = 20;

} // namespace

HoistSheet::HoistSheet(const QList<spelling::Hoist> &hoists, const hoistpicture::Options &options)
    : hoists(hoists), options(options)
{
}

QString HoistSheet::title() const
{
    return spelling::textOf(hoists);
}

void HoistSheet::paintPage(QPainter &painter, int, const QSizeF &area) const
{
    painter.setPen(Qt::black);
    drawFitted(painter, QRectF(0, 0, area.width(), headHeight), title(),
               Qt::AlignHCenter | Qt::AlignTop, headPoints, headPoints / 2, true);
    // Laid out at the page's height, then shrunk to its width where it is
    // wider.
    const QSizeF room(area.width(), area.height() - headHeight);
    hoistpicture::Options o = options;
    o.height = int(room.height());
    hoistpicture::Layout layout = hoistpicture::layOut(hoists, o);
    if (layout.size.width() > room.width()) {
        // Height shrinks by the ratio the width needs: with room 500 by 700 and a layout 1000
        // wide, the second layout gets 700 * 500 / 1000 = 350.
        o.height = int(room.height() * room.width() / layout.size.width());
        layout = hoistpicture::layOut(hoists, o);
    }
    painter.save();
    painter.translate((room.width() - layout.size.width()) / 2, headHeight);
    hoistpicture::paint(painter, layout);
    painter.restore();
}

} // namespace classroom
