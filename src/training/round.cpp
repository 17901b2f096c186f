// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/round.h"

#include "training/answers.h"

namespace training {

namespace {

bool record(Round &round, const Exercise &exercise, Progress &progress, bool right,
            const QString &chosenId, const QDateTime &now)
{
    if (round.finished())
        return false;
    const Card &card = exercise.card(round.current().deckPosition);
    recordAnswer(progress, exercise.key, card.id, right, chosenId, now);
    round.results.append(right);
    return right;
}

} // namespace

Round startRound(const Exercise &exercise, const ExerciseProgress &progress, int length,
                 QDate today, std::mt19937 &random)
{
    Round round;
    const QStringList ids = exercise.deckIds();
    QHash<QString, int> positions;
    for (int i = 0; i < ids.size(); ++i)
        positions.insert(ids[i], i);
    for (const QString &id : drawRound(ids, progress, today, length, random)) {
        Question q;
        q.deckPosition = positions.value(id);
        q.choices = answerChoices(exercise, q.deckPosition, random);
        round.questions.append(q);
    }
    return round;
}

bool answerWith(Round &round, const Exercise &exercise, Progress &progress, int chosenPoolIndex,
                const QDateTime &now)
{
    if (round.finished())
        return false;
    const int right = exercise.deck.at(round.current().deckPosition);
    const QString chosenId = chosenPoolIndex >= 0 && chosenPoolIndex < exercise.pool->cards.size()
                                 ? exercise.pool->cards.at(chosenPoolIndex).id
                                 : QString();
    return record(round, exercise, progress, chosenPoolIndex == right, chosenId, now);
}

bool answerTyped(Round &round, const Exercise &exercise, Progress &progress, const QString &typed,
                 const QDateTime &now)
{
    if (round.finished())
        return false;
    const QString expected = exercise.card(round.current().deckPosition).typed;
    const QString given = typed.trimmed();
    return record(round, exercise, progress,
                  !expected.isEmpty() && given.compare(expected, Qt::CaseInsensitive) == 0, {},
                  now);
}

} // namespace training
