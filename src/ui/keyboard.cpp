// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

// Draws a ring around the focused control and lets Enter press a focused push button.
// installKeyboardAids() puts one helper on the application; it hears of focus changes and hands
// the new control to the frame, which watches that control through an event filter and moves along
// with it. Key events pass through the helper's own application-wide filter, where Enter is resent
// as Space. The frame is made for the first focused control that has a parent, so focusFrame() can
// be null even after installation.
FocusFrame::FocusFrame(QWidget *parent) : QFocusFrame(parent)
{
    setObjectName(QStringLiteral("focusFrame"));
}

void FocusFrame::follow(QWidget *control)
{
    if (target)
        target->removeEventFilter(this);
    target = control;
    // A control without a parent is a window of its own: nothing to draw on.
    if (!control || !control->parentWidget()) {
        hide();
        return;
    }
    control->installEventFilter(this);
    // The control's geometry is in its parent's coordinates, so the frame must be a sibling.
    // Changing the parent hides the frame; place() shows it again.
    if (parentWidget() != control->parentWidget())
        setParent(control->parentWidget());
    place();
}

void FocusFrame::place()
{
    if (!target || !target->isVisible()) {
        hide();
        return;
    }
    // A control of 100 by 20 at (10, 10) gets a frame of 108 by 28 at (6, 6).
    setGeometry(target->geometry().adjusted(-margin, -margin, margin, margin));
    show();
    raise();
    update();
}

bool FocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            place();
            break;
        case QEvent::ParentChange:
            follow(target);
            break;
        default:
            break;
        }
    }
    return false;
}

void FocusFrame::paintEvent(QPaintEvent *)
{
    // Only rings are painted: the control itself shows through the middle.
    QPainter painter(this);
    const auto ring = [&painter](const QRect &outer, int width, const QColor &color) {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.addRect(outer);
        path.addRect(outer.adjusted(width, width, -width, -width));
        painter.fillPath(path, color);
    };
    // The halo is 4 wide; the ink, 2 wide and 1 further in, leaves a white pixel on either side.
    ring(rect(), margin, halo);
    ring(rect().adjusted(1, 1, -1, -1), lineWidth, ink);
}

namespace {

class KeyboardAids : public QObject
{
public:
    explicit KeyboardAids(QObject *parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, &KeyboardAids::focusChanged);
    }

    // The frame is a child of the focused control's parent and is destroyed with it; this then
    // turns null and the next focus change makes a new one.
    QPointer<FocusFrame> frame;

    void focusChanged(QWidget *, QWidget *now)
    {
        // A drop-down list takes the focus while it is open; the frame stays
        // on its selector.
        if (now && now->window()->windowType() == Qt::Popup)
            return;
        if (!now || !now->parentWidget()) {
            if (frame)
                frame->follow(nullptr);
            return;
        }
        if (!frame)
            frame = new FocusFrame(now->parentWidget());
        frame->follow(now);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Both are translated: a button goes down on the press and clicks on the release.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        // A default button of a dialog takes Enter itself.
        if (!button || button->autoDefault() || button->isDefault() || !button->hasFocus())
            return false;
        QKeyEvent space(event->type(), Qt::Key_Space, key->modifiers() & ~Qt::KeypadModifier,
                        QStringLiteral(" "), key->isAutoRepeat());
        // Comes through this filter again and is let by, as its key is no longer Enter.
        QCoreApplication::sendEvent(button, &space);
        return true;
    }
};

QPointer<KeyboardAids> &aids()
{
    static QPointer<KeyboardAids> instance;
    return instance;
}

} // namespace

void installKeyboardAids()
{
    if (aids() || !qApp)
        return;
    aids() = new KeyboardAids(qApp);
    qApp->installEventFilter(aids());
    aids()->focusChanged(nullptr, QApplication::focusWidget());
}

FocusFrame *focusFrame()
{
    return aids() ? aids()->frame.data() : nullptr;
}
