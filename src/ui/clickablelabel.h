// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include <QLabel>
#include <QPointer>

// A picture or a heading that takes the mouse and the keyboard: any button
// pressed on it emits `pressed`; the release of that press comes back to it
// wherever the pointer is then (the press holds the mouse) and emits
// `released` and, when the pointer is still over the label, `clicked`. Space
// or Enter, while it has the focus, does the same: pressing the key is the
// press, letting it go the release and the click. Screen readers see it as a
// button whose press action is one whole click.
//
// A label whose press handler hides it and shows a pressed look in its place
// names that look with setPressedLook: Qt ends a press on a widget that is
// hidden, so the look holds the mouse (or the keyboard) from then until the
// release, which still counts as this label's.
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget *parent = nullptr);

    void setPressedLook(QWidget *look);

    // A press and its release at once, as an assistive tool asks for it.
    void pressAndRelease();

signals:
    void pressed();
    void released();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void beginPress(bool byKey);
    void finishPress(bool inside);
    void finishKeyPress();

    QPointer<QWidget> pressedLook;
    bool lookHoldsMouse = false;
    bool lookHoldsKeys = false;
    int heldKey = 0; // the key of a press by keyboard until its release, else 0
};

// Space, Enter and the keypad's Enter press a control that acts on a click.
bool isPressKey(int key);
