// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/round.h"

#include "training/answers.h"

namespace training {

namespace {

bool record(Round &round, const Exercise &exercise, ExerciseProgress &progress, bool right)
{
    if (round.finished())
        return false;
    if (round.results.isEmpty())
        progress.rounds = round.number;
    const Card &card = exercise.card(round.current().deckPosition);
    CardProgress &p = progress.cards[card.id]; // a new card starts in the first box
    p.box = boxAfter(p.box, right);
    p.lastSeen = round.number;
    round.results.append(right);
    return right;
}

} // namespace

Round startRound(const Exercise &exercise, const ExerciseProgress &progress, int length,
                 std::mt19937 &random)
{
    Round round;
    round.number = progress.rounds + 1;
    const QStringList ids = exercise.deckIds();
    QHash<QString, int> positions;
    for (int i = 0; i < ids.size(); ++i)
        positions.insert(ids[i], i);
    for (const QString &id : drawRound(ids, progress, round.number, length, random)) {
        Question q;
        q.deckPosition = positions.value(id);
        q.choices = answerChoices(exercise, q.deckPosition, random);
        round.questions.append(q);
    }
    return round;
}

bool answerWith(Round &round, const Exercise &exercise, ExerciseProgress &progress,
                int chosenPoolIndex)
{
    if (round.finished())
        return false;
    const int right = exercise.deck.at(round.current().deckPosition);
    return record(round, exercise, progress, chosenPoolIndex == right);
}

bool answerTyped(Round &round, const Exercise &exercise, ExerciseProgress &progress,
                 const QString &typed)
{
    if (round.finished())
        return false;
    const QString expected = exercise.card(round.current().deckPosition).typed;
    const QString given = typed.trimmed();
    return record(round, exercise, progress,
                  !expected.isEmpty() && given.compare(expected, Qt::CaseInsensitive) == 0);
}

} // namespace training
