// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/trainingwindow.h"

#include "core/flagcatalogue.h"
#include "core/hoist.h"
#include "training/answerbutton.h"
#include "training/answers.h"
#include "training/progressview.h"
#include "training/roundsummary.h"
#include "ui/hoistview.h"
#include "ui/messagebox.h"
#include "ui/pictures.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace training;

namespace {

constexpr qreal promptFlagScale = 2.0; // the flag asked about, twice its catalogue size
constexpr qreal answerFlagScale = 1.0;
constexpr qreal answerHoistScale = 0.6; // three flags of a hoist in a button's height
constexpr qreal promptFontScale = 1.5;
const QString trainerTitle = QStringLiteral("Тренировка");

QList<int> flagsOf(const Card &card, Side side)
{
    if (side == Side::Flag)
        return {card.flag};
    if (side == Side::Hoist)
        return hoist::hoistOf(card.code);
    return {};
}

QString textOf(const Card &card, Side side)
{
    return side == Side::Label || side == Side::Meaning ? shownText(card, side) : QString();
}

} // namespace

TrainingWindow::TrainingWindow(const QString &dataFolder, const QString &progressFolder,
                               quint32 seed, QWidget *parent, training::Clock clock)
    : QWidget(parent, Qt::Window), all(buildExercises(dataFolder)), clock(std::move(clock)),
      store(progressFolder, this->clock),
      saver(store, this,
            [this](const QString &error, const Progress *merged) { saveReported(error, merged); }),
      random(seed)
{
    setWindowTitle(trainerTitle);
    setWindowIcon(lifebuoyIcon());
    setAccessibleName(trainerTitle);
    state = store.load();

    exerciseChooser = new QComboBox(this);
    for (const Exercise &e : std::as_const(all))
        exerciseChooser->addItem(e.title);
    exerciseChooser->setAccessibleName(QStringLiteral("Упражнение"));
    exerciseChooser->setAccessibleDescription(QStringLiteral("Что спрашивать и что отвечать"));
    lengthChooser = new QComboBox(this);
    lengthChooser->addItem(QString::number(shortRound), shortRound);
    lengthChooser->addItem(QString::number(longRound), longRound);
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
    auto *questionPage = new QWidget;
    summaryPage = new RoundSummary;
    buildQuestionPage(questionPage);
    pages->addWidget(questionPage);
    pages->addWidget(summaryPage);
    tabs->addTab(pages, QStringLiteral("Вопросы"));

    auto *progressPage = new QWidget;
    auto *progressLayout = new QVBoxLayout(progressPage);
    auto *scroll = new QScrollArea;
    progressView = new ProgressView(all);
    scroll->setWidget(progressView);
    scroll->setWidgetResizable(true);
    scroll->setAccessibleName(QStringLiteral("Прогресс по упражнениям"));
    resetButton = new QPushButton(QStringLiteral("&Сбросить прогресс"));
    resetButton->setObjectName(QStringLiteral("resetButton"));
    resetButton->setAccessibleDescription(
        QStringLiteral("Возвращает все карточки всех упражнений в начало, спросив сначала"));
    progressLayout->addWidget(scroll, 1);
    progressLayout->addWidget(resetButton, 0, Qt::AlignRight);
    tabs->addTab(progressPage, QStringLiteral("Прогресс"));

    statusLine = new QLabel(this);
    statusLine->setTextFormat(Qt::PlainText);
    statusLine->setObjectName(QStringLiteral("statusLine"));
    statusLine->setWordWrap(true);
    statusLine->setAccessibleName(QStringLiteral("Строка состояния"));
    statusLine->setText(store.loadNote());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs, 1);
    layout->addWidget(statusLine);

    connect(exerciseChooser, &QComboBox::activated, this, &TrainingWindow::chooseExercise);
    connect(lengthChooser, &QComboBox::activated, this, &TrainingWindow::roundLengthChosen);
    connect(resetButton, &QPushButton::clicked, this, &TrainingWindow::resetProgress);
    connect(nextButton, &QPushButton::clicked, this, &TrainingWindow::goOn);
    connect(summaryPage->newRoundButton(), &QPushButton::clicked, this,
            &TrainingWindow::startRound);
    connect(typedEdit, &QLineEdit::returnPressed, this, &TrainingWindow::answerTypedText);
    for (int slot = 0; slot < answersPerQuestion; ++slot) {
        connect(answerButtons[slot], &AnswerButton::clicked, this,
                [this, slot] { answerChosen(slot); });
        auto *key = new QShortcut(QKeySequence(Qt::Key_1 + slot), this);
        connect(key, &QShortcut::activated, this, [this, slot] { answerChosen(slot); });
    }
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto *enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, &TrainingWindow::goOn);
    }
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    progressView->showProgress(state, this->clock().date());
    for (int i = 0; i < all.size(); ++i)
        if (all[i].key == state.lastExercise)
            exerciseIndex = i;
    exerciseChooser->setCurrentIndex(exerciseIndex);
    startRound();
}

