// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/roundsummary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace training;

// Lays out the page that ends a round and fills it from the answered Round. The constructor builds
// the widgets once, and showRound rewrites their contents for each round, wording every mistake
// through mistakeText. No button is connected here: they are handed out by accessors, and whoever
// connects them starts the next round.
RoundSummary::RoundSummary(QWidget *parent) : QWidget(parent)
{
    summary = new QLabel;
    summary->setTextFormat(Qt::PlainText);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setWordWrap(true);
    summary->setAccessibleName(QStringLiteral("Итог раунда"));
    again = new QListWidget;
    again->setObjectName(QStringLiteral("again"));
    again->setAccessibleName(QStringLiteral("Ошибки раунда"));
    again->setWordWrap(true);
    again->setAlternatingRowColors(true);
    auto *againLabel = new QLabel(QStringLiteral("&Ошибки и правильные ответы:"));
    // A label takes no focus itself; as its buddy, the list gets it when the label's shortcut is
    // pressed.
    againLabel->setBuddy(again);
    mistakes = new QPushButton(QStringLiteral("&Повторить ошибки"));
    mistakes->setObjectName(QStringLiteral("mistakesButton"));
    mistakes->setAccessibleDescription(QStringLiteral("Спросить ещё раз то, что было неверно"));
    newRound = new QPushButton(QStringLiteral("&Новый раунд"));
    newRound->setObjectName(QStringLiteral("newRoundButton"));
    startPage = new QPushButton(QStringLiteral("К &началу"));
    startPage->setObjectName(QStringLiteral("startPageButton"));
    startPage->setAccessibleDescription(QStringLiteral("Страница упражнений и повторения"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(startPage);
    buttons->addStretch();
    buttons->addWidget(mistakes);
    buttons->addWidget(newRound);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(againLabel);
    layout->addWidget(again, 1);
    // The buttons were made without a parent; adding their layout to the page's own makes the page
    // their owner.
    layout->addLayout(buttons);
}

QString RoundSummary::mistakeText(const Question &question, const Given &given,
                                  const Exercise &exercise)
{
    const Card &asked = exercise.card(question.deckPosition);
    QString text = QStringLiteral("Правильно: ") + describeCard(asked);
    // A typed answer has the index -1, and an index outside the pool may have been recorded as a
    // wrong choice, so both ends are checked. When there is neither a valid choice nor typed text,
    // only the right answer is given.
    if (given.chosen >= 0 && given.chosen < exercise.pool->cards.size())
        text +=
            QStringLiteral("\nВы выбрали: ") + describeCard(exercise.pool->cards.at(given.chosen));
    else if (!given.typed.isEmpty())
        text += QStringLiteral("\nВы ввели: ") + given.typed;
    return text;
}

void RoundSummary::showRound(const Round &round, const QList<Exercise> &exercises)
{
    const int right = round.rightCount();
    // Counted from the answers given: 10 results with 7 right make 3 wrong, and unanswered
    // questions count as neither.
    const int wrong = int(round.results.size()) - right;
    summary->setText(
        QStringLiteral("Раунд окончен. Верно: %1, неверно: %2.").arg(right).arg(wrong));
    // The page is reused, so the previous round's mistakes have to go first.
    again->clear();
    for (int i = 0; i < round.results.size() && i < round.given.size(); ++i) {
        if (!round.results[i])
            again->addItem(mistakeText(round.questions[i], round.given[i],
                                       exercises.at(round.questions[i].exercise)));
    }
    if (again->count() == 0)
        again->addItem(QStringLiteral("Всё верно — повторять нечего."));
    // Set before the focus, because a disabled button cannot take it. After a round without
    // mistakes the focus goes to the new round instead.
    mistakes->setEnabled(wrong > 0);
    (wrong > 0 ? mistakes : newRound)->setFocus();
}
