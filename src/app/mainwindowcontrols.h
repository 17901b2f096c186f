// SPDX-License-Identifier: GPL-3.0-or-later
// app: the main window, its controls, start-up and shut-down.
#pragma once

#include "ui/pictures.h"

#include <QList>

#include <array>

class ClickableLabel;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;
class Selector;
class TextArea;

// Every control of the main window, named as the window was designed.
struct MainControls
{
    QWidget *client; // the client area that holds every control
    Selector *Combo1, *Combo2, *Combo3, *Combo4, *Combo5, *Combo6, *Combo7, *Combo8;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;
    QPushButton *Command7, *Command8, *Command9, *Command10, *Command11;
    TextArea *Text1;
    QLabel *Picture1, *Picture2, *Picture3;
    // Image1, Image3, Image5 and Image6 take the mouse; Image2 and Image4 are
    // the pressed looks of Image3 and Image5.
    ClickableLabel *Image1, *Image3, *Image5, *Image6;
    QLabel *Image2, *Image4;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    // The subsection headings.
    ClickableLabel *Label9, *Label10, *Label11, *Label12, *Label13;
    ClickableLabel *Label14, *Label15, *Label16, *Label17, *Label18;
    QLabel *Label19, *Label30, *Label31, *Label32, *Label33;
    QTimer *Timer1, *Timer2, *Timer3;

    std::array<ClickableLabel *, 10> headings() const
    {
        return {Label9,  Label10, Label11, Label12, Label13,
                Label14, Label15, Label16, Label17, Label18};
    }
};

// Builds every control inside `client` (the timers as children of `timerOwner`),
// each placed, coloured and shown or hidden as at start, in keyboard order.
// Behaviour is connected by the subsystems the window hands them to.
MainControls buildMainControls(QWidget *client, QWidget *timerOwner);

// The keyboard order, hidden controls skipped by the toolkit: the designed
// controls first, then the controls that act on a click in reading order, the
// ship, the subsection headings, the banner, the fish and the exit picture.
QList<QWidget *> keyboardOrder(const MainControls &c);
