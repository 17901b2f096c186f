// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures.h"

#include "core/flagcatalogue.h"
#include "core/preparedimage.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

#include <cmath>

// Turns SVG drawings into pixmaps, cursors and icons with the device pixels a screen needs. At a
// ratio of exactly 1 or 2 the window pictures come ready-made from the resources; otherwise, or
// when the stored one does not fit, they are rendered here. Device sizes are rounded up, so 91
// logical pixels at 1.25 become 114, and a ratio of zero or less counts as 1. The ratio is set on
// the image only after rendering, because the renderer is given its target in device pixels. The
// main background is painted from a gradient instead.
QPixmap renderPicture(const QString &svgPath, QSize size, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svgPath);
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    }
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(image);
}

QPixmap mirrored(const QPixmap &picture)
{
    QImage image = picture.toImage().mirrored(true, false);
    // Carried over so that the turned picture keeps its logical size.
    image.setDevicePixelRatio(picture.devicePixelRatio());
    return QPixmap::fromImage(image);
}

qreal screenPixelRatio()
{
    // qGuiApp is only a cast of the application object, so its type is checked first; with a plain
    // QCoreApplication, or none, the ratio is 1.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? qGuiApp->devicePixelRatio()
               : 1.0;
}

namespace {

QCursor cursorFrom(const PreparedPicture &picture)
{
    // The hot spot is the middle of the 32 by 32 pictures that both callers pass.
    return QCursor(preparedPicture(picture, screenPixelRatio()), 16, 16);
}

} // namespace

QString preparedPath(const PreparedPicture &picture, int devicePixelRatio)
{
    return QStringLiteral(":/prepared/%1@%2x.kpic").arg(picture.name).arg(devicePixelRatio);
}

QPixmap drawnPicture(const PreparedPicture &picture, qreal devicePixelRatio)
{
    QPixmap drawn = renderPicture(picture.master, picture.drawn, devicePixelRatio);
    if (picture.shown == picture.drawn)
        return drawn;
    // The master is drawn whole and then cropped, since drawing it at the shown size would shrink
    // it instead. copy() counts device pixels, hence the multiplication, and the ratio is read
    // back from the drawn picture because renderPicture() may have replaced it with 1.
    const qreal ratio = drawn.devicePixelRatio();
    QPixmap shown = drawn.copy(0, 0, int(std::ceil(picture.shown.width() * ratio)),
                               int(std::ceil(picture.shown.height() * ratio)));
    shown.setDevicePixelRatio(ratio);
    return shown;
}

QImage preparedImage(const PreparedPicture &picture, int devicePixelRatio)
{
    // The resource is stored uncompressed and lives as long as the program, so
    // the image can stand on its bytes.
    const QResource resource(preparedPath(picture, devicePixelRatio));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    QImage image = preparedImageFrom(
        QByteArrayView(reinterpret_cast<const char *>(resource.data()), resource.size()));
    // Refuses a stored picture whose size differs from the one listed, and a null image as well:
    // the ship, 91 by 71, must be 182 by 142 at ratio 2.
    if (image.size() != picture.shown * devicePixelRatio)
        return {};
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

namespace {

// The ratio the build prepared pictures for that `devicePixelRatio` is, or 0.
int preparedRatio(qreal devicePixelRatio)
{
    // The match is exact, so 1.25 or 1.5 gives 0 and the picture is drawn from its master rather
    // than scaled.
    for (const int ratio : {1, 2}) {
        if (devicePixelRatio == ratio)
            return ratio;
    }
    return 0;
}

} // namespace

QPixmap preparedPicture(const PreparedPicture &picture, qreal devicePixelRatio)
{
    if (const int ratio = preparedRatio(devicePixelRatio)) {
        QImage image = preparedImage(picture, ratio);
        if (!image.isNull())
            return QPixmap::fromImage(std::move(image));
    }
    return drawnPicture(picture, devicePixelRatio);
}

QBrush backgroundBrush()
{
    // The master's wash, from white at the top left through a pale blue to a
    // medium blue at the bottom right, along the diagonal of its box: the
    // gradient runs from corner to corner of the unit square, stretched to
    // the box, as the master's bounding-box units mean.
    QLinearGradient wash(0, 0, 1, 1);
    wash.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    wash.setColorAt(0.45, QColor(0xD6, 0xE2, 0xF2));
    wash.setColorAt(1, QColor(0x4F, 0x7F, 0xC0));
    QBrush brush(wash);
    brush.setTransform(QTransform::fromScale(windowPictures::backgroundSize.width(),
                                             windowPictures::backgroundSize.height()));
    return brush;
}

QImage backgroundPatch(const QRect &area, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage patch(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)),
                 QImage::Format_RGB32);
    // Set before painting, so the painter below works in logical pixels.
    patch.setDevicePixelRatio(ratio);
    QPainter painter(&patch);
    // Shifts client coordinates so that the area's corner falls on the patch's origin. The wash
    // stays anchored to the client's corner: a patch taken at (100, 50) continues the gradient
    // there instead of starting again from white.
    painter.translate(-area.topLeft());
    painter.fillRect(area, backgroundBrush());
    return patch;
}

QIcon lifebuoyIcon()
{
    QIcon icon;
    for (const PreparedPicture *picture :
         {&windowPictures::lifebuoy16Picture, &windowPictures::lifebuoy32Picture})
        icon.addPixmap(preparedPicture(*picture, screenPixelRatio()));
    return icon;
}

QCursor lifebuoyCursor()
{
    return cursorFrom(windowPictures::lifebuoy32Picture);
}

QCursor envelopeCursor()
{
    return cursorFrom(windowPictures::envelope32Picture);
}

QPixmap renderFlag(int index, qreal devicePixelRatio)
{
    // Flags have no prepared picture, so each call renders the SVG anew.
    const FlagEntry &entry = flagEntry(index);
    return renderPicture(entry.picture, entry.pictureSize, devicePixelRatio);
}
