// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/trainingwindow.h"

#include "core/flagcatalogue.h"
#include "core/hoist.h"
#include "training/answerbutton.h"
#include "training/answers.h"
#include "training/dailyreview.h"
#include "training/keyingpad.h"
#include "training/koch.h"
#include "training/morseprompt.h"
#include "training/progressview.h"
#include "training/roundsummary.h"
#include "training/sendingexercise.h"
#include "ui/hoistview.h"
#include "ui/messagebox.h"
#include "ui/pictures.h"
#include "ui/windowplacement.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <numeric>

using namespace training;

namespace {

constexpr qreal promptFlagScale = 2.0; // the flag asked about, twice its catalogue size
constexpr qreal answerFlagScale = 1.0;
constexpr qreal answerHoistScale = 0.6; // three flags of a hoist in a button's height
constexpr qreal promptFontScale = 1.5;
constexpr QSize firstSize(820, 760);
// The answers whose texts are longest are measured for an exercise's answer
// height; wrapping makes the longest text the tallest but for a word or so.
constexpr int measuredAnswers = 12;
const QString trainerTitle = QStringLiteral("Тренировка");
const QString rightWord = QStringLiteral("Верно! ");
const QString wrongWord = QStringLiteral("Неверно. Правильно: ");
const QString chosenWord = QStringLiteral("Выбранный ответ — ");

// Counterpart of textOf: a side shown as flags gives a list here and no text there, and a side
// shown in words the reverse. A button can therefore be handed both results without asking which
// side it shows.
QList<int> flagsOf(const Card &card, Side side)
{
    if (side == Side::Flag)
        return {card.flag};
    if (side == Side::Hoist)
        return hoist::hoistOf(card.code);
    return {};
}

// Sides shown as pictures, played or keyed give a null string. measure() relies on its size of 0
// to see that there is no text to compare.
QString textOf(const Card &card, Side side)
{
    return side == Side::Label || side == Side::Meaning || side == Side::Code
               ? shownText(card, side)
               : QString();
}

// What the question shows in words: a card to key shows its code and meaning.
QString promptOf(const Exercise &e, const Card &card)
{
    return e.answer == Side::Keyed ? sendingPrompt(card) : textOf(card, e.question);
}

qreal answerScale(Side side)
{
    return side == Side::Hoist ? answerHoistScale : answerFlagScale;
}

QLabel *plainLabel(QWidget *parent = nullptr)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The rectangle is a million pixels high so that only the width limits the text. The width is kept
// at 1 or more because measure() subtracts a hoist's width from the reply's, which can leave
// nothing in a narrow window.
int wrappedHeight(const QFontMetrics &metrics, int width, const QString &text)
{
    return metrics.boundingRect(QRect(0, 0, qMax(1, width), 1000000), Qt::TextWordWrap, text)
        .height();
}

} // namespace

