// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/dailyreview.h"

#include "training/answers.h"
#include "training/koch.h"

#include <algorithm>

namespace training {

// Sums up one exercise for the start page and builds the day's review across all of them. Both
// functions look cards up by id in Progress, where a card without an entry counts as never asked.
// The review collects due cards, cuts them to length, and only then draws the choices for the
// questions that remain.
ExerciseStatus exerciseStatus(const Exercise &exercise, const Progress &progress, QDate today)
{
    const ExerciseProgress cards = progress.exercises.value(exercise.key);
    const DeckCounts counts = countBoxes(exercise.deckIds(), cards, today);
    // Where cards come in one by one, only those in play are new.
    const int fresh = exercise.koch ? koch::freshCount(exercise, cards) : counts.fresh;
    return {counts.dueToday, fresh, counts.masteryPercent()};
}

Round reviewRound(const QList<Exercise> &exercises, const Progress &progress, int length,
                  QDate today, std::mt19937 &random)
{
    struct Due
    {
        Question question;
        QDate due;
    };
    QList<Due> due;
    for (int e = 0; e < exercises.size(); ++e) {
        const Exercise &exercise = exercises[e];
        const auto p = progress.exercises.constFind(exercise.key);
        if (p == progress.exercises.constEnd())
            continue;
        for (int position = 0; position < exercise.deck.size(); ++position) {
            const auto found = p->cards.constFind(exercise.card(position).id);
            if (found == p->cards.constEnd() || !isDue(*found, today))
                continue;
            Question q;
            // The question holds indexes, not pointers, so the round fits only the same exercise
            // list in the same order.
            q.exercise = e;
            q.deckPosition = position;
            due.append({q, found->due});
        }
    }
    // Shuffling before the stable sort leaves cards of equal date in random order, so the cut
    // takes a random share of the last date kept. With length 10, four cards due Monday and nine
    // due Tuesday, all four stay and six of the nine.
    std::shuffle(due.begin(), due.end(), random);
    std::stable_sort(due.begin(), due.end(),
                     [](const Due &a, const Due &b) { return a.due < b.due; });
    if (due.size() > length)
        due.resize(length);
    // Mixes the dates again, since the sort left the oldest first.
    std::shuffle(due.begin(), due.end(), random);
    Round round;
    for (Due &d : due) {
        d.question.choices = choicesFor(exercises.at(d.question.exercise), d.question.deckPosition,
                                        progress, random);
        round.questions.append(d.question);
    }
    return round;
}

} // namespace training
