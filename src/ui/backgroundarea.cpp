// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/backgroundarea.h"

#include "ui/pictures.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <utility>

BackgroundArea::BackgroundArea(QWidget *parent) : QWidget(parent)
{
    // Qt no longer erases the background first, so paintEvent() must cover every exposed pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPixmap corner(1, 1);
    corner.fill(backgroundPatch(QRect(0, 0, 1, 1), 1).pixelColor(0, 0));
    QPalette own = palette();
    own.setBrush(QPalette::Window, QBrush(corner));
    setPalette(own);
}

// A later call replaces the earlier handler; an empty one turns the reports off.
void BackgroundArea::whenPainted(std::function<void(const QRegion &)> handler)
{
    paintedHandler = std::move(handler);
}

void BackgroundArea::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends the painter before the handler runs, so none is still active on
        // this widget then.
        QPainter painter(this);
        const QBrush wash = backgroundBrush();
        for (const QRect &rect : event->region())
            painter.fillRect(rect, wash);
    }
    painted = event->region();
    if (paintedHandler)
        paintedHandler(painted);
}