// The pages are built before the signals are connected, because buildStartPage and
// buildQuestionPage create the buttons, the edit and the key pad that the connections use. The
// last exercise is looked up once everything exists, and showStartPage comes at the end since it
// fills the list from the loaded state.
TrainingWindow::TrainingWindow(const QString &dataFolder, const QString &progressFolder,
                               quint32 seed, QWidget *parent, training::Clock dayClock)
    : QWidget(parent, Qt::Window), all(buildExercises(dataFolder)), clock(std::move(dayClock)),
      store(progressFolder, clock),
      saver(store, this,
            [this](const QString &error, const Progress *merged) { saveReported(error, merged); }),
      random(seed)
{
    setWindowTitle(trainerTitle);
    setWindowIcon(lifebuoyIcon());
    setAccessibleName(trainerTitle);
    // Loaded before the choosers are made: the round length and the exercise selected at the start
    // are both taken from it.
    state = store.load();

    exerciseChooser = new QComboBox(this);
    for (const Exercise &e : std::as_const(all))
        exerciseChooser->addItem(e.title);
    exerciseChooser->setAccessibleName(QStringLiteral("Упражнение"));
    exerciseChooser->setAccessibleDescription(QStringLiteral("Что спрашивать и что отвечать"));
    lengthChooser = new QComboBox(this);
    lengthChooser->addItem(QString::number(shortRound), shortRound);
    lengthChooser->addItem(QString::number(longRound), longRound);
    // Index 1 is the long round because it was added second. The length itself travels as item
    // data, which roundLengthChosen reads back, so the labels can change without harm.
    lengthChooser->setCurrentIndex(state.roundLength == longRound ? 1 : 0);
    lengthChooser->setAccessibleName(QStringLiteral("Вопросов в раунде"));
    auto *exerciseLabel = new QLabel(QStringLiteral("&Упражнение:"), this);
    exerciseLabel->setBuddy(exerciseChooser);
    auto *lengthLabel = new QLabel(QStringLiteral("&Вопросов в раунде:"), this);
    lengthLabel->setBuddy(lengthChooser);
    auto *top = new QHBoxLayout;
    top->addWidget(exerciseLabel);
    top->addWidget(exerciseChooser, 1);
    top->addSpacing(12);
    top->addWidget(lengthLabel);
    top->addWidget(lengthChooser);

    tabs = new QTabWidget(this);
    pages = new QStackedWidget;
    pages->setObjectName(QStringLiteral("pages"));
    summaryPage = new RoundSummary;
    // The order in which the three pages are added gives them the numbers that page() returns. It
    // has to agree with StartPage, QuestionPage and SummaryPage, or goOn and the checks before an
    // answer would act for the wrong page.
    pages->addWidget(buildStartPage());
    // The question page scrolls rather than stretch the window when an
    // exercise needs more room than the window has.
    auto *questionScroll = new QScrollArea;
    questionScroll->setWidget(buildQuestionPage());
    questionScroll->setWidgetResizable(true);
    questionScroll->setFrameShape(QFrame::NoFrame);
    questionScroll->setAccessibleName(QStringLiteral("Вопрос"));
    pages->addWidget(questionScroll);
    pages->addWidget(summaryPage);
    tabs->addTab(pages, QStringLiteral("Вопросы"));

    auto *progressPage = new QWidget;
    auto *progressLayout = new QVBoxLayout(progressPage);
    progressScroll = new QScrollArea;
    progressScroll->setWidgetResizable(true);
    progressScroll->setAccessibleName(QStringLiteral("Прогресс по упражнениям"));
    progressLayout->addWidget(progressScroll, 1);
    tabs->addTab(progressPage, QStringLiteral("Прогресс"));
    // The rows of every exercise are made when the tab is first opened, and
    // kept up to date while it is shown: few open it, and its rows are the
    // most widgets of the window.
    connect(tabs, &QTabWidget::currentChanged, this, &TrainingWindow::refreshProgressView);

    statusLine = plainLabel(this);
    statusLine->setObjectName(QStringLiteral("statusLine"));
    statusLine->setWordWrap(true);
    statusLine->setAccessibleName(QStringLiteral("Строка состояния"));
    statusLine->setText(store.loadNote());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs, 1);
    layout->addWidget(statusLine);

    // `activated` is sent for a choice by the user and not for setCurrentIndex. That lets the code
    // move the chooser, as the exercise list does on every change of row, without starting a
    // round.
    connect(exerciseChooser, &QComboBox::activated, this, &TrainingWindow::chooseExercise);
    connect(lengthChooser, &QComboBox::activated, this, &TrainingWindow::roundLengthChosen);
    connect(nextButton, &QPushButton::clicked, this, &TrainingWindow::goOn);
    connect(summaryPage->newRoundButton(), &QPushButton::clicked, this,
            &TrainingWindow::startChosen);
    connect(summaryPage->mistakesButton(), &QPushButton::clicked, this,
            &TrainingWindow::startMistakes);
    connect(summaryPage->startPageButton(), &QPushButton::clicked, this,
            &TrainingWindow::showStartPage);
    connect(typedEdit, &QLineEdit::textEdited, this, &TrainingWindow::typedEdited);
    connect(keyPad, &KeyingPad::keyed, this, &TrainingWindow::answerKeyed);
    for (int slot = 0; slot < answersPerQuestion; ++slot) {
        connect(answerButtons[slot], &AnswerButton::clicked, this,
                [this, slot] { answerChosen(slot); });
        // F1-F4 and Alt+1-4 choose whatever the question; the digits alone
        // only where no answer is typed, since there they would be answers.
        const QKeySequence keys[] = {QKeySequence(Qt::Key_F1 + slot),
                                     QKeySequence(Qt::ALT | (Qt::Key_1 + slot)),
                                     QKeySequence(Qt::Key_1 + slot)};
        for (const QKeySequence &sequence : keys) {
            auto *key = new QShortcut(sequence, this);
            connect(key, &QShortcut::activated, this, [this, slot] { answerChosen(slot); });
            // Only the shortcut of the bare digit is remembered, for showQuestion to switch on and
            // off. For slot 0 the three keys are F1, Alt+1 and 1, and the first two stay enabled.
            if (sequence == keys[2])
                digitKeys.append(key);
        }
    }
    // The main Enter key and the one on the number pad are different keys to Qt, so each needs its
    // own shortcut.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto *enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, &TrainingWindow::goOn);
    }
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    WindowPlacement::keep(this, QStringLiteral("trainer"), firstSize);
    // The exercise is remembered by key and not by position, so a changed order of exercises does
    // no harm. A key that is no longer there falls back to the first exercise.
    const int last = [&] {
        for (int i = 0; i < all.size(); ++i)
            if (all[i].key == state.lastExercise)
                return i;
        return 0;
    }();
    // With no exercises the index is 0 although nothing stands there, which is why startChosen
    // checks for an empty list before it uses the index.
    exerciseIndex = qBound(0, last, qMax(0, int(all.size()) - 1));
    exerciseChooser->setCurrentIndex(exerciseIndex);
    showStartPage();
}

TrainingWindow::~TrainingWindow() = default;

