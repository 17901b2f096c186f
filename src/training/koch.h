// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"
#include "training/leitner.h"

#include <QString>

// Learning Morse characters a few at a time: the learner starts with the
// first two of an order, and the next one comes in once the latest answers
// are nearly all right. What decides it lives in the progress file: the
// characters already answered are those brought in, and the exercise keeps
// its latest answers (ExerciseProgress::recent), begun anew when a new
// character is first answered.

namespace koch {

// A new character once `windowAnswers` answers since the last one came in
// are `rightPercent` % right or better.
inline constexpr int startCharacters = 2;
inline constexpr int windowAnswers = 20;
inline constexpr int rightPercent = 90;

// The rule as the learner reads it.
QString ruleText();

// The orders the characters may come in.
enum class Order { Koch, Alphabet };
inline constexpr Order orders[] = {Order::Koch, Order::Alphabet};
QString orderName(Order order);
// The letters and figures in that order.
QString orderCharacters(Order order);

// True when the latest answers bring the next character in.
bool windowPassed(const QString &recent);

// The deck positions of `exercise` asked now: every card already answered,
// then the first cards of the deck not yet answered until there are
// `startCharacters`, and one more when the window is passed. In deck order.
QList<int> activeDeck(const training::Exercise &exercise,
                      const training::ExerciseProgress &progress);

// The cards asked now that were never answered.
int freshCount(const training::Exercise &exercise, const training::ExerciseProgress &progress);

// What the learner is told: the latest answers right and the characters
// asked now.
QString stateText(const training::Exercise &exercise, const training::ExerciseProgress &progress);

// Notes an answer in the window: a card answered for the first time starts
// it anew (that card has just come in); the window keeps `windowAnswers`.
void noteAnswer(training::ExerciseProgress &progress, bool firstOfCard, bool right);

// `deck` (pool indexes of characters, their ids one character each) in
// `order`; cards the order does not name keep their place at the end.
QList<int> deckInOrder(const training::Pool &pool, const QList<int> &deck, Order order);

} // namespace koch
