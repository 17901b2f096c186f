// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"
#include "training/round.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

// The end of a round: how many answers were right and wrong, and the cards
// answered wrong, to look at again.
class RoundSummary : public QWidget
{
    Q_OBJECT

public:
    explicit RoundSummary(QWidget *parent = nullptr);

    void showRound(const training::Round &round, const training::Exercise &exercise);
    QPushButton *newRoundButton() const { return newRound; }

private:
    QLabel *summary;
    QListWidget *again;
    QPushButton *newRound;
};
