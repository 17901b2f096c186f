// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"
#include "training/progressstore.h"
#include "training/round.h"

#include <QList>
#include <QWidget>

#include <random>

class AnswerButton;
class HoistView;
class ProgressView;
class RoundSummary;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;

// The trainer «Тренировка»: a modeless window of its own. Choose an exercise
// at the top; each question offers four answers (keys 1-4, or type the letter
// where it can be typed), tells at once whether the answer was right and shows
// the right one; Enter goes on, Escape closes. A round ends with a summary;
// the second tab shows every exercise's cards per box. Progress is saved after
// every answer; what went wrong with the progress file is said in the status
// line at the bottom.
class TrainingWindow : public QWidget
{
    Q_OBJECT

public:
    // `dataFolder` holds the signal files; `progressFolder` is where
    // progress.json lives (ProgressStore::defaultFolder() for the user's);
    // `seed` seeds the one generator that draws rounds and answers; `clock`
    // tells the day the spacing counts in.
    TrainingWindow(const QString &dataFolder, const QString &progressFolder, quint32 seed,
                   QWidget *parent = nullptr, training::Clock clock = training::systemClock());
    ~TrainingWindow() override;

    const QList<training::Exercise> &exercises() const { return all; }
    const training::Round &round() const { return current; }
    const training::Progress &progress() const { return state; }
    // The exercise being practised, by its index in exercises().
    void chooseExercise(int index);
    // Answers are saved on a thread of their own; this waits until every
    // answer so far is in the file.
    void waitForSaves() { saver.waitUntilWritten(); }

private:
    void buildQuestionPage(QWidget *page);
    void startRound();
    void showQuestion();
    void answerChosen(int slot);
    void answerTypedText();
    void showFeedback(bool right);
    void goOn();
    void showSummary();
    void roundLengthChosen(int index);
    void resetProgress();
    void saveProgress();
    void saveReported(const QString &error, const training::Progress *merged);
    void showSaveError(const QString &error);
    const training::Exercise &exercise() const { return all.at(exerciseIndex); }

    QList<training::Exercise> all;
    training::Clock clock;
    training::ProgressStore store;
    training::ProgressSaver saver;
    training::Progress state;
    training::Round current;
    std::mt19937 random;
    int exerciseIndex = 0;
    bool answered = false;

    QComboBox *exerciseChooser;
    QComboBox *lengthChooser;
    QTabWidget *tabs;
    QStackedWidget *pages;
    QLabel *counter;
    QLabel *promptPicture;
    QLabel *promptText;
    HoistView *promptHoist;
    QList<AnswerButton *> answerButtons;
    QLabel *typedLabel;
    QLineEdit *typedEdit;
    QLabel *feedback;
    HoistView *feedbackHoist;
    QPushButton *nextButton;
    RoundSummary *summaryPage;
    ProgressView *progressView;
    QPushButton *resetButton;
    QLabel *statusLine;
    QString lastSaveError; // shown in the status line until a save succeeds
};
