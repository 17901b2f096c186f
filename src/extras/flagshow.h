// SPDX-License-Identifier: GPL-3.0-or-later
// extras: the flag show, the about window, the club link and the caption painter.
#pragma once

#include "ui/flagpictures.h"

#include <QObject>

class ClickableLabel;
class QTimer;
class Selector;
class TextArea;

// The flag show: while nothing is decoded, the three timers cycle the alphabet
// flags through the picture slots; the ship picture Image1 starts it again.

namespace flagshow {
// Intervals of Timer1 to Timer3, in milliseconds.
inline constexpr int timer1Interval = 5200;
inline constexpr int timer2Interval = 3300;
inline constexpr int timer3Interval = 2100;
} // namespace flagshow

struct FlagShowControls
{
    QTimer *Timer1, *Timer2, *Timer3;
    ClickableLabel *Image1;
    Selector *Combo1;
    TextArea *Text1;
    PictureSlots flagSlots;
};

class FlagShow : public QObject
{
    Q_OBJECT

public:
    // Configures the timers and starts them: the show runs from the moment
    // the window exists.
    FlagShow(const FlagShowControls &controls, FlagPictures *flags, QObject *parent = nullptr);

    // Disables the three timers.
    void stop();

    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Image1Click();

    // The flag index the show displayed last.
    qint16 showIndex = 0;

private:
    void showNextFlag(QLabel *slot);

    FlagShowControls c;
    FlagPictures *flags;
};
