// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"
#include "training/progressstore.h"

#include <random>

namespace training {

struct Question
{
    int exercise = 0; // index into the exercises the round was drawn from
    int deckPosition = 0;
    QList<int> choices; // pool indexes, in the order the answers are shown
};

// What the learner gave for a question: the answer chosen (a pool index of
// the question's exercise) or the text typed.
struct Given
{
    int chosen = -1;
    QString typed;
};

// One round: its questions and, as they are answered, the results. A round
// is of one exercise, or mixed from several (the day's review); each question
// says its exercise.
struct Round
{
    QList<Question> questions;
    QList<bool> results; // the answers so far, right or wrong
    QList<Given> given;  // beside results: what was answered

    bool finished() const { return results.size() >= questions.size(); }
    const Question &current() const { return questions.at(results.size()); }
    int rightCount() const { return int(results.count(true)); }
};

// A round of the exercise at `exerciseIndex` of `exercises`, drawn on
// `today`: the cards due first, then new ones; the answers the learner
// confused with a card before are offered with it.
Round startRound(const QList<Exercise> &exercises, int exerciseIndex,
                 const ExerciseProgress &progress, int length, QDate today, std::mt19937 &random);

// The questions answered wrong in `finished`, asked again in random order
// with answers drawn anew.
Round mistakesRound(const Round &finished, const QList<Exercise> &exercises,
                    const Progress &progress, std::mt19937 &random);

// The answers offered for a question of `exercise`, with what this learner
// confused with its card before.
QList<int> choicesFor(const Exercise &exercise, int deckPosition, const Progress &progress,
                      std::mt19937 &random);

// Records the answer to the current question at `now` in its exercise's
// progress (box, due date, streak, the pair confused). Returns whether it
// was right: the chosen card is a right answer to the question
// (rightAnswerFor), or the typed text is (typedRightFor).
bool answerWith(Round &round, const QList<Exercise> &exercises, Progress &progress,
                int chosenPoolIndex, const QDateTime &now);
bool answerTyped(Round &round, const QList<Exercise> &exercises, Progress &progress,
                 const QString &typed, const QDateTime &now);

} // namespace training
