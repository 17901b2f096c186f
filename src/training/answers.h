// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"

#include <random>

namespace training {

// How many answers a question offers, the right one among them.
inline constexpr int answersPerQuestion = 4;

// The answers offered for the card at `deckPosition`: pool indexes in the
// order they are shown, the right card among them. The wrong ones come from
// the card's own group, then from the nearest groups (the next, the one
// before, then further out) while it has too few; no two of them, and none
// of them and the right one, show the same text. Fewer than four when the
// whole pool has fewer distinct answers.
QList<int> answerChoices(const Exercise &exercise, int deckPosition, std::mt19937 &random);

} // namespace training
