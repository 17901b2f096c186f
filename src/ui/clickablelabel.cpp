// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clickablelabel.h"

#include "ui/accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>

// Mouse and key events on a label become pressed, released and clicked here: beginPress opens a
// press, and finishPress or finishKeyPress closes it. If a pressed handler hides the label,
// beginPress grabs the input for the look widget and eventFilter closes the press from the look's
// events. heldKey and the two lookHolds flags carry the state from one half to the other.
bool isPressKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Select;
}

ClickableLabel::ClickableLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    installAccessibleInterfaces();
    setFocusPolicy(Qt::StrongFocus);
}

void ClickableLabel::setPressedLook(QWidget *look)
{
    if (pressedLook)
        pressedLook->removeEventFilter(this);
    pressedLook = look;
    if (look)
        look->installEventFilter(this);
}

void ClickableLabel::pressAndRelease()
{
    emit pressed();
    finishPress(true);
}

void ClickableLabel::beginPress(bool byKey)
{
    emit pressed();
    // Whether the label gets hidden is known only once the handlers of pressed have run. A label
    // still shown gets its release from Qt, and only a visible widget can grab input.
    if (!isHidden() || !pressedLook || !pressedLook->isVisible())
        return;
    if (byKey) {
        pressedLook->grabKeyboard();
        lookHoldsKeys = true;
    } else {
        pressedLook->grabMouse();
        lookHoldsMouse = true;
    }
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    beginPress(false);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    finishPress(rect().contains(event->position().toPoint()));
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    if (!isPressKey(event->key()) || event->modifiers() & ~Qt::KeypadModifier) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || heldKey != 0)
        return;
    // Set before beginPress: if a pressed handler moves the focus away, focusOutEvent must already
    // see the key to end the press.
    heldKey = event->key();
    beginPress(true);
}

void ClickableLabel::keyReleaseEvent(QKeyEvent *event)
{
    // A key event can carry the code 0, which would match an idle heldKey, hence the second test.
    if (event->key() != heldKey || heldKey == 0) {
        QLabel::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        finishKeyPress();
}

void ClickableLabel::focusOutEvent(QFocusEvent *event)
{
    // A key press whose handler hid us for the pressed look still waits for
    // its release; any other loss of focus ends it without a click.
    if (heldKey != 0 && !(pressedLook && isHidden())) {
        heldKey = 0;
        emit released();
    }
    QLabel::focusOutEvent(event);
}

void ClickableLabel::finishKeyPress()
{
    heldKey = 0;
    if (lookHoldsKeys) {
        lookHoldsKeys = false;
        pressedLook->releaseKeyboard();
    }
    // The press hid us and Qt passed the focus on; it comes back with the release.
    const bool giveFocusBack = !hasFocus();
    // A handler may show the label again here, so the focus is checked before it and given back
    // after it.
    emit released();
    if (giveFocusBack && isVisible())
        setFocus(Qt::OtherFocusReason);
    emit clicked();
}

bool ClickableLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pressedLook && lookHoldsMouse && event->type() == QEvent::MouseButtonRelease) {
        lookHoldsMouse = false;
        pressedLook->releaseMouse();
        // The event's own position is in the look's coordinates; the global one can be mapped to
        // the label's.
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        finishPress(rect().contains(mapFromGlobal(global)));
        return true;
    }
    if (watched == pressedLook && lookHoldsKeys &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (event->type() == QEvent::KeyRelease && key->key() == heldKey && !key->isAutoRepeat())
            finishKeyPress();
        // Other keys and repeats are swallowed too while the look holds the keyboard.
        return true;
    }
    return QLabel::eventFilter(watched, event);
}

void ClickableLabel::finishPress(bool inside)
{
    emit released();
    if (inside)
        emit clicked();
}
