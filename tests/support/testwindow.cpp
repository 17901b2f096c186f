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

ProgramFolder::ProgramFolder(bool withDataFolder)
{
    QDir(dir.path())
        .mkpath(withDataFolder ? QStringLiteral("program/Data") : QStringLiteral("program"));
}

QString ProgramFolder::path() const
{
    return dir.filePath(QStringLiteral("program"));
}

QString ProgramFolder::dataFolder() const
{
    return path() + QStringLiteral("/Data");
}

QString ProgramFolder::dataPath(const QString &name) const
{
    return dataFolder() + QLatin1Char('/') + name;
}

QString ProgramFolder::lockPath() const
{
    return dir.filePath(QStringLiteral("kryu71.lock"));
}

bool ProgramFolder::writeLines(const QString &name, const QStringList &lines) const
{
    return writeBytes(name, dataBytes(lines));
}

bool ProgramFolder::writeBytes(const QString &name, const QByteArray &bytes) const
{
    const bool written = writeFile(dataPath(name), bytes);
    [&] { QVERIFY2(written, qPrintable(QStringLiteral("cannot write ") + name)); }();
    return written;
}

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

BoxRecorder::BoxRecorder(MessageBoxAnswer answerCode) : answer(answerCode)
{
    setMessageBoxResponder(
        [this](const QString &prompt, MessageBoxStyles style, const QString &title) {
            boxes.append({prompt, style, title});
            return answer;
        });
}

BoxRecorder::~BoxRecorder()
{
    setMessageBoxResponder({});
}

void stopTimers(Form1 &form)
{
    form.flagShow().stop();
}

void choose(Selector *selector, int index)
{
    selector->setCurrentIndex(index);
    emit selector->activated(index);
}

bool chooseText(Selector *selector, const QString &text)
{
    const int index = selector->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    [&] { QVERIFY2(index >= 0, qPrintable(QStringLiteral("no item \"%1\"").arg(text))); }();
    if (index < 0)
        return false;
    choose(selector, index);
    return true;
}

void click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

int shownFlag(Form1 &form, const QLabel *slot)
{
    const QPixmap shown = slot->pixmap();
    if (shown.isNull())
        return -1;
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
