// SPDX-License-Identifier: GPL-3.0-or-later
// extras: the flag show, the about window, the club link and the caption painter.
#pragma once

#include <QObject>
#include <QPointer>

class ClickableLabel;
class QLabel;
class QWidget;
class AboutWindow;

// The about button of the main window: the fish picture Image3, which shows its
// pressed picture Image2 while the mouse button is held and opens the about
// window when it is let go, wherever the pointer is then.
struct AboutControls
{
    ClickableLabel *Image3;
    QLabel *Image2;
};

class AboutButton : public QObject
{
    Q_OBJECT

public:
    // `mainWindow` is the about window's parent: its destruction takes an
    // open about window along.
    AboutButton(const AboutControls &controls, QWidget *mainWindow);

    void Image3MouseDown();
    void Image3MouseUp();

    // The about window while it is open, otherwise null.
    AboutWindow *aboutWindow() const;
    void closeAboutWindow();

private:
    AboutControls c;
    QWidget *mainWindow;
    QPointer<AboutWindow> window;
};
