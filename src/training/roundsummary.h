// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"
#include "training/round.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

// The end of a round: how many answers were right and wrong, and each mistake
// with the right answer and, for a wrong choice, what the chosen answer
// means; then the mistakes can be asked again at once.
class RoundSummary : public QWidget
{
    Q_OBJECT

public:
    explicit RoundSummary(QWidget *parent = nullptr);

    void showRound(const training::Round &round, const QList<training::Exercise> &exercises);
    QPushButton *newRoundButton() const { return newRound; }
    QPushButton *mistakesButton() const { return mistakes; }
    QPushButton *startPageButton() const { return startPage; }

    // One mistake in words, as the summary lists it.
    static QString mistakeText(const training::Question &question, const training::Given &given,
                               const training::Exercise &exercise);

private:
    QLabel *summary;
    QListWidget *again;
    QPushButton *mistakes;
    QPushButton *newRound;
    QPushButton *startPage;
};
