// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures.h"

#include "core/flagcatalogue.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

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
    image.setDevicePixelRatio(picture.devicePixelRatio());
    return QPixmap::fromImage(image);
}

qreal screenPixelRatio()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? qGuiApp->devicePixelRatio()
               : 1.0;
}

namespace {

QCursor cursorFrom(const QString &svgPath)
{
    const QPixmap picture = renderPicture(svgPath, QSize(32, 32), screenPixelRatio());
    return QCursor(picture, 16, 16);
}

} // namespace

QPixmap windowBackground(qreal devicePixelRatio)
{
    return renderPicture(windowPictures::background, windowPictures::backgroundSize,
                         devicePixelRatio);
}

QIcon lifebuoyIcon()
{
    QIcon icon;
    for (int side : {16, 32})
        icon.addPixmap(
            renderPicture(windowPictures::lifebuoy, QSize(side, side), screenPixelRatio()));
    return icon;
}

QCursor lifebuoyCursor()
{
    return cursorFrom(windowPictures::lifebuoy);
}

QCursor envelopeCursor()
{
    return cursorFrom(windowPictures::envelope);
}

QPixmap renderFlag(int index, qreal devicePixelRatio)
{
    const FlagEntry &entry = flagEntry(index);
    return renderPicture(entry.picture, entry.pictureSize, devicePixelRatio);
}
