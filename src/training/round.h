// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"
#include "training/leitner.h"

#include <random>

namespace training {

struct Question
{
    int deckPosition = 0;
    QList<int> choices; // pool indexes, as shown on answers 1-4
};

// One round of an exercise: its questions and, as they are answered, the
// results. The exercise's round counter moves on with the first answer, so a
// round that is only looked at costs no card its place.
struct Round
{
    int number = 0; // the round of the exercise this is
    QList<Question> questions;
    QList<bool> results; // the answers so far, right or wrong

    bool finished() const { return results.size() >= questions.size(); }
    const Question &current() const { return questions.at(results.size()); }
    int rightCount() const { return int(results.count(true)); }
};

Round startRound(const Exercise &exercise, const ExerciseProgress &progress, int length,
                 std::mt19937 &random);

// Records the answer to the current question and moves its card's box.
// Returns whether it was right.
bool answerWith(Round &round, const Exercise &exercise, ExerciseProgress &progress,
                int chosenPoolIndex);
// The same for a typed letter or digit (either case).
bool answerTyped(Round &round, const Exercise &exercise, ExerciseProgress &progress,
                 const QString &typed);

} // namespace training
