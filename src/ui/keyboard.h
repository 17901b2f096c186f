// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include <QColor>
#include <QFocusFrame>
#include <QPointer>

// The frame that shows which control has the keyboard focus: two pixels of
// black with a white pixel on either side, drawn just outside the control, so
// it stands out from light and dark backgrounds and hides nothing of it. A
// QFocusFrame, so that screen readers leave it out of the window's controls;
// it places itself instead of leaving that to the style.
class FocusFrame : public QFocusFrame
{
    Q_OBJECT

public:
    static constexpr int lineWidth = 2;
    static constexpr int margin = lineWidth + 2; // white, black, black, white
    static inline const QColor ink{0, 0, 0};
    static inline const QColor halo{255, 255, 255};

    explicit FocusFrame(QWidget *parent = nullptr);

    // The control framed now; null hides the frame.
    void follow(QWidget *control);
    QWidget *control() const { return target; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QPointer<QWidget> target;
};

// Keyboard help for every window of the program, installed once on the
// application: the focus frame follows the focused control, and Enter presses
// a focused push button the way Space does (Qt leaves Enter to the default
// button of a dialog, and the program's windows are no dialogs). The frame
// in use, for tests; null before the installation.
void installKeyboardAids();
FocusFrame *focusFrame();
