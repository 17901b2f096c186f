// SPDX-License-Identifier: GPL-3.0-or-later
// app: the main window, its controls, start-up and shut-down.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Decoding;
class FinderWindow;
class QAction;
class QWidget;
class TrainingWindow;
namespace classroom {
class PrintWindow;
}

// The finder and the trainer beside the main window: each opened by its
// action (Ctrl+F, Ctrl+T, also listed in the caption's window menu), one at a
// time, modeless. A signal chosen in the finder is decoded in the main window.
class LearningWindows : public QObject
{
    Q_OBJECT

public:
    // The actions go onto `mainWindow`; `dataFolder` is the folder "Data".
    LearningWindows(QWidget *mainWindow, Decoding *decoding, const QString &dataFolder,
                    QObject *parent = nullptr);

    void openFinder();
    void openTrainer();
    // «Печать…» (Ctrl+P): the print window, with `key` chosen when it names
    // something to print (see classroom::PrintWindow).
    void openPrint(const QString &key = {});
    // The finder's typed text as hoists in the print window.
    void printHoists();
    // Decodes `code` (a code the finder gives: "A", "CD3", "MAA", "MQE32") in
    // the main window.
    void showSignal(const QString &code);
    void closeAll();

    FinderWindow *finderWindow() const;
    TrainingWindow *trainingWindow() const;
    QAction *finderAction() const { return findAction; }
    QAction *trainerAction() const { return trainAction; }
    QAction *printerAction() const { return printAction; }
    classroom::PrintWindow *printWindow() const;

private:
    QWidget *window;
    Decoding *decoder;
    QString folder;
    QAction *findAction;
    QAction *trainAction;
    QAction *printAction;
    QPointer<FinderWindow> finder;
    QPointer<TrainingWindow> trainer;
    QPointer<classroom::PrintWindow> printer;
};
