// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPointer>

// A picture or a heading that takes the mouse: any button pressed on it emits
// `pressed`; the release of that press comes back to it wherever the pointer
// is then (the press holds the mouse) and emits `released` and, when the
// pointer is still over the label, `clicked`.
//
// A label whose press handler hides it and shows a pressed look in its place
// names that look with setPressedLook: Qt ends a press on a widget that is
// hidden, so the look holds the mouse from then until the release, which still
// counts as this label's.
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget *parent = nullptr);

    void setPressedLook(QWidget *look);

signals:
    void pressed();
    void released();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finishPress(QPoint globalPosition);

    QPointer<QWidget> pressedLook;
    bool lookHoldsMouse = false;
};