TrainingWindow::~TrainingWindow() = default;

void TrainingWindow::buildQuestionPage(QWidget *page)
{
    counter = new QLabel;
    counter->setTextFormat(Qt::PlainText);
    promptPicture = new QLabel;
    promptPicture->setTextFormat(Qt::PlainText);
    promptPicture->setAlignment(Qt::AlignCenter);
    promptPicture->setAccessibleName(QStringLiteral("Флаг вопроса"));
    promptText = new QLabel;
    promptText->setTextFormat(Qt::PlainText);
    promptText->setWordWrap(true);
    promptText->setAlignment(Qt::AlignCenter);
    promptText->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont big = promptText->font();
    big.setPointSizeF(big.pointSizeF() * promptFontScale);
    promptText->setFont(big);
    promptText->setAccessibleName(QStringLiteral("Вопрос"));
    promptHoist = new HoistView;
    promptHoist->setLabelsShown(false);
    auto *prompt = new QHBoxLayout;
    prompt->addStretch();
    prompt->addWidget(promptPicture);
    prompt->addWidget(promptHoist);
    prompt->addStretch();

    auto *grid = new QGridLayout;
    for (int slot = 0; slot < answersPerQuestion; ++slot) {
        auto *button = new AnswerButton(slot + 1);
        answerButtons.append(button);
        grid->addWidget(button, slot / 2, slot % 2);
    }

    typedLabel = new QLabel(QStringLiteral("Или &введите букву или цифру и нажмите Enter:"));
    typedEdit = new QLineEdit;
    typedEdit->setObjectName(QStringLiteral("typedEdit"));
    typedEdit->setMaxLength(1);
    typedEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9]")), typedEdit));
    typedEdit->setAccessibleName(QStringLiteral("Ответ буквой"));
    typedLabel->setBuddy(typedEdit);
    auto *typed = new QHBoxLayout;
    typed->addWidget(typedLabel);
    typed->addWidget(typedEdit);
    typed->addStretch();

    feedback = new QLabel;
    feedback->setTextFormat(Qt::PlainText);
    feedback->setObjectName(QStringLiteral("feedback"));
    feedback->setWordWrap(true);
    feedback->setAccessibleName(QStringLiteral("Отклик"));
    feedbackHoist = new HoistView;
    feedbackHoist->setLabelsShown(true);
    nextButton = new QPushButton(QStringLiteral("&Дальше (Enter)"));
    nextButton->setAccessibleDescription(QStringLiteral("Следующий вопрос"));
    auto *answerRow = new QHBoxLayout;
    answerRow->addWidget(feedbackHoist, 0, Qt::AlignTop);
    answerRow->addWidget(feedback, 1);
    answerRow->addWidget(nextButton, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(counter);
    layout->addLayout(prompt);
    layout->addWidget(promptText);
    layout->addLayout(grid);
    layout->addLayout(typed);
    layout->addLayout(answerRow);
    layout->addStretch();
}

void TrainingWindow::chooseExercise(int index)
{
    if (index < 0 || index >= all.size())
        return;
    exerciseIndex = index;
    exerciseChooser->setCurrentIndex(index);
    state.lastExercise = exercise().key;
    startRound();
}

void TrainingWindow::startRound()
{
    current = training::startRound(exercise(), state.exercises.value(exercise().key),
                                   state.roundLength, clock().date(), random);
    tabs->setCurrentIndex(0);
    pages->setCurrentIndex(0);
    showQuestion();
}

