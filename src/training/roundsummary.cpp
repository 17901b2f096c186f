// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/roundsummary.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

RoundSummary::RoundSummary(QWidget *parent) : QWidget(parent)
{
    summary = new QLabel;
    summary->setTextFormat(Qt::PlainText);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setWordWrap(true);
    summary->setAccessibleName(QStringLiteral("Итог раунда"));
    again = new QListWidget;
    again->setObjectName(QStringLiteral("again"));
    again->setAccessibleName(QStringLiteral("Повторить"));
    again->setWordWrap(true);
    auto *againLabel = new QLabel(QStringLiteral("&Что стоит повторить:"));
    againLabel->setBuddy(again);
    newRound = new QPushButton(QStringLiteral("&Новый раунд (Enter)"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(againLabel);
    layout->addWidget(again, 1);
    layout->addWidget(newRound, 0, Qt::AlignRight);
}

void RoundSummary::showRound(const training::Round &round, const training::Exercise &exercise)
{
    const int right = round.rightCount();
    const int wrong = int(round.results.size()) - right;
    summary->setText(
        QStringLiteral("Раунд окончен. Верно: %1, неверно: %2.").arg(right).arg(wrong));
    again->clear();
    for (int i = 0; i < round.results.size(); ++i)
        if (!round.results[i])
            again->addItem(describeCard(exercise.card(round.questions[i].deckPosition)));
    if (again->count() == 0)
        again->addItem(QStringLiteral("Всё верно — повторять нечего."));
    newRound->setFocus();
}
