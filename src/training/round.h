// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"
#include "training/progressstore.h"

#include <random>

namespace training {

struct Question
{
    int deckPosition = 0;
    QList<int> choices; // pool indexes, as shown on answers 1-4
};

// One round of an exercise: its questions and, as they are answered, the
// results.
struct Round
{
    QList<Question> questions;
    QList<bool> results; // the answers so far, right or wrong

    bool finished() const { return results.size() >= questions.size(); }
    const Question &current() const { return questions.at(results.size()); }
    int rightCount() const { return int(results.count(true)); }
};

// A round drawn on `today`: the cards due first, then new ones.
Round startRound(const Exercise &exercise, const ExerciseProgress &progress, int length,
                 QDate today, std::mt19937 &random);

// Records the answer to the current question at `now` in the exercise's
// progress (box, due date, streak, the pair confused). Returns whether it
// was right.
bool answerWith(Round &round, const Exercise &exercise, Progress &progress, int chosenPoolIndex,
                const QDateTime &now);
// The same for a typed letter or digit (either case).
bool answerTyped(Round &round, const Exercise &exercise, Progress &progress, const QString &typed,
                 const QDateTime &now);

} // namespace training