void TrainingWindow::showQuestion()
{
    answered = false;
    feedback->clear();
    feedbackHoist->setFlags({});
    nextButton->setEnabled(false);
    typedEdit->clear();
    if (current.questions.isEmpty()) {
        counter->setText(QStringLiteral("В этом упражнении нет карточек: нет файла данных?"));
        promptPicture->hide();
        promptHoist->hide();
        promptText->clear();
        for (AnswerButton *button : std::as_const(answerButtons))
            button->hide();
        typedLabel->hide();
        typedEdit->hide();
        return;
    }
    const Exercise &e = exercise();
    const Question &q = current.current();
    const Card &card = e.card(q.deckPosition);
    counter->setText(QStringLiteral("Вопрос %1 из %2")
                         .arg(current.results.size() + 1)
                         .arg(current.questions.size()));
    promptPicture->setVisible(e.question == Side::Flag);
    if (e.question == Side::Flag) {
        QPixmap picture = renderFlag(card.flag, devicePixelRatioF() * promptFlagScale);
        picture.setDevicePixelRatio(devicePixelRatioF());
        promptPicture->setPixmap(picture);
    }
    promptHoist->setVisible(e.question == Side::Hoist);
    promptHoist->setCode(e.question == Side::Hoist ? card.code : QString());
    promptText->setText(textOf(card, e.question));
    promptText->setVisible(!promptText->text().isEmpty());

    const qreal scale = e.answer == Side::Hoist ? answerHoistScale : answerFlagScale;
    for (int slot = 0; slot < answersPerQuestion; ++slot) {
        AnswerButton *button = answerButtons[slot];
        button->setVisible(slot < q.choices.size());
        if (slot < q.choices.size()) {
            const Card &choice = e.pool->cards.at(q.choices[slot]);
            button->setAnswer(flagsOf(choice, e.answer), scale, textOf(choice, e.answer));
        }
    }
    const bool typed = e.typedAnswers() && !card.typed.isEmpty();
    typedLabel->setVisible(typed);
    typedEdit->setVisible(typed);
    typedEdit->setEnabled(true);
    answerButtons.first()->setFocus();
}

void TrainingWindow::answerChosen(int slot)
{
    if (answered || current.finished() || slot >= current.current().choices.size() ||
        pages->currentIndex() != 0)
        return;
    const int chosen = current.current().choices.at(slot);
    const bool right = answerWith(current, exercise(), state, chosen, clock());
    if (!right)
        answerButtons[slot]->setMark(AnswerButton::Mark::Wrong);
    showFeedback(right);
}

void TrainingWindow::answerTypedText()
{
    if (answered || current.finished() || typedEdit->text().isEmpty())
        return;
    showFeedback(answerTyped(current, exercise(), state, typedEdit->text(), clock()));
}

void TrainingWindow::showFeedback(bool right)
{
    answered = true;
    const Exercise &e = exercise();
    const Question &q = current.questions.at(current.results.size() - 1);
    const int rightIndex = e.deck.at(q.deckPosition);
    for (int slot = 0; slot < q.choices.size(); ++slot) {
        if (q.choices[slot] == rightIndex)
            answerButtons[slot]->setMark(AnswerButton::Mark::Right);
    }
    typedEdit->setEnabled(false);
    const Card &card = e.pool->cards.at(rightIndex);
    feedback->setText((right ? QStringLiteral("Верно! ") : QStringLiteral("Неверно. Правильно: ")) +
                      describeCard(card));
    if (card.flag >= 0)
        feedbackHoist->setFlags({card.flag});
    else
        feedbackHoist->setCode(card.code);
    nextButton->setEnabled(true);
    nextButton->setFocus();
    saveProgress();
    progressView->showProgress(state, clock().date());
}

void TrainingWindow::goOn()
{
    if (pages->currentIndex() == 1) {
        startRound();
        return;
    }
    if (!answered) {
        if (typedEdit->hasFocus())
            answerTypedText();
        return;
    }
    if (current.finished())
        showSummary();
    else
        showQuestion();
}

void TrainingWindow::showSummary()
{
    summaryPage->showRound(current, exercise());
    pages->setCurrentIndex(1);
}

void TrainingWindow::roundLengthChosen(int index)
{
    state.roundLength = lengthChooser->itemData(index).toInt();
    QString error;
    saver.saveNow(state, &error);
    showSaveError(error);
    if (current.results.isEmpty())
        startRound();
}

void TrainingWindow::resetProgress()
{
    const int answer = messageBox(this,
                                  QStringLiteral("Сбросить прогресс всех упражнений?\nВсе карточки "
                                                 "вернутся в начало, и это нельзя отменить."),
                                  mbYesNo | mbQuestion, trainerTitle);
    if (answer != answerYes)
        return;
    resetAll(state, clock());
    QString error;
    saver.saveNow(state, &error);
    showSaveError(error);
    progressView->showProgress(state, clock().date());
    statusLine->setText(QStringLiteral("Прогресс сброшен."));
    startRound();
    tabs->setCurrentIndex(1);
}

// Written on the saver's thread; the answer does not wait for the disk.
void TrainingWindow::saveProgress()
{
    saver.saveLater(state);
}

void TrainingWindow::saveReported(const QString &error, const Progress *merged)
{
    if (merged) {
        // Answers another copy of the program saved meanwhile.
        state = mergeProgress(state, *merged);
        progressView->showProgress(state, clock().date());
    }
    showSaveError(error);
}

void TrainingWindow::showSaveError(const QString &error)
{
    if (!error.isEmpty())
        statusLine->setText(error);
    else if (statusLine->text() == lastSaveError)
        statusLine->clear(); // the failure said before is over
    lastSaveError = error;
}
