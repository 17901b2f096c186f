// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class Form1;
class QLabel;
class QWidget;
class Selector;

// A program folder of its own for one test: the data folder is "Data" inside.
class ProgramFolder
{
public:
    ProgramFolder();

    QString path() const { return dir.path(); }
    QString dataPath(const QString &name) const;

    // A data file as the program reads it: `lines` in Windows-1251, each
    // followed by CR LF.
    void writeLines(const QString &name, const QStringList &lines) const;
    void writeBytes(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir dir;
};

// The main window after its start-up, shown, working on `folder`.
std::unique_ptr<Form1> openWindow(const ProgramFolder &folder);

// The user chooses item `index` of a selector.
void choose(Selector *selector, int index);
// The user chooses the item with exactly this text; fails the test when the
// selector has no such item.
void chooseText(Selector *selector, const QString &text);
// The user clicks a heading, a picture or a button.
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
