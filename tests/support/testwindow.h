// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/form1.h"
#include "support/programfolder.h"
#include "support/uiactions.h"
#include "ui/clickablelabel.h"
#include "ui/controls.h"
#include "ui/messagebox.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QLabel;
class QWidget;
class Selector;

// The one way a test builds the main window: over `folder`, Load not yet run.
std::unique_ptr<Form1> makeMainWindow(const ProgramFolder &folder);
// The main window after its start-up, shown; null when Load refused.
std::unique_ptr<Form1> openWindow(const ProgramFolder &folder);

// A program folder and the main window over it.
struct TestWindow
{
    explicit TestWindow(bool withDataFolder = true);

    QString lockPath() const { return folder.lockPath(); }
    bool writeDataFile(const QString &name, const QStringList &lines) const
    {
        return folder.writeLines(name, lines);
    }
    bool writeDataBytes(const QString &name, const QByteArray &bytes) const
    {
        return folder.writeBytes(name, bytes);
    }
    QString dataFolder() const { return folder.dataFolder(); }
    // Load, then shows the window as the program does and waits until it is exposed.
    bool loadAndShow();

    ProgramFolder folder;
    std::unique_ptr<Form1> form;
};

// The flag show's timers change the picture slots from 2.1 s on; tests that
// spin the event loop for long stop them first.
void stopTimers(Form1 &form);

// The flag index whose picture `slot` shows: -1 for none, -2 for a picture
// that is no flag's.
int shownFlag(Form1 &form, const QLabel *slot);

// Everything on the window that a reference handler might change, Text1
// apart, so that a test can tell that nothing else moved.
struct WindowState
{
    QList<int> chosen;     // chosen index of Combo1 to Combo8
    QList<int> itemCounts; // items of Combo7, Combo8
    QList<bool> visible;   // every control of the window, in a fixed order
    QList<int> pictures;   // flags shown in Picture1 to Picture3
    QStringList toolTips;  // of Picture1 to Picture3
    QList<bool> timers;    // Timer1 to Timer3 running
    bool operator==(const WindowState &) const = default;
};
WindowState windowState(Form1 &form);
