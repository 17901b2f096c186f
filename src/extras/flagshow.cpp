// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form1.h"

#include "core/flagcatalogue.h"
#include "ui/controls.h"

#include <QLabel>
#include <QTimer>

namespace {

// One index for all three slots: each tick of any timer takes the next
// alphabet flag, so the slots show interleaved letters.
void showNextFlag(Form1 &window, QLabel *slot)
{
    ++window.showIndex;
    if (window.showIndex > lastLetterFlag)
        window.showIndex = 0;
    window.showFlagPicture(slot, window.showIndex);
    window.showFlagName(slot, window.showIndex);
}

} // namespace

void Form1::Timer1Timer()
{
    showNextFlag(*this, Picture1);
}

void Form1::Timer2Timer()
{
    showNextFlag(*this, Picture2);
}

void Form1::Timer3Timer()
{
    showNextFlag(*this, Picture3);
}

void Form1::Image1Click()
{
    Combo1->deselect();
    for (QLabel *slot : {Picture1, Picture2, Picture3})
        slot->setToolTip(QString());
    // Enabling a running timer leaves its count as it is.
    for (QTimer *timer : {Timer1, Timer2, Timer3}) {
        if (!timer->isActive())
            timer->start();
    }
    Text1->setText(QString());
}
