// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/form1.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A main window over a program folder of its own: a temporary folder with a
// small "Data" subfolder (or none) and the single-copy lock beside it.
struct TestWindow
{
    explicit TestWindow(bool withDataFolder = true);

    QString lockPath() const;
    // Load, then shows the window as the program does and waits until it is exposed.
    bool loadAndShow();

    QTemporaryDir folder;
    std::unique_ptr<Form1> form;
};

// Answers every message box with `answer` and keeps what each one asked; the
// real boxes come back when it goes.
class BoxRecorder
{
public:
    struct Box
    {
        QString prompt;
        int style = 0;
        QString title;
    };

    explicit BoxRecorder(int answer);
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder &) = delete;
    BoxRecorder &operator=(const BoxRecorder &) = delete;

    QList<Box> boxes;
    int answer;
};

// The flag show's timers change the picture slots from 2.1 s on; tests that
// spin the event loop for long stop them first.
void stopTimers(Form1 &form);
