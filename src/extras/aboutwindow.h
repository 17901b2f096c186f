// SPDX-License-Identifier: GPL-3.0-or-later
// extras: the flag show, the about window, the club link and the caption painter.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The about window: program name, version, purpose and author line over a
// light background. It is modeless, lives from its opening to its closing
// (it deletes itself when closed) and keeps the caption the system draws.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    // Builds the window; `parent` is the main window, whose
    // destruction takes an open about window along.
    explicit AboutWindow(QWidget *parent = nullptr);

    // Shows the window, centred on the screen the first time, in front of the
    // main window every time.
    void showModeless();

    void Command1Click();

    // The controls, named as the window was designed (the main window has
    // controls of the same names, which are different objects).
    QWidget *client = nullptr;
    QLabel *Label19 = nullptr, *Label1 = nullptr, *Label2 = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr;
    QPushButton *Command1 = nullptr;

private:
    void buildControls();
    void centerOnScreen();

    bool shownBefore = false;
};
