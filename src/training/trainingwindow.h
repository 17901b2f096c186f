// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"
#include "training/progressstore.h"
#include "training/round.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <random>

class AnswerButton;
class HoistView;
class KeyingPad;
class MorsePrompt;
class ProgressView;
class RoundSummary;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;

// The trainer «Тренировка»: a modeless window of its own. It opens on a start
// page that says, per exercise, what is due today and what is new, with the
// day's review of every exercise at once; each question offers four answers
// (F1-F4 or Alt+1-4, the digits too where nothing is typed; or type the letter,
// digit or code where the answer can be typed), tells at once whether the
// answer was right and shows the right one; Enter goes on, Escape closes. A
// round ends with a summary of its mistakes, which can be asked again; the
// second tab shows every exercise's cards per box. Progress is saved after
// every answer; what went wrong with the progress file is said in the status
// line at the bottom.
//
// The question area keeps one layout for a whole exercise: the prompt, the
// answers and the reply are as tall as the exercise's longest, so nothing
// moves from one question to the next nor when the answer is given.
class TrainingWindow : public QWidget
{
    Q_OBJECT

public:
    // The pages of the «Вопросы» tab.
    enum Page { StartPage, QuestionPage, SummaryPage };
    // The tabs.
    enum Tab { QuestionsTab, ProgressTab };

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
    int page() const;
    // The exercise chosen, by its index in exercises(); a round of it starts.
    void chooseExercise(int index);
    // Answers are saved on a thread of their own; this waits until every
    // answer so far is in the file.
    void waitForSaves() { saver.waitUntilWritten(); }
    int chosenExercise() const { return exerciseIndex; }
    // The question of a Morse exercise.
    MorsePrompt *morseQuestion() const { return morsePrompt; }
    // A round of the given cards of one exercise, in that order.
    void askCards(int exercise, const QList<int> &deckPositions);
    // The exercise of the question being asked.
    const training::Exercise &askedExercise() const;
    // Whether the current question takes a typed answer.
    bool typingAsked() const;
    // The hand key that answers a question whose answer is keyed.
    KeyingPad *keyingPad() const { return keyPad; }

    // How tall the parts of the question area are for the exercises of the
    // round being asked, from the longest prompt, answer and reply of those
    // exercises at the present width.
    struct AreaHeights
    {
        int prompt = 0;
        int answer = 0;
        int reply = 0;
    };
    AreaHeights areaHeights() const { return heights; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildStartPage();
    QWidget *buildQuestionPage();
    void showStartPage();
    void refreshStartPage();
    void fitListColumns();
    void startChosen();
    void startReview();
    void startMistakes();
    void beginRound(training::Round round);
    void showQuestion();
    void answerChosen(int slot);
    void answerTypedText();
    void typedEdited(const QString &text);
    void answerKeyed(const QList<double> &lengthsMs, int wpm, const QStringList &padNotes);
    void showFeedback(bool right);
    void goOn();
    void showSummary();
    void roundLengthChosen(int index);
    void resetProgress();
    void saveProgress();
    void saveReported(const QString &error, const training::Progress *merged);
    void showSaveError(const QString &error);
    void refreshProgressView();
    void fitQuestionArea();
    AreaHeights measure(int exercise, int width) const;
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
    bool shown = false; // shown once, and so placed
    AreaHeights heights;
    mutable QHash<QPair<int, int>, AreaHeights> measured; // by exercise and width

    QComboBox *exerciseChooser;
    QComboBox *lengthChooser;
    QTabWidget *tabs;
    QStackedWidget *pages;
    // Start page.
    QLabel *streakLine;
    QTreeWidget *exerciseList;
    QLabel *chosenStatus;
    QPushButton *startButton;
    QPushButton *reviewButton;
    QComboBox *resetScope;
    QPushButton *resetButton;
    // Question page.
    QWidget *questionArea;
    QLabel *counter;
    QWidget *promptArea;
    QLabel *promptPicture;
    QLabel *promptText;
    HoistView *promptHoist;
    MorsePrompt *morsePrompt;
    HoistView *measurer;
    QList<AnswerButton *> answerButtons;
    QList<QObject *> digitKeys;
    QWidget *answerArea;
    QGridLayout *answerGrid;
    QWidget *typedRow;
    QLabel *typedLabel;
    QLineEdit *typedEdit;
    KeyingPad *keyPad;
    QWidget *replyArea;
    QLabel *feedback;
    HoistView *feedbackHoist;
    QPushButton *nextButton;
    RoundSummary *summaryPage;
    QScrollArea *progressScroll;
    ProgressView *progressView = nullptr; // made when its tab is first opened
    QLabel *statusLine;
    QString lastSaveError; // shown in the status line until a save succeeds
};
