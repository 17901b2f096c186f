// SPDX-License-Identifier: GPL-3.0-or-later
// app: the main window, its controls, start-up and shut-down.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Decoding;
class FinderWindow;
class HandbookWindow;
class QAction;
class QWidget;
class TrainingWindow;
namespace classroom {
class PrintWindow;
}

// The finder, the trainer and the handbook beside the main window: each opened
// by its action (Ctrl+F, Ctrl+T, Ctrl+R, also listed in the caption's window
// menu), one at a time, modeless. A signal chosen in the finder is decoded in
// the main window; a row chosen in the handbook is looked up in the finder.
class LearningWindows : public QObject
{
    Q_OBJECT

public:
    // The actions go onto `mainWindow`; `dataFolder` is the folder "Data".
    LearningWindows(QWidget *mainWindow, Decoding *decoding, const QString &dataFolder,
                    QObject *parent = nullptr);

    void openFinder();
    void openTrainer();
    void openHandbook();
    // Opens the finder with `query` in its input.
    void lookUp(const QString &query);
    // «Печать…» (Ctrl+P): the print window, with `key` chosen when it names
    // something to print (see classroom::PrintWindow).
    void openPrint(const QString &key = {});
    // The finder's typed text as hoists in the print window.
    void printHoists();
    // The flash cards of the exercise chosen in the trainer (its Ctrl+P).
    void printTrainerCards();
    // Decodes `code` (a code the finder gives: "A", "CD3", "MAA", "MQE32") in
    // the main window.
    void showSignal(const QString &code);
    void closeAll();

    FinderWindow *finderWindow() const;
    TrainingWindow *trainingWindow() const;
    HandbookWindow *handbookWindow() const;
    QAction *finderAction() const { return findAction; }
    QAction *trainerAction() const { return trainAction; }
    QAction *handbookAction() const { return referenceAction; }
    QAction *printerAction() const { return printAction; }
    classroom::PrintWindow *printWindow() const;

private:
    QWidget *window;
    Decoding *decoder;
    QString folder;
    QAction *findAction;
    QAction *trainAction;
    QAction *printAction;
    QAction *referenceAction;
    QPointer<FinderWindow> finder;
    QPointer<TrainingWindow> trainer;
    QPointer<classroom::PrintWindow> printer;
    QPointer<HandbookWindow> handbook;
};
