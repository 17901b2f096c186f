// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/testwindow.h"

#include "core/flagcatalogue.h"
#include "extras/flagshow.h"
#include "support/datafixture.h"
#include "ui/controls.h"

#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QtTest>

// Builds the main window over a test's program folder, brings it up and reads back what it shows.
// Data files belong in the folder before Load runs, which is why building and loading are separate
// steps. The snapshot functions only read the window, so a test can compare its state before and
// after an action.
std::unique_ptr<Form1> makeMainWindow(const ProgramFolder &folder)
{
    return std::make_unique<Form1>(folder.path(), folder.lockPath());
}

std::unique_ptr<Form1> openWindow(const ProgramFolder &folder)
{
    auto form = makeMainWindow(folder);
    if (!form->Load())
        return nullptr;
    form->show();
    return form;
}

// The folder is declared before the form, so it exists when the form is built and outlives it on
// destruction.
TestWindow::TestWindow(bool withDataFolder) : folder(withDataFolder), form(makeMainWindow(folder))
{
}

bool TestWindow::loadAndShow()
{
    if (!form->Load())
        return false;
    form->showCentered();
    return QTest::qWaitForWindowExposed(form.get());
}

void stopTimers(Form1 &form)
{
    form.flagShow().stop();
}

int shownFlag(Form1 &form, const QLabel *slot)
{
    const QPixmap shown = slot->pixmap();
    if (shown.isNull())
        return -1;
    // Pictures are compared by their pixels as images; if two flags looked the same, the lower
    // index would be returned.
    const QImage image = shown.toImage();
    for (int i = 0; i < flagCount; ++i) {
        if (form.Picture6(i).Picture.toImage() == image)
            return i;
    }
    return -2;
}

WindowState windowState(Form1 &form)
{
    WindowState state;
    for (Selector *s : {form.controls().Combo1, form.controls().Combo2, form.controls().Combo3,
                        form.controls().Combo4, form.controls().Combo5, form.controls().Combo6,
                        form.controls().Combo7, form.controls().Combo8})
        state.chosen.append(s->listIndex());
    state.itemCounts = {form.controls().Combo7->count(), form.controls().Combo8->count()};
    // isVisible is false while a parent is hidden, so states are comparable only when both are
    // taken with the window shown or both with it hidden.
    for (const QWidget *w :
         form.controls().client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        state.visible.append(w->isVisible());
    for (const QLabel *slot :
         {form.controls().Picture1, form.controls().Picture2, form.controls().Picture3}) {
        state.pictures.append(shownFlag(form, slot));
        state.toolTips.append(slot->toolTip());
    }
    for (const QTimer *t : {form.controls().Timer1, form.controls().Timer2, form.controls().Timer3})
        state.timers.append(t->isActive());
    return state;
}
