// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"
#include "training/progressstore.h"
#include "training/round.h"

#include <random>

// What the start page says of each exercise, and the day's review that mixes
// the due cards of every exercise.

namespace training {

struct ExerciseStatus
{
    int due = 0;             // cards asked before that are due now
    int fresh = 0;           // cards never asked (and brought in, where they come one by one)
    int masteredPercent = 0; // share of the deck in the boxes counted as learnt
};

ExerciseStatus exerciseStatus(const Exercise &exercise, const Progress &progress, QDate today);

// The due cards of every exercise, mixed in random order, at most `length`
// of them, the most overdue kept when there are more.
Round reviewRound(const QList<Exercise> &exercises, const Progress &progress, int length,
                  QDate today, std::mt19937 &random);

} // namespace training
