// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <random>

// Spaced repetition in days over five boxes. Every card the learner has
// answered has a box and a due date:
//   - a wrong answer puts it in box 1, due the same day;
//   - a right answer to a card that is due moves it up one box, and it comes
//     back after that box's interval in days;
//   - a right answer to a card already answered today, or to one that is not
//     yet due, moves nothing (so a card answered right twice in one sitting
//     climbs one box, not two); a card missed today and then answered right
//     stays in box 1 and comes back tomorrow.
// Days are calendar days of the clock's own time zone.

namespace training {

inline constexpr int boxCount = 5;
// Days a card waits in box 1-5 before it comes back.
inline constexpr std::array<int, boxCount> boxDays{1, 3, 7, 14, 30};
// The boxes counted as learnt in the mastery share.
inline constexpr int masteredFromBox = 4;

// The clock the trainer reads; tests give one of their own.
using Clock = std::function<QDateTime()>;
Clock systemClock();

// The days a card waits in `box` (clamped to 1-5).
int daysOfBox(int box);

struct CardProgress
{
    int box = 1;    // 1-5
    QDate due;      // the day it is asked again
    QDateTime seen; // when it was last answered (UTC); the newest answer wins a merge
};

// What a card becomes after an answer at `now`; `before` is null for a card
// never answered.
CardProgress cardAfter(const CardProgress *before, bool right, const QDateTime &now);

// True when a card answered before is due on `today`.
bool isDue(const CardProgress &card, QDate today);

// Days in a row with reviews, the last of them `last`.
struct Streak
{
    QDate last;
    int days = 0;
};
// The streak after a review on `today`.
Streak streakAfter(const Streak &streak, QDate today);
// The streak as it stands on `today`: 0 once a day has been missed.
int streakOn(const Streak &streak, QDate today);

// A pair of answers the learner has mixed up: asked `asked`, chose `chosen`.
struct Confusion
{
    QString asked;
    QString chosen;
    int count = 0;
    QDate last;
};
// The pairs an exercise keeps; beyond it the weakest (fewest, then oldest) go.
inline constexpr int confusionLimit = 200;
inline constexpr int confusionCountLimit = 1 << 20;

struct ExerciseProgress
{
    // By card id. Ids the exercise no longer has are kept as they are.
    QHash<QString, CardProgress> cards;
    Streak streak;
    QList<Confusion> confusions;
    // When the exercise was last reset: answers from before it never come
    // back in a merge with another copy's file.
    QDateTime resetAt;
    // The latest answers of an exercise that brings its cards in one by one,
    // oldest first: '1' right, '0' wrong (koch.h keeps it).
    QString recent;
};

// Records that the learner asked `asked` chose `chosen` on `today`.
void noteConfusion(ExerciseProgress &progress, const QString &asked, const QString &chosen,
                   QDate today);
// The answers confused with `asked`, the most often confused first.
QStringList confusedWith(const ExerciseProgress &progress, const QString &asked);

// The card ids of a round on `today`, at most `length` of them: the due
// cards first (most overdue first, then the lower box first, ties in random
// order), then never-answered cards in random order, then, while the round
// is still short, the others that were answered longest ago.
QStringList drawRound(const QStringList &deck, const ExerciseProgress &progress, QDate today,
                      int length, std::mt19937 &random);

// The cards of a deck by where they stand on a day.
struct DeckCounts
{
    int fresh = 0; // never answered
    std::array<int, boxCount> boxes{};
    int dueToday = 0; // answered before and due today (overdue included)

    int total() const;
    // The share of the deck in boxes masteredFromBox-5, in whole per cent.
    int masteryPercent() const;
};
DeckCounts countBoxes(const QStringList &deck, const ExerciseProgress &progress, QDate today);

} // namespace training
