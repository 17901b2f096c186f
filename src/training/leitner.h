// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <random>

// Spaced repetition in five Leitner boxes. A right answer moves a card up one
// box, a wrong one back to the first; a card in box b comes back once the
// exercise has had interval[b] rounds since the card was last asked.

namespace training {

inline constexpr int boxCount = 5;
inline constexpr std::array<int, boxCount> boxIntervals{1, 2, 4, 8, 16}; // rounds, boxes 1-5

// The box after an answer from `box` (1-5).
int boxAfter(int box, bool right);

struct CardProgress
{
    int box = 1;      // 1-5
    int lastSeen = 0; // the round of the exercise in which the card was last asked
};

struct ExerciseProgress
{
    int rounds = 0; // rounds started so far
    // By card id. Ids the exercise no longer has are kept as they are.
    QHash<QString, CardProgress> cards;
};

// True when a seen card is due in round `round` of its exercise.
bool isDue(const CardProgress &card, int round);

// The card ids of round `round`, at most `length` of them: the due cards
// first (most overdue first, then the lower box first, ties in random
// order), then never-seen cards in random order, then, while the round is
// still short, the others that were seen longest ago.
QStringList drawRound(const QStringList &deck, const ExerciseProgress &progress, int round,
                      int length, std::mt19937 &random);

// The cards of a deck by where they stand: never asked, or in box 1-5.
struct DeckCounts
{
    int fresh = 0;
    std::array<int, boxCount> boxes{};

    int total() const;
    // The share of the deck in the top two boxes, in whole per cent.
    int topTwoPercent() const;
};
DeckCounts countBoxes(const QStringList &deck, const ExerciseProgress &progress);

} // namespace training
