// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"

#include "app/form1.h"
#include "ui/controls.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStringEncoder>
#include <QTimer>
#include <QtTest>

// Builds a temporary program folder, opens the main window on it and works its controls as a user
// would. A test writes its data files first, then calls openWindow(), which loads the form, and
// then drives the selectors and controls. windowState() takes a snapshot before and after an
// action, and comparing the two shows what moved. The folder is deleted with its ProgramFolder, so
// that object should outlive the window.
ProgramFolder::ProgramFolder()
{
    QDir(dir.path()).mkdir(QStringLiteral("Data"));
}

QString ProgramFolder::dataPath(const QString &name) const
{
    return dir.path() + QStringLiteral("/Data/") + name;
}

void ProgramFolder::writeLines(const QString &name, const QStringList &lines) const
{
    QStringEncoder encoder("windows-1251");
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
    // Checked before anything is written, so text that cannot be encoded leaves no file behind.
    QVERIFY2(!encoder.hasError(), "fixture text outside Windows-1251");
    writeBytes(name, bytes);
}

void ProgramFolder::writeBytes(const QString &name, const QByteArray &bytes) const
{
    QFile file(dataPath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

std::unique_ptr<Form1> openWindow(const ProgramFolder &folder)
{
    auto form = std::make_unique<Form1>(folder.path(), folder.path() + QStringLiteral("/lock"));
    // A failed start-up gives a null pointer, which the caller has to check.
    if (!form->Load())
        return nullptr;
    form->show();
    return form;
}

void choose(Selector *selector, int index)
{
    // What the drop-down does when the user picks an item.
    selector->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), so handlers connected to it would not run
    // without this line.
    emit selector->activated(index);
}

void chooseText(Selector *selector, const QString &text)
{
    const int index = selector->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A failure returns from this helper only; the calling test goes on.
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("no item \"%1\"").arg(text)));
    choose(selector, index);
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
    for (int i = 0; i < 41; ++i) {
        // Pictures are compared by their pixels, and the lowest matching index is returned.
        if (form.Picture6(i).Picture.toImage() == image)
            return i;
    }
    return -2;
}

WindowState windowState(Form1 &form)
{
    WindowState state;
    for (Selector *s : {form.Combo1, form.Combo2, form.Combo3, form.Combo4, form.Combo5,
                        form.Combo6, form.Combo7, form.Combo8})
        state.chosen.append(s->listIndex());
    state.itemCounts = {form.Combo7->count(), form.Combo8->count()};
    // isVisible() is false for children of a hidden window, so the form has to be shown for these
    // values to mean anything.
    for (const QWidget *w : form.client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        state.visible.append(w->isVisible());
    for (const QLabel *slot : {form.Picture1, form.Picture2, form.Picture3}) {
        state.pictures.append(shownFlag(form, slot));
        state.toolTips.append(slot->toolTip());
    }
    for (const QTimer *t : {form.Timer1, form.Timer2, form.Timer3})
        state.timers.append(t->isActive());
    return state;
}
