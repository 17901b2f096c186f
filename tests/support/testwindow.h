// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/form1.h"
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

// A program folder of its own for one test, in a temporary directory made by
// the test: "<dir>/program" holds the data folder "Data" (unless asked not
// to), and the single-copy lock "<dir>/kryu71.lock" lies beside it.
class ProgramFolder
{
public:
    explicit ProgramFolder(bool withDataFolder = true);

    QString path() const;
    QString dataFolder() const;
    QString dataPath(const QString &name) const;
    QString lockPath() const;
    // A file of the temporary directory, beside the program folder.
    QString filePath(const QString &name) const { return dir.filePath(name); }
    bool isValid() const { return dir.isValid(); }

    // A data file as the program reads it: `lines` in Windows-1251, each
    // followed by CR LF. False (and a failed check) when it cannot be written.
    bool writeLines(const QString &name, const QStringList &lines) const;
    bool writeBytes(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir dir;
};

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

// The flag show's timers change the picture slots from 2.1 s on; tests that
// spin the event loop for long stop them first.
void stopTimers(Form1 &form);

// The user chooses item `index` of a selector: its current item changes and it
// reports the activation, which raises its Click.
void choose(Selector *selector, int index);
// The same for the item with exactly this text; false (and a failed check)
// when the selector has no such item.
bool chooseText(Selector *selector, const QString &text);
// The user clicks a heading, a picture or a button in its middle.
void click(QWidget *control);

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
