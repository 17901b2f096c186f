// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clickablelabel.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget *parent) : QLabel(parent) {}

void ClickableLabel::setPressedLook(QWidget *look)
{
    if (pressedLook)
        pressedLook->removeEventFilter(this);
    pressedLook = look;
    if (look)
        look->installEventFilter(this);
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed();
    if (isHidden() && pressedLook && pressedLook->isVisible()) {
        pressedLook->grabMouse();
        lookHoldsMouse = true;
    }
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    finishPress(event->globalPosition().toPoint());
}

bool ClickableLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pressedLook && lookHoldsMouse && event->type() == QEvent::MouseButtonRelease) {
        lookHoldsMouse = false;
        pressedLook->releaseMouse();
        finishPress(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    }
    return QLabel::eventFilter(watched, event);
}

void ClickableLabel::finishPress(QPoint globalPosition)
{
    const bool inside = rect().contains(mapFromGlobal(globalPosition));
    emit released();
    if (inside)
        emit clicked();
}
