// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/messagebox.h"

#include <QList>
#include <QString>

class QWidget;
class Selector;

// What a user does to the shared widgets, and message boxes answered, for the
// tests of every window.

// Answers every message box with `answer` and keeps what each one asked; the
// real boxes come back when it goes.
class BoxRecorder
{
public:
    struct Box
    {
        QString prompt;
        MessageBoxStyles style;
        QString title;
    };

    explicit BoxRecorder(MessageBoxAnswer answer);
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder &) = delete;
    BoxRecorder &operator=(const BoxRecorder &) = delete;

    QList<Box> boxes;
    MessageBoxAnswer answer;
};

// The user chooses item `index` of a selector: its current item changes and it
// reports the activation, which raises its Click.
void choose(Selector *selector, int index);
// The same for the item with exactly this text; false (and a failed check)
// when the selector has no such item.
bool chooseText(Selector *selector, const QString &text);
// The user clicks a heading, a picture or a button in its middle.
void click(QWidget *control);