QWidget *TrainingWindow::buildStartPage()
{
    auto *page = new QWidget;
    streakLine = plainLabel();
    streakLine->setObjectName(QStringLiteral("streakLine"));
    streakLine->setAccessibleName(QStringLiteral("Дней подряд"));
    exerciseList = new QTreeWidget;
    exerciseList->setObjectName(QStringLiteral("exerciseList"));
    exerciseList->setAccessibleName(QStringLiteral("Упражнения"));
    exerciseList->setRootIsDecorated(false);
    exerciseList->setUniformRowHeights(true);
    exerciseList->setHeaderLabels({QStringLiteral("Упражнение"), QStringLiteral("К повторению"),
                                   QStringLiteral("Новых"), QStringLiteral("Освоено")});
    exerciseList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    exerciseList->header()->setStretchLastSection(false);
    // The count columns are as wide as their contents, set by fitListColumns
    // whenever the counts change: left to the header, every change of the
    // list's width measured every row again.
    for (int column = 1; column < 4; ++column)
        exerciseList->header()->setSectionResizeMode(column, QHeaderView::Fixed);
    exerciseList->installEventFilter(this);
    // One row for each exercise, in the order of `all`. The row number is used as the exercise's
    // index by the selection handler, refreshStartPage and showStartPage, so sorting this list
    // would pair rows with the wrong exercises.
    for (const Exercise &e : std::as_const(all)) {
        auto *item = new QTreeWidgetItem(exerciseList, {e.title});
        for (int column = 1; column < 4; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    chosenStatus = plainLabel();
    chosenStatus->setObjectName(QStringLiteral("chosenStatus"));
    chosenStatus->setAccessibleName(QStringLiteral("Выбранное упражнение"));
    startButton = new QPushButton(QStringLiteral("&Начать упражнение (Enter)"));
    startButton->setObjectName(QStringLiteral("startButton"));
    reviewButton = new QPushButton(QStringLiteral("&Повторить всё, что пора"));
    reviewButton->setObjectName(QStringLiteral("reviewButton"));
    reviewButton->setAccessibleDescription(
        QStringLiteral("Один раунд из карточек всех упражнений, которым пора на повторение"));
    resetScope = new QComboBox;
    resetScope->setObjectName(QStringLiteral("resetScope"));
    // resetProgress takes index 1 to mean every exercise, so the order of these two entries
    // matters.
    resetScope->addItems({QStringLiteral("этого упражнения"), QStringLiteral("всех упражнений")});
    resetScope->setAccessibleName(QStringLiteral("Чей прогресс сбросить"));
    resetButton = new QPushButton(QStringLiteral("&Сбросить прогресс"));
    resetButton->setObjectName(QStringLiteral("resetButton"));
    resetButton->setAccessibleDescription(
        QStringLiteral("Возвращает карточки в начало, спросив сначала"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(startButton);
    buttons->addWidget(reviewButton);
    buttons->addStretch();
    buttons->addWidget(resetButton);
    buttons->addWidget(resetScope);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(streakLine);
    layout->addWidget(exerciseList, 1);
    layout->addWidget(chosenStatus);
    layout->addLayout(buttons);

    // Keeps the chooser above in step with the list. The row is -1 when no item is current, and
    // then the chosen exercise stays as it was. The page is refreshed even if the index did not
    // change, for the line about the chosen exercise is written there.
    connect(exerciseList, &QTreeWidget::currentItemChanged, this, [this] {
        const int row = exerciseList->indexOfTopLevelItem(exerciseList->currentItem());
        if (row >= 0 && row != exerciseIndex) {
            exerciseIndex = row;
            exerciseChooser->setCurrentIndex(row);
        }
        refreshStartPage();
    });
    connect(exerciseList, &QTreeWidget::itemActivated, this, &TrainingWindow::startChosen);
    connect(startButton, &QPushButton::clicked, this, &TrainingWindow::startChosen);
    connect(reviewButton, &QPushButton::clicked, this, &TrainingWindow::startReview);
    connect(resetButton, &QPushButton::clicked, this, &TrainingWindow::resetProgress);
    return page;
}

QWidget *TrainingWindow::buildQuestionPage()
{
    questionArea = new QWidget;
    counter = plainLabel();
    counter->setObjectName(QStringLiteral("counter"));
    promptArea = new QWidget;
    promptArea->setObjectName(QStringLiteral("promptArea"));
    promptPicture = new QLabel;
    promptPicture->setTextFormat(Qt::PlainText);
    promptPicture->setAlignment(Qt::AlignCenter);
    promptPicture->setAccessibleName(QStringLiteral("Флаг вопроса"));
    promptText = plainLabel();
    promptText->setObjectName(QStringLiteral("prompt"));
    promptText->setWordWrap(true);
    promptText->setAlignment(Qt::AlignCenter);
    promptText->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont big = promptText->font();
    big.setPointSizeF(big.pointSizeF() * promptFontScale);
    promptText->setFont(big);
    promptText->setAccessibleName(QStringLiteral("Вопрос"));
    promptHoist = new HoistView;
    promptHoist->setLabelsShown(false);
    // A hidden view used by measure() for its size hints. Measuring sets one card after another,
    // which on the visible hoists would overwrite the question or the reply being shown.
    measurer = new HoistView(this);
    measurer->hide();
    auto *prompt = new QHBoxLayout(promptArea);
    prompt->setContentsMargins(0, 0, 0, 0);
    prompt->addStretch();
    prompt->addWidget(promptPicture);
    prompt->addWidget(promptHoist);
    prompt->addWidget(promptText, 1);
    morsePrompt = new MorsePrompt;
    morsePrompt->hide();
    prompt->addWidget(morsePrompt, 1);
    prompt->addStretch();

    answerArea = new QWidget;
    answerArea->setObjectName(QStringLiteral("answerArea"));
    // As tall as what it shows (or the room a round keeps), never more.
    answerArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    answerGrid = new QGridLayout;
    auto *grid = answerGrid;
    for (int slot = 0; slot < answersPerQuestion; ++slot) {
        auto *button = new AnswerButton(slot + 1);
        // The height is fixed because fitQuestionArea gives all the buttons one height for the
        // whole round; the layout may stretch them in width only.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        answerButtons.append(button);
        grid->addWidget(button, slot / 2, slot % 2);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // One button is enough to watch: both columns have the same stretch, so a change in the grid's
    // width shows in the width of the first button. eventFilter then fits the area anew.
    answerButtons.first()->installEventFilter(this);

    typedRow = new QWidget;
    typedLabel =
        new QLabel(QStringLiteral("Или &введите ответ (букву, цифру или код) и нажмите Enter:"));
    typedEdit = new QLineEdit;
    typedEdit->setObjectName(QStringLiteral("typedEdit"));
    typedEdit->setAccessibleName(QStringLiteral("Ответ с клавиатуры"));
    typedLabel->setBuddy(typedEdit);
    auto *typed = new QHBoxLayout(typedRow);
    typed->setContentsMargins(0, 0, 0, 0);
    typed->addWidget(typedLabel);
    typed->addWidget(typedEdit);
    typed->addStretch();

    keyPad = new KeyingPad;
    keyPad->setObjectName(QStringLiteral("keyingPad"));
    keyPad->hide();
    // The answers to choose and the key pad take turns in one place.
    auto *answers = new QVBoxLayout(answerArea);
    answers->setContentsMargins(0, 0, 0, 0);
    answers->addLayout(grid);
    answers->addWidget(keyPad);
    answers->addStretch();

    replyArea = new QWidget;
    replyArea->setObjectName(QStringLiteral("replyArea"));
    feedback = plainLabel();
    feedback->setObjectName(QStringLiteral("feedback"));
    feedback->setWordWrap(true);
    feedback->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    feedback->setAccessibleName(QStringLiteral("Отклик"));
    feedbackHoist = new HoistView;
    feedbackHoist->setLabelsShown(true);
    nextButton = new QPushButton(QStringLiteral("&Дальше (Enter)"));
    nextButton->setAccessibleDescription(QStringLiteral("Следующий вопрос"));
    auto *answerRow = new QHBoxLayout(replyArea);
    answerRow->setContentsMargins(0, 0, 0, 0);
    answerRow->addWidget(feedbackHoist, 0, Qt::AlignTop);
    answerRow->addWidget(feedback, 1);
    answerRow->addWidget(nextButton, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(questionArea);
    layout->addWidget(counter);
    layout->addWidget(promptArea);
    layout->addWidget(answerArea);
    layout->addWidget(typedRow);
    layout->addWidget(replyArea);
    layout->addStretch();
    return questionArea;
}

int TrainingWindow::page() const
{
    return pages->currentIndex();
}

// The exercise of the question now open, which in a mixed round need not be the one chosen. After
// the last answer no question is open and the last one asked stands in; before the first round it
// is the chosen exercise.
const Exercise &TrainingWindow::askedExercise() const
{
    if (!current.questions.isEmpty() && !current.finished())
        return all.at(current.current().exercise);
    if (!current.questions.isEmpty())
        return all.at(current.questions.last().exercise);
    return exercise();
}

bool TrainingWindow::typingAsked() const
{
    return page() == QuestionPage && !answered && !current.finished() &&
           askedExercise().typedAnswers();
}

void TrainingWindow::showStartPage()
{
    refreshStartPage();
    tabs->setCurrentIndex(QuestionsTab);
    pages->setCurrentIndex(StartPage);
    // chooseExercise moves the index without touching the list, so the list's row may lag behind
    // until here. The selection handler then finds the row equal to exerciseIndex and leaves the
    // chooser alone.
    exerciseList->setCurrentItem(exerciseList->topLevelItem(exerciseIndex));
    exerciseList->setFocus();
}

// As wide as the header's own measure of a column sized to its contents.
void TrainingWindow::fitListColumns()
{
    QHeaderView *header = exerciseList->header();
    const QAbstractItemView *view = exerciseList; // where the measure is public
    // Column 0 stretches over what remains and is left out. Each count column takes the wider of
    // its heading and its widest cell, within the header's own limits.
    for (int column = 1; column < 4; ++column)
        header->resizeSection(
            column, qBound(header->minimumSectionSize(),
                           qMax(view->sizeHintForColumn(column), header->sectionSizeHint(column)),
                           header->maximumSectionSize()));
}

void TrainingWindow::refreshStartPage()
{
    // The clock is read once, so that every count on the page and the streak belong to the same
    // day even if midnight passes meanwhile.
    const QDate today = clock().date();
    int dueAll = 0;
    for (int i = 0; i < all.size(); ++i) {
        const ExerciseStatus s = exerciseStatus(all[i], state, today);
        dueAll += s.due;
        QTreeWidgetItem *item = exerciseList->topLevelItem(i);
        item->setText(1, QString::number(s.due));
        item->setText(2, QString::number(s.fresh));
        item->setText(3, QStringLiteral("%1 %").arg(s.masteredPercent));
        if (i == exerciseIndex)
            chosenStatus->setText(
                QStringLiteral("«%1»: К повторению сегодня: %2   Новых: %3   Освоено: %4 %")
                    .arg(all[i].title)
                    .arg(s.due)
                    .arg(s.fresh)
                    .arg(s.masteredPercent));
    }
    // Comes after the loop because the widths depend on the texts just set.
    fitListColumns();
    streakLine->setText(QStringLiteral("Дней подряд: %1   К повторению сегодня всего: %2")
                            .arg(streakOn(state.streak, today))
                            .arg(dueAll));
    // A review needs at least one card due: exercises with 4, 0 and 7 due add up to 11 and enable
    // the button, while a sum of 0 disables it.
    reviewButton->setEnabled(dueAll > 0);
}

// Choosing an exercise starts its round at once and drops a round under way. Answers already given
// are not lost, since each was put into the state as it came.
void TrainingWindow::chooseExercise(int index)
{
    if (index < 0 || index >= all.size())
        return;
    exerciseIndex = index;
    exerciseChooser->setCurrentIndex(index);
    startChosen();
}

void TrainingWindow::startChosen()
{
    if (all.isEmpty())
        return;
    // Changed in memory only. It is handed to the saver together with the next answer, reset or
    // change of round length.
    state.lastExercise = exercise().key;
    // Questions hold positions in the deck, not cards. The deck is therefore put into the order
    // chosen on the Morse prompt before startRound picks positions from it; reordered later, the
    // same positions would name other cards.
    if (exercise().koch)
        all[exerciseIndex].deck =
            koch::deckInOrder(*exercise().pool, exercise().deck, morsePrompt->order());
    beginRound(training::startRound(all, exerciseIndex, state.exercises.value(exercise().key),
                                    state.roundLength, clock().date(), random));
}

// Builds a round from given deck positions, in their order and without regard to the round length.
// Positions outside the deck are skipped and a repeated one is asked again. If none is left the
// round is empty, and showQuestion says that there is nothing to ask.
void TrainingWindow::askCards(int index, const QList<int> &deckPositions)
{
    if (index < 0 || index >= all.size())
        return;
    Round round;
    for (int position : deckPositions) {
        if (position < 0 || position >= all[index].deck.size())
            continue;
        Question q;
        q.exercise = index;
        q.deckPosition = position;
        q.choices = choicesFor(all[index], position, state, random);
        round.questions.append(q);
    }
    beginRound(std::move(round));
}

void TrainingWindow::startReview()
{
    // Such a round can mix exercises. For this reason each question carries its own exercise
    // index, and fitQuestionArea takes the largest heights over all the exercises asked.
    beginRound(reviewRound(all, state, state.roundLength, clock().date(), random));
}

void TrainingWindow::startMistakes()
{
    // The new round is complete before beginRound is entered, so it can be drawn from `current`,
    // which beginRound then replaces.
    beginRound(mistakesRound(current, all, state, random));
}

// Every way of starting a round ends here. The question page comes up first, since a resize of the
// buttons is followed only while that page is current; the heights are fixed next, so that the
// first question already appears in its final layout.
void TrainingWindow::beginRound(Round round)
{
    current = std::move(round);
    tabs->setCurrentIndex(QuestionsTab);
    pages->setCurrentIndex(QuestionPage);
    fitQuestionArea();
    showQuestion();
}

// Finds heights that suit the cards of one exercise at one width, so that the parts of the page
// need not move from question to question. Laying out every text would be slow, so only the likely
// tallest are tried. The result is remembered by exercise and width, because the same pair comes
// back with each new round.
TrainingWindow::AreaHeights TrainingWindow::measure(int index, int width) const
{
    const auto key = qMakePair(index, width);
    if (const auto found = measured.constFind(key); found != measured.constEnd())
        return *found;
    const Exercise &e = all.at(index);
    const Pool &pool = *e.pool;
    AreaHeights h;
    const QFontMetrics promptMetrics(promptText->font());
    const QFontMetrics replyMetrics(feedback->font());
    // Two columns share the width less one spacing: a width of 800 with a spacing of 6 gives
    // buttons of 397.
    const int buttonWidth = (width - questionArea->layout()->spacing()) / 2;
    // The reply text lies between the hoist and the Next button, hence two spacings. The hoist's
    // width differs from card to card and is subtracted later, for each card.
    const int replyWidth =
        width - nextButton->sizeHint().width() - 2 * questionArea->layout()->spacing();
    // The tallest prompt and reply come from the longest texts and hoists;
    // only the longest few by each measure are laid out.
    // Each length is taken once, not in every comparison: a description is
    // a string made anew. A measure that gives every card nothing (the text
    // of a picture side) picks none.
    const auto longest = [](qsizetype count, const auto &length) {
        QList<qsizetype> lengths(count);
        for (qsizetype i = 0; i < count; ++i)
            lengths[i] = length(int(i));
        if (std::all_of(lengths.cbegin(), lengths.cend(), [](qsizetype l) { return l == 0; }))
            return QList<int>();
        QList<int> order(count);
        std::iota(order.begin(), order.end(), 0);
        // A deck of 5 cards yields all 5, one of 200 just the 12 longest. The sort moves elements
        // within the list without reallocating it, so `end` is still valid for the erase that
        // follows.
        const auto end = order.begin() + qMin<qsizetype>(measuredAnswers, count);
        std::partial_sort(order.begin(), end, order.end(),
                          [&](int a, int b) { return lengths[a] > lengths[b]; });
        order.erase(end, order.end());
        return order;
    };
    // Gathers the picks of three measures: prompt text, description, and picture height or code
    // length, whichever the card has. That makes at most 3 × 12 = 36 cards, fewer where one card
    // leads by several measures.
    QList<int> positions;
    for (const auto &length :
         {std::function<qsizetype(int)>([&](int p) { return promptOf(e, e.card(p)).size(); }),
          std::function<qsizetype(int)>([&](int p) { return describeCard(e.card(p)).size(); }),
          std::function<qsizetype(int)>([&](int p) {
              const Card &card = e.card(p);
              return card.flag >= 0 ? qsizetype(flagEntry(card.flag).pictureSize.height())
                                    : card.code.size();
          })}) {
        for (int p : longest(e.deck.size(), length))
            if (!positions.contains(p))
                positions.append(p);
    }
    int longestDescription = 0;
    for (int position : std::as_const(positions)) {
        const Card &card = e.card(position);
        switch (e.question) {
        case Side::Flag:
            h.prompt =
                qMax(h.prompt, int(flagEntry(card.flag).pictureSize.height() * promptFlagScale));
            break;
        case Side::Hoist:
            measurer->setCode(card.code);
            h.prompt = qMax(h.prompt, measurer->sizeHint().height());
            break;
        case Side::Label:
        case Side::Meaning:
        case Side::Code:
        case Side::Keyed:
            h.prompt = qMax(h.prompt, wrappedHeight(promptMetrics, width, promptOf(e, card)));
            break;
        case Side::Sound:
        case Side::Light:
        case Side::SoundAndLight:
            h.prompt = qMax(h.prompt, morsePrompt->layout()->totalHeightForWidth(width));
            h.prompt = qMax(h.prompt, morsePrompt->sizeHint().height());
            break;
        }
        // Gives the measurer new content for the reply, so the prompt's height has to be read from
        // it before this point, as the switch above does.
        measurer->setFlags(card.flag >= 0 ? QList<int>{card.flag} : hoist::hoistOf(card.code));
        const int hoistWidth = measurer->sizeHint().width();
        const int hoistHeight = measurer->sizeHint().height();
        const int text =
            wrappedHeight(replyMetrics, replyWidth - hoistWidth, wrongWord + describeCard(card));
        // Kept apart from h.reply because the description may have a second text below it, while
        // the hoist stands beside the text. The two are combined after the answers are measured.
        longestDescription = qMax(longestDescription, text);
        h.reply = qMax(h.reply, hoistHeight);
    }
    // The answers: every card of the pool can be offered; the longest texts
    // and the tallest pictures decide.
    QList<int> order =
        longest(pool.cards.size(), [&](int i) { return textOf(pool.cards[i], e.answer).size(); });
    for (int i :
         longest(pool.cards.size(), [&](int i) { return describeCard(pool.cards[i]).size(); }))
        if (!order.contains(i))
            order.append(i);
    // Pictures are compared by height over the whole pool and not just the picked cards, as the
    // picks go by text length, which says nothing about a picture.
    QSize tallest;
    for (const Card &card : pool.cards) {
        const QSize s = AnswerButton::flagsSizeOf(flagsOf(card, e.answer), answerScale(e.answer));
        if (s.height() > tallest.height())
            tallest = s;
    }
    AnswerButton *button = answerButtons.first();
    // Covers answers shown as pictures alone. For these the text measure picks no cards, and those
    // picked by description need not include the tallest picture.
    h.answer = button->heightWith(buttonWidth, tallest, QString());
    int longestChosen = 0;
    for (int i : std::as_const(order)) {
        const Card &card = pool.cards[i];
        const QSize s = AnswerButton::flagsSizeOf(flagsOf(card, e.answer), answerScale(e.answer));
        h.answer = qMax(h.answer, button->heightWith(buttonWidth, s, textOf(card, e.answer)));
        longestChosen = qMax(longestChosen, wrappedHeight(replyMetrics, replyWidth,
                                                          chosenWord + describeCard(card)));
    }
    // The reply: "wrong, right is ..." and, for a wrong choice, what the
    // chosen answer means, below it.
    h.reply = qMax(h.reply, longestDescription + replyMetrics.lineSpacing() + longestChosen);
    // The row takes the tallest of its parts. With a description of 60, a line spacing of 20 and a
    // chosen answer of 40 the text needs 120, which wins over a hoist of 90 and a button of 30.
    h.reply = qMax(h.reply, nextButton->sizeHint().height());
    measured.insert(key, h);
    return h;
}

void TrainingWindow::fitQuestionArea()
{
    // Until the window is shown and placed the area has no width of its own
    // yet, and a measure at a passing width would be thrown away; the window
    // fits it once it is shown.
    if (!shown)
        return;
    // The floor of 200 keeps the button and text widths usable when the area is very narrow.
    const int width = qMax(200, questionArea->contentsRect().width() -
                                    questionArea->layout()->contentsMargins().left() -
                                    questionArea->layout()->contentsMargins().right());
    // Each exercise is listed once, so a round with a single exercise is measured once however
    // many questions it has. An empty round leaves all heights at 0, and the counter line then
    // carries the message.
    QList<int> asked;
    for (const Question &q : std::as_const(current.questions))
        if (!asked.contains(q.exercise))
            asked.append(q.exercise);
    AreaHeights h;
    for (int index : std::as_const(asked)) {
        const AreaHeights one = measure(index, width);
        h.prompt = qMax(h.prompt, one.prompt);
        h.answer = qMax(h.answer, one.answer);
        h.reply = qMax(h.reply, one.reply);
    }
    heights = h;
    promptArea->setFixedHeight(h.prompt);
    for (AnswerButton *button : std::as_const(answerButtons))
        button->setFixedHeight(h.answer);
    replyArea->setFixedHeight(h.reply);
    bool typed = false;
    for (int index : std::as_const(asked))
        typed = typed || all.at(index).typedAnswers();
    // The typed row keeps its room in every exercise of the round where one
    // of them takes typed answers.
    QSizePolicy keep = typedRow->sizePolicy();
    keep.setRetainSizeWhenHidden(typed);
    typedRow->setSizePolicy(keep);
    // A round that asks both for answers to choose and for keyed ones keeps
    // the room of the taller of the two, so that nothing below them moves
    // from one question to the next.
    bool keyed = false;
    bool chosen = false;
    for (int index : std::as_const(asked)) {
        keyed = keyed || all.at(index).answer == Side::Keyed;
        chosen = chosen || all.at(index).answer != Side::Keyed;
    }
    // Rounded up, so that an odd last answer still gets a row. Four answers make 2 rows; at a
    // height of 50 and a spacing of 6 they need 2 × 50 + 6 = 106. A negative spacing counts as
    // none.
    const int rows = (answersPerQuestion + 1) / 2;
    const int choices = rows * h.answer + (rows - 1) * qMax(0, answerGrid->verticalSpacing());
    // With just one kind of answer in the round the minimum goes back to 0, which also undoes what
    // an earlier mixed round had set.
    answerArea->setMinimumHeight(keyed && chosen ? qMax(choices, keyPad->sizeHint().height()) : 0);
}

// A round begun before the window was first shown has not been fitted yet and is fitted here. The
// flag is set beforehand because fitQuestionArea returns at once while it is false. Later shows
// change nothing.
void TrainingWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!shown) {
        shown = true;
        if (page() == QuestionPage)
            fitQuestionArea();
    }
}

// Only watches: the events go on to their widgets, since the base class does not swallow them.
bool TrainingWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == exerciseList) {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            fitListColumns();
    } else if (event->type() == QEvent::Resize && watched == answerButtons.value(0)) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        // A change in height alone is ignored. fitQuestionArea itself sets the height of this
        // button, so answering that would make each fitting call for another.
        if (resize->size().width() != resize->oldSize().width() && page() == QuestionPage)
            fitQuestionArea();
    }
    return QWidget::eventFilter(watched, event);
}

// Clears what the last answer left, then shows the parts that match the exercise's question and
// answer sides. Everything is set for each question anew, because the next question of a mixed
// round may belong to another exercise.
void TrainingWindow::showQuestion()
{
    answered = false;
    feedback->clear();
    feedbackHoist->setFlags({});
    nextButton->setEnabled(false);
    typedEdit->clear();
    // Must return before current.current() is used, as an empty round has no question to give.
    if (current.questions.isEmpty()) {
        counter->setText(
            QStringLiteral("Здесь нечего спрашивать: нет карточек или всё повторено."));
        promptPicture->hide();
        promptHoist->hide();
        morsePrompt->hide();
        promptText->clear();
        for (AnswerButton *button : std::as_const(answerButtons))
            button->hide();
        typedRow->hide();
        return;
    }
    const Question &q = current.current();
    const Exercise &e = all.at(q.exercise);
    const Card &card = e.card(q.deckPosition);
    // Results grow by one with each answer, so after 3 answers in a round of 10 this reads as
    // question 4 of 10.
    counter->setText(QStringLiteral("Вопрос %1 из %2 — %3")
                         .arg(current.results.size() + 1)
                         .arg(current.questions.size())
                         .arg(e.title));
    promptPicture->setVisible(e.question == Side::Flag);
    if (e.question == Side::Flag) {
        // The flag is drawn in device pixels and then labelled with the screen's ratio. At a ratio
        // of 1.5 it is drawn at scale 3.0 and appears at 2.0, sharp and at the height measure()
        // reckoned with.
        QPixmap picture = renderFlag(card.flag, devicePixelRatioF() * promptFlagScale);
        picture.setDevicePixelRatio(devicePixelRatioF());
        promptPicture->setPixmap(picture);
    }
    promptHoist->setVisible(e.question == Side::Hoist);
    promptHoist->setCode(e.question == Side::Hoist ? card.code : QString());
    promptText->setText(promptOf(e, card));
    // Hidden when the question has no words, so that the empty label takes no room beside the
    // picture.
    promptText->setVisible(!promptText->text().isEmpty());
    morsePrompt->setVisible(isMorse(e.question));
    if (isMorse(e.question)) {
        morsePrompt->showKoch(e.koch, e.koch ? koch::stateText(e, state.exercises.value(e.key))
                                             : QString());
        morsePrompt->ask(card.code, e.question);
    }

    const bool keyed = e.answer == Side::Keyed;
    keyPad->setVisible(keyed);
    // The pad is closed for every other kind of question, so that it does not stay open from a
    // keyed one before it.
    if (keyed)
        keyPad->open();
    else
        keyPad->close();
    const bool typed = e.typedAnswers();
    for (QObject *key : std::as_const(digitKeys))
        static_cast<QShortcut *>(key)->setEnabled(!typed);
    const qreal scale = answerScale(e.answer);
    for (int slot = 0; slot < answersPerQuestion; ++slot) {
        AnswerButton *button = answerButtons[slot];
        // The name on the button follows the shortcuts set above: where answers are typed the bare
        // digits are off, so the button shows F1 and not 1.
        button->setKeyName(typed ? QStringLiteral("F%1").arg(slot + 1) : QString::number(slot + 1));
        // A question may have fewer choices than there are buttons, and the rest are hidden. A
        // keyed question shows none, whatever its choices.
        button->setVisible(!keyed && slot < q.choices.size());
        if (slot < q.choices.size()) {
            const Card &choice = e.pool->cards.at(q.choices[slot]);
            button->setAnswer(flagsOf(choice, e.answer), scale, textOf(choice, e.answer));
        }
    }
    typedEdit->setMaxLength(e.typedLength());
    typedRow->setVisible(typed);
    typedEdit->setEnabled(true);
    // goOn looks at the focus to decide what Enter means, so the focus has to start on the part
    // that takes this question's answer.
    if (keyed)
        keyPad->setFocus();
    else if (typed)
        typedEdit->setFocus();
    else
        answerButtons.first()->setFocus();
}

// Clicks and shortcuts both arrive here, and the shortcuts work on any page and after an answer
// too, so everything is checked again. finished() is tested before current.current(), which needs
// an open question.
void TrainingWindow::answerChosen(int slot)
{
    if (answered || current.finished() || slot >= current.current().choices.size() ||
        page() != QuestionPage || askedExercise().answer == Side::Keyed)
        return;
    // Choices hold indices into the pool, not into the deck; answerWith takes the same kind of
    // index.
    const int chosen = current.current().choices.at(slot);
    // Records the answer in the round and in the state. showFeedback marks the right button for
    // every kind of answer, so only a wrong choice has to be marked here.
    const bool right = answerWith(current, all, state, chosen, clock());
    if (!right)
        answerButtons[slot]->setMark(AnswerButton::Mark::Wrong);
    showFeedback(right);
}

// Replaces what was typed by the form typedForm makes of it. setText does not send textEdited, so
// the correction does not call this again.
void TrainingWindow::typedEdited(const QString &text)
{
    if (current.questions.isEmpty())
        return;
    const QString form = typedForm(text, askedExercise().typedLength());
    if (form != text)
        typedEdit->setText(form);
}

// Enter in an empty field is not taken as a wrong answer; the question stays open.
void TrainingWindow::answerTypedText()
{
    if (answered || current.finished() || typedEdit->text().isEmpty() || page() != QuestionPage ||
        !askedExercise().typedAnswers())
        return;
    showFeedback(answerTyped(current, all, state, typedEdit->text(), clock()));
}

void TrainingWindow::answerKeyed(const QList<double> &lengthsMs, int wpm,
                                 const QStringList &padNotes)
{
    if (answered || current.finished() || page() != QuestionPage ||
        askedExercise().answer != Side::Keyed)
        return;
    const Question &q = current.current();
    const Exercise &e = all.at(q.exercise);
    const KeyedVerdict verdict = judgeKeyed(e.card(q.deckPosition), lengthsMs, wpm);
    // A hold cut off is always a dash too long to the keyer, so it is wrong.
    const bool right = verdict.right;
    keyPad->showReading(verdict.keyed, padNotes);
    // A wrong keying passes -1, since no card was chosen; showFeedback then leaves out the line
    // about the chosen answer. A right one passes the pool index of the card asked.
    answerWith(current, all, state, right ? e.deck.at(q.deckPosition) : -1, clock());
    // answerWith has to come first, because it adds the entry that last() refers to.
    current.given.last().typed = verdict.keyed.written;
    showFeedback(right);
}

// Common end of chosen, typed and keyed answers, to be called once the answer is recorded. It
// shows the right answer, hands the state to the saver and leaves the focus on Next.
void TrainingWindow::showFeedback(bool right)
{
    answered = true;
    // The result is already in the list, so the question just answered is one before its size:
    // after the first answer the size is 1 and the index 0.
    const Question &q = current.questions.at(current.results.size() - 1);
    const Exercise &e = all.at(q.exercise);
    const int rightIndex = e.deck.at(q.deckPosition);
    for (int slot = 0; slot < q.choices.size(); ++slot) {
        // The deck holds pool indices just as the choices do, so the two can be compared directly.
        if (q.choices[slot] == rightIndex)
            answerButtons[slot]->setMark(AnswerButton::Mark::Right);
    }
    typedEdit->setEnabled(false);
    const Card &card = e.pool->cards.at(rightIndex);
    QString said = (right ? rightWord : wrongWord) + describeCard(card);
    const Given &given = current.given.last();
    if (!right && given.chosen >= 0)
        said += u'\n' + chosenWord + describeCard(e.pool->cards.at(given.chosen));
    feedback->setText(said);
    // A Morse question reveals the code on its own prompt and leaves the reply's hoist empty. The
    // Koch line is written again because this answer may have changed the exercise's state.
    if (isMorse(e.question)) {
        morsePrompt->reveal(card.code);
        if (e.koch)
            morsePrompt->showKoch(true, koch::stateText(e, state.exercises.value(e.key)));
    } else if (card.flag >= 0)
        feedbackHoist->setFlags({card.flag});
    else
        feedbackHoist->setCode(card.code);
    keyPad->close();
    nextButton->setEnabled(true);
    // The answer button or field is done with, and from here Enter or Space goes on.
    nextButton->setFocus();
    saveProgress();
    refreshProgressView();
}

// Handles Enter for the whole window as well as clicks on Next. What it does depends on the page,
// then on whether the question is answered, and for an open question on the focus.
void TrainingWindow::goOn()
{
    switch (page()) {
    case StartPage:
        startChosen();
        return;
    case SummaryPage:
        // The window's shortcut takes Enter before a focused button sees it, so the button is
        // clicked from here. With the focus elsewhere Enter starts a new round.
        if (QWidget *focused = focusWidget(); auto *button = qobject_cast<QPushButton *>(focused))
            button->click();
        else
            startChosen();
        return;
    default:
        break;
    }
    // While the question is open Enter can only give an answer, by the focused button, the typed
    // text or the keying. If none of these applies nothing happens, so a question cannot be
    // skipped.
    if (!answered) {
        if (auto *button = qobject_cast<AnswerButton *>(focusWidget()))
            button->click();
        else if (typedEdit->hasFocus())
            answerTypedText();
        else if (askedExercise().answer == Side::Keyed)
            keyPad->finish();
        return;
    }
    if (current.finished())
        showSummary();
    else
        showQuestion();
}

void TrainingWindow::keyPressEvent(QKeyEvent *event)
{
    // A letter or digit typed while the focus is elsewhere in the window goes
    // to the typed answer.
    if (typingAsked() && !typedEdit->hasFocus() &&
        !typedForm(event->text(), askedExercise().typedLength()).isEmpty()) {
        typedEdit->setFocus();
        // insert() does not send textEdited, so typedEdited is called by hand to bring the text
        // into form. Without it the first character would stay as typed.
        typedEdit->insert(event->text());
        typedEdited(typedEdit->text());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TrainingWindow::showSummary()
{
    summaryPage->showRound(current, all);
    pages->setCurrentIndex(SummaryPage);
    refreshStartPage();
}

// Counts from the next round, as the questions of the present one are already drawn. An empty
// error after saveNow means success, and showSaveError handles both cases.
void TrainingWindow::roundLengthChosen(int index)
{
    state.roundLength = lengthChooser->itemData(index).toInt();
    QString error;
    saver.saveNow(state, &error);
    showSaveError(error);
}

void TrainingWindow::resetProgress()
{
    const bool everything = resetScope->currentIndex() == 1;
    const QString prompt =
        everything ? QStringLiteral("Сбросить прогресс всех упражнений?\nВсе карточки вернутся в "
                                    "начало, и это нельзя отменить.")
                   : QStringLiteral("Сбросить прогресс упражнения «%1»?\nЕго карточки вернутся в "
                                    "начало, и это нельзя отменить.")
                         .arg(exercise().title);
    // The second button is the default, so a hasty Enter does not wipe the progress.
    const int answer =
        messageBox(this, prompt, mbYesNo | mbQuestion | mbDefaultButton2, trainerTitle);
    // Any reply but a clear yes, closing the box included, leaves the state untouched.
    if (answer != answerYes)
        return;
    if (everything)
        resetAll(state, clock());
    else
        resetExercise(state, exercise().key, clock());
    QString error;
    saver.saveNow(state, &error);
    showSaveError(error);
    refreshProgressView();
    statusLine->setText(QStringLiteral("Прогресс сброшен."));
    refreshStartPage();
}

// Does nothing while the tab is hidden, so callers may call it after every change. Opening the tab
// calls it too, which brings in whatever changed meanwhile.
void TrainingWindow::refreshProgressView()
{
    if (tabs->currentIndex() != ProgressTab)
        return;
    if (!progressView) {
        progressView = new ProgressView(all);
        // The scroll area owns the view from here on; the pointer is kept to update it and to tell
        // that it has been made.
        progressScroll->setWidget(progressView);
    }
    progressView->showProgress(state, clock().date());
}

// Written on the saver's thread; the answer does not wait for the disk.
void TrainingWindow::saveProgress()
{
    saver.saveLater(state);
}

// The merged progress is combined with the state and not assigned over it: the user may have
// answered further questions while the saver was writing, and those would be lost. `merged` is
// null when there is nothing to take in.
void TrainingWindow::saveReported(const QString &error, const Progress *merged)
{
    if (merged) {
        // Answers another copy of the program saved meanwhile.
        state = mergeProgress(state, *merged);
        refreshProgressView();
    }
    showSaveError(error);
}

// A success removes only the message of the last failed save. If the line has since been given
// another text, such as the notice of a reset, it differs from lastSaveError and stays.
void TrainingWindow::showSaveError(const QString &error)
{
    if (!error.isEmpty())
        statusLine->setText(error);
    else if (statusLine->text() == lastSaveError)
        statusLine->clear(); // the failure said before is over
    lastSaveError = error;
}
