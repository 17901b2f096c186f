// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/aboutbutton.h"

#include "extras/aboutwindow.h"
#include "ui/clickablelabel.h"

// Swaps two pictures while the button is held and shows the about window on release. The first
// release builds that window; closing it deletes it, which clears the QPointer, so the next
// release builds a new one.
AboutButton::AboutButton(const AboutControls &controls, QWidget *parent)
    : QObject(parent), c(controls), mainWindow(parent)
{
    connect(c.Image3, &ClickableLabel::pressed, this, &AboutButton::Image3MouseDown);
    connect(c.Image3, &ClickableLabel::released, this, &AboutButton::Image3MouseUp);
}

void AboutButton::Image3MouseDown()
{
    c.Image3->hide();
    c.Image2->show();
}

void AboutButton::Image3MouseUp()
{
    c.Image3->show();
    c.Image2->hide();
    if (!window)
        window = new AboutWindow(mainWindow);
    window->showModeless();
}

void AboutButton::closeAboutWindow()
{
    if (window)
        window->close();
}

AboutWindow *AboutButton::aboutWindow() const
{
    return window;
}
