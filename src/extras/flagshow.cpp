// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/flagshow.h"

#include "core/flagcatalogue.h"
#include "ui/clickablelabel.h"
#include "ui/controls.h"

#include <QLabel>
#include <QTimer>

using namespace flagshow;

// The pointers in controls and flagPictures are kept but not owned, so they must outlive the show
// or stop() must run first. Starting the timers before connecting them loses no tick, because
// timeouts arrive only from the event loop.
FlagShow::FlagShow(const FlagShowControls &controls, FlagPictures *flagPictures, QObject *parent)
    : QObject(parent), c(controls), flags(flagPictures)
{
    const std::pair<QTimer *, int> timers[] = {
        {c.Timer1, timer1Interval}, {c.Timer2, timer2Interval}, {c.Timer3, timer3Interval}};
    for (const auto &[timer, interval] : timers) {
        timer->setInterval(interval);
        timer->start();
    }
    connect(c.Timer1, &QTimer::timeout, this, &FlagShow::Timer1Timer);
    connect(c.Timer2, &QTimer::timeout, this, &FlagShow::Timer2Timer);
    connect(c.Timer3, &QTimer::timeout, this, &FlagShow::Timer3Timer);
    connect(c.Image1, &ClickableLabel::clicked, this, &FlagShow::Image1Click);
}

// Leaves showIndex and the slots as they are, so a later Image1Click() carries on with the next
// flag instead of starting over.
void FlagShow::stop()
{
    c.Timer1->stop();
    c.Timer2->stop();
    c.Timer3->stop();
}

// One index for all three slots: each tick of any timer takes the next
// alphabet flag, so the slots show interleaved letters.
void FlagShow::showNextFlag(QLabel *slot)
{
    // Counted up before it is shown: from the initial 0 the first tick shows flag 1, and flag 0
    // appears only after the wrap past lastLetterFlag.
    ++showIndex;
    if (showIndex > lastLetterFlag)
        showIndex = 0;
    flags->showFlagPicture(slot, showIndex);
    flags->showFlagName(slot, showIndex);
}

void FlagShow::Timer1Timer()
{
    showNextFlag(c.flagSlots.Picture1);
}

void FlagShow::Timer2Timer()
{
    showNextFlag(c.flagSlots.Picture2);
}

void FlagShow::Timer3Timer()
{
    showNextFlag(c.flagSlots.Picture3);
}

void FlagShow::Image1Click()
{
    c.Combo1->deselect();
    for (QLabel *slot : {c.flagSlots.Picture1, c.flagSlots.Picture2, c.flagSlots.Picture3})
        slot->setToolTip(QString());
    // Enabling a running timer leaves its count as it is.
    for (QTimer *timer : {c.Timer1, c.Timer2, c.Timer3}) {
        // QTimer::start() on a running timer would begin its interval again, so repeated clicks
        // could hold the next flag back.
        if (!timer->isActive())
            timer->start();
    }
    c.Text1->setText(QString());
}
