// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"

#include "ui/messagebox.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>

// The folder and its data must exist before the form is built on its path. As `folder` is declared
// before `form`, it also outlives the form.
TestWindow::TestWindow(bool withDataFolder)
{
    if (withDataFolder) {
        QDir(folder.path()).mkdir(QStringLiteral("Data"));
        // One line of the single-letter file, Windows-1251 with CR LF, enough
        // to make the folder a real one.
        QFile file(folder.filePath(QStringLiteral("Data/1bukva.txt")));
        if (file.open(QIODevice::WriteOnly))
            file.write("alfa   \xd3 \xec\xe5\xed\xff \xe2\xee\xe4\xee\xeb\xe0\xe7\r\n");
    }
    form = std::make_unique<Form1>(folder.path(), lockPath());
}

QString TestWindow::lockPath() const
{
    return folder.filePath(QStringLiteral("kryu71.lock"));
}

// A failed Load returns false at once and the window is never shown.
bool TestWindow::loadAndShow()
{
    if (!form->Load())
        return false;
    form->showCentered();
    return QTest::qWaitForWindowExposed(form.get());
}

// The responder captures `this`, so the destructor has to take it out again. It reads `answer` at
// each box, so a test may change the answer between boxes.
BoxRecorder::BoxRecorder(int answerCode) : answer(answerCode)
{
    setMessageBoxResponder([this](const QString &prompt, int style, const QString &title) {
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
    for (QTimer *timer : {form.Timer1, form.Timer2, form.Timer3})
        timer->stop();
}
