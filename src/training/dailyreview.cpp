// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/dailyreview.h"

#include "training/answers.h"

#include <algorithm>

namespace training {

ExerciseStatus exerciseStatus(const Exercise &exercise, const Progress &progress)
{
    const ExerciseProgress p = progress.exercises.value(exercise.key);
    const QStringList deck = exercise.deckIds();
    const DeckCounts counts = countBoxes(deck, p);
    ExerciseStatus status;
    status.fresh = counts.fresh;
    status.masteredPercent = counts.topTwoPercent();
    for (const QString &id : deck) {
        const auto found = p.cards.constFind(id);
        if (found != p.cards.constEnd() && isDue(*found, p.rounds + 1))
            ++status.due;
    }
    return status;
}

Round reviewRound(const QList<Exercise> &exercises, const Progress &progress, int length,
                  std::mt19937 &random)
{
    Round round;
    for (int e = 0; e < exercises.size(); ++e) {
        const Exercise &exercise = exercises[e];
        const ExerciseProgress p = progress.exercises.value(exercise.key);
        for (int position = 0; position < exercise.deck.size(); ++position) {
            const auto found = p.cards.constFind(exercise.card(position).id);
            if (found == p.cards.constEnd() || !isDue(*found, p.rounds + 1))
                continue;
            Question q;
            q.exercise = e;
            q.deckPosition = position;
            round.questions.append(q);
        }
    }
    std::shuffle(round.questions.begin(), round.questions.end(), random);
    if (round.questions.size() > length)
        round.questions.resize(length);
    for (Question &q : round.questions)
        q.choices = answerChoices(exercises.at(q.exercise), q.deckPosition, random);
    return round;
}

} // namespace training
