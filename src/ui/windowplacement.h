// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// Where a window of its own (the finder, the trainer) stands on the screen:
// it opens where the user left it, at the size it had, or at its first size
// when it was never moved; either way wholly on the screen it opens on, its
// frame included. The place is kept in the user's settings under the
// window's name when the window is hidden or closed.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    // Looks after `window` from now on; the placement belongs to the window.
    static WindowPlacement *keep(QWidget *window, const QString &name, QSize firstSize);

    // `wanted` (a window's own area) moved and shrunk into `screen` so that the
    // window and a frame of `frame` margins round it fit whole.
    static QRect fitted(QRect wanted, QRect screen, QMargins frame);

    // The settings file the places are kept in.
    static QString settingsPath();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowPlacement(QWidget *window, const QString &name, QSize firstSize);
    void place();
    void fitFrame();
    void remember() const;

    QWidget *window;
    QString name;
    QSize firstSize;
    bool placed = false;
};
