// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/form1.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class Selector;

// A main window over a program folder of its own, whose Data folder holds the
// given signal files.
struct DecodingWindow
{
    DecodingWindow();

    // Writes a data file (Windows-1251, CR LF) into the Data folder.
    bool writeDataFile(const QString &fileName, const QStringList &lines);
    bool writeDataBytes(const QString &fileName, const QByteArray &bytes);
    QString dataFolder() const;

    QTemporaryDir dir;
    std::unique_ptr<Form1> form;
};

// Chooses the item with exactly `text` as a user does: the selector's current
// item changes and it reports the activation, which raises its Click.
bool choose(Selector *selector, const QString &text);

// Presses a button with the mouse.
void press(QWidget *button);
