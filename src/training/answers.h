// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"

#include <random>

namespace training {

// How many answers a question offers, the right one among them.
inline constexpr int answersPerQuestion = 4;
// Of the wrong answers, at most this many are chosen to teach (answers the
// learner confused before, look-alikes); the rest are drawn from the card's
// kin, so that a question is not always the same four.
inline constexpr int teachingAnswers = 2;

// The wrong answers that teach most for a card, best first: those in
// `confusedIds` (cards this learner took for it before), then, for a flag,
// the flags that look like it; for a signal, a hoist that differs in one flag
// and the signals of its subsection with a rarer word of the meaning in
// common; for Morse, the cards of its group one symbol apart
// (oneSymbolApart). Pool indexes; the right card and its equals are not among them.
QList<int> teachingCandidates(const Exercise &exercise, int poolIndex,
                              const QStringList &confusedIds = {});

// True when two Morse texts as written (dots, dashes and blanks) differ by
// one symbol: a dot for a dash or the other way, or one dot or dash more.
bool oneSymbolApart(QStringView a, QStringView b);

// The answers offered for the card at `deckPosition`: pool indexes in the
// order they are shown, the right card among them. Up to `teachingAnswers`
// wrong ones come from teachingCandidates() (in random order), the others
// from the card's own group, then from the nearest groups (the next, the one
// before, then further out) while it has too few. Exactly one of them is a
// right answer (see questionFault); fewer than four when the whole pool has
// fewer distinct answers, or when a few hundred cards looked at in turn
// gave no more (a file whose lines all read alike).
// When `inPlay` (deck positions: the cards a learner has been taught so far)
// is given, the wrong answers are taken from those cards only (the teaching
// ones first), and while they are too few from the cards that follow them in
// the deck, first the nearest.
QList<int> answerChoices(const Exercise &exercise, int deckPosition, std::mt19937 &random,
                         const QStringList &confusedIds = {}, const QList<int> &inPlay = {});

// What is wrong with a question's answers, in words; empty when nothing is:
// the asked card must be among them once, no other may be a right answer to
// it, no two may read the same, none may be empty. The one check every
// exercise's questions keep, whatever their kind.
QString questionFault(const Exercise &exercise, int deckPosition, const QList<int> &choices);

} // namespace training
