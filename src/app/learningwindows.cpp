// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/learningwindows.h"

#include "classroom/printwindow.h"
#include "core/decoder.h"
#include "finder/finderwindow.h"
#include "handbook/handbookwindow.h"
#include "signals/decoding.h"
#include "training/progressstore.h"
#include "training/trainingwindow.h"
#include "ui/controls.h"
#include "ui/hoistpanel.h"

#include <QAction>
#include <QKeySequence>
#include <QRandomGenerator>
#include <QWidget>

// Sets up four shortcut actions on the main window and opens at most one finder, trainer, print
// window and handbook from them. Each tool window is held in a QPointer, so a deleted window reads
// as null and the next opening builds a new one. Signals link the windows: a handbook query goes
// to the finder, a chosen signal goes from the finder to the main window's decoder, and the
// finder's hoists and the trainer's cards go to the print window.
LearningWindows::LearningWindows(QWidget *mainWindow, Decoding *decoding, const QString &dataFolder,
                                 QObject *parent)
    : QObject(parent), window(mainWindow), decoder(decoding), folder(dataFolder)
{
    findAction = new QAction(QStringLiteral("Поиск сигнала…"), mainWindow);
    findAction->setObjectName(QStringLiteral("findAction"));
    findAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(findAction, &QAction::triggered, this, &LearningWindows::openFinder);
    mainWindow->addAction(findAction);

    trainAction = new QAction(QStringLiteral("Тренировка…"), mainWindow);
    trainAction->setObjectName(QStringLiteral("trainAction"));
    trainAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(trainAction, &QAction::triggered, this, &LearningWindows::openTrainer);
    mainWindow->addAction(trainAction);

    printAction = new QAction(QStringLiteral("Печать…"), mainWindow);
    printAction->setObjectName(QStringLiteral("printAction"));
    printAction->setShortcut(QKeySequence::Print);
    // The lambda drops the bool that triggered carries, which could not become the QString
    // parameter, so the default empty key is used.
    connect(printAction, &QAction::triggered, this, [this] { openPrint(); });
    mainWindow->addAction(printAction);

    referenceAction = new QAction(QStringLiteral("Справочник…"), mainWindow);
    referenceAction->setObjectName(QStringLiteral("handbookAction"));
    referenceAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(referenceAction, &QAction::triggered, this, &LearningWindows::openHandbook);
    mainWindow->addAction(referenceAction);
}

// Null before the first opening and after the window has been deleted, so callers must check it.
HandbookWindow *LearningWindows::handbookWindow() const
{
    return handbook;
}

void LearningWindows::openHandbook()
{
    // Read before showOne, which is handed the pointer itself and fills it. Connecting only for a
    // new window keeps one lookup per signal; a second connection would run lookUp twice.
    const bool opening = handbook.isNull();
    HandbookWindow::showOne(handbook, folder, window);
    if (opening)
        connect(handbook, &HandbookWindow::lookUp, this, &LearningWindows::lookUp);
}

void LearningWindows::lookUp(const QString &query)
{
    // Comes first because it guarantees that the finder exists when the query is set.
    openFinder();
    finder->setQuery(query);
}

FinderWindow *LearningWindows::finderWindow() const
{
    return finder;
}

TrainingWindow *LearningWindows::trainingWindow() const
{
    return trainer;
}

classroom::PrintWindow *LearningWindows::printWindow() const
{
    return printer;
}

void LearningWindows::openPrint(const QString &key)
{
    classroom::PrintWindow::showOne(printer, folder, window);
    // An empty key leaves the print window's present choice alone.
    if (!key.isEmpty())
        printer->choose(key);
}

void LearningWindows::printTrainerCards()
{
    // The index is checked at both ends before at() uses it: with 5 exercises, 0 to 4 pass, while
    // -1 and 5 return without opening anything.
    if (!trainer || trainer->chosenExercise() < 0 ||
        trainer->chosenExercise() >= trainer->exercises().size())
        return;
    openPrint(
        classroom::PrintWindow::cardsKey(trainer->exercises().at(trainer->chosenExercise()).key));
}

void LearningWindows::printHoists()
{
    if (!finder)
        return;
    const HoistPanel *panel = finder->hoistPanel();
    // The print window must exist before it can be given the hoists, so it is opened first.
    classroom::PrintWindow::showOne(printer, folder, window);
    printer->setHoists(panel->spelling().hoists, panel->options());
}

void LearningWindows::openFinder()
{
    const bool opening = finder.isNull();
    FinderWindow::showOne(finder, folder, window);
    if (opening) {
        connect(finder, &FinderWindow::signalChosen, this, &LearningWindows::showSignal);
        connect(finder->hoistPanel(), &HoistPanel::printRequested, this,
                &LearningWindows::printHoists);
    }
}

void LearningWindows::openTrainer()
{
    if (trainer.isNull()) {
        trainer = new TrainingWindow(folder, training::ProgressStore::defaultFolder(),
                                     QRandomGenerator::global()->generate(), window);
        // Closing deletes the trainer, which resets the QPointer; otherwise a closed trainer would
        // be kept and shown again.
        trainer->setAttribute(Qt::WA_DeleteOnClose);
        // Ctrl+P in the trainer prints the chosen exercise's flash cards.
        auto *printCards = new QAction(QStringLiteral("Печать карточек…"), trainer);
        printCards->setObjectName(QStringLiteral("printCardsAction"));
        printCards->setShortcut(QKeySequence::Print);
        connect(printCards, &QAction::triggered, this, &LearningWindows::printTrainerCards);
        // The action is a child of the trainer and goes with it, so reopening does not pile up
        // actions.
        trainer->addAction(printCards);
    }
    trainer->show();
    trainer->raise();
    trainer->activateWindow();
}

void LearningWindows::showSignal(const QString &code)
{
    if (code.isEmpty())
        return;
    const QStringView flags(code);
    // Counts the characters the selectors can take. "CD3" gives 3 of 3 and needs nothing more;
    // "MQE32" gives 3 of 5, so the text for the whole code is shown below.
    qsizetype placed = 0;
    switch (sectionOf(code)) {
    case dataset::Section::SingleLetter:
        decoder->pickSingleLetter(code[0]);
        placed = 1;
        break;
    case dataset::Section::General:
        decoder->pickGeneral(flags);
        placed = qMin<qsizetype>(code.size(), 3);
        break;
    case dataset::Section::Medical:
        decoder->pickMedical(flags);
        placed = qMin<qsizetype>(code.size(), 3);
        break;
    }
    // A code with more characters than the selectors hold (a single letter
    // with numerals, a medical signal with its complement) shows its flags as
    // far as they go and the whole code's meaning.
    if (placed < code.size()) {
        // Runs after the pick call, so the meaning of the whole code is the last text shown.
        decoder->showText(Decoder(folder, decoding::lineBreak).decode(code).text);
    }
    // The decoded signal is what the user asked to see; the finder, a window
    // of the main one, stays open beside it.
    window->raise();
    window->activateWindow();
}

void LearningWindows::closeAll()
{
    if (finder)
        finder->close();
    if (trainer)
        trainer->close();
    if (handbook)
        handbook->close();
    if (printer)
        printer->close();
}
