// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/round.h"

#include "training/answers.h"

#include <algorithm>

namespace training {

namespace {

bool record(Round &round, const Exercise &exercise, Progress &progress, bool right,
            const QString &chosenId, const Given &given, const QDateTime &now)
{
    const Card &card = exercise.card(round.current().deckPosition);
    recordAnswer(progress, exercise.key, card.id, right, right ? QString() : chosenId, now);
    round.results.append(right);
    round.given.append(given);
    return right;
}

} // namespace

QList<int> choicesFor(const Exercise &exercise, int deckPosition, const Progress &progress,
                      std::mt19937 &random)
{
    const auto found = progress.exercises.constFind(exercise.key);
    const QStringList confused = found == progress.exercises.constEnd()
                                     ? QStringList()
                                     : confusedWith(*found, exercise.card(deckPosition).id);
    return answerChoices(exercise, deckPosition, random, confused);
}

Round startRound(const QList<Exercise> &exercises, int exerciseIndex,
                 const ExerciseProgress &progress, int length, QDate today, std::mt19937 &random)
{
    const Exercise &exercise = exercises.at(exerciseIndex);
    Round round;
    const QStringList ids = exercise.deckIds();
    QHash<QString, int> positions;
    for (int i = 0; i < ids.size(); ++i)
        positions.insert(ids[i], i);
    for (const QString &id : drawRound(ids, progress, today, length, random)) {
        Question q;
        q.exercise = exerciseIndex;
        q.deckPosition = positions.value(id);
        q.choices = answerChoices(exercise, q.deckPosition, random, confusedWith(progress, id));
        round.questions.append(q);
    }
    return round;
}

Round mistakesRound(const Round &finished, const QList<Exercise> &exercises,
                    const Progress &progress, std::mt19937 &random)
{
    Round round;
    for (int i = 0; i < finished.results.size(); ++i) {
        if (finished.results[i])
            continue;
        Question q = finished.questions[i];
        q.choices = choicesFor(exercises.at(q.exercise), q.deckPosition, progress, random);
        round.questions.append(q);
    }
    std::shuffle(round.questions.begin(), round.questions.end(), random);
    return round;
}

bool answerWith(Round &round, const QList<Exercise> &exercises, Progress &progress,
                int chosenPoolIndex, const QDateTime &now)
{
    if (round.finished())
        return false;
    const Question &q = round.current();
    const Exercise &exercise = exercises.at(q.exercise);
    const bool valid = chosenPoolIndex >= 0 && chosenPoolIndex < exercise.pool->cards.size();
    const bool right =
        valid && rightAnswerFor(exercise, exercise.deck.at(q.deckPosition), chosenPoolIndex);
    return record(round, exercise, progress, right,
                  valid ? exercise.pool->cards.at(chosenPoolIndex).id : QString(),
                  {chosenPoolIndex, {}}, now);
}

bool answerTyped(Round &round, const QList<Exercise> &exercises, Progress &progress,
                 const QString &typed, const QDateTime &now)
{
    if (round.finished())
        return false;
    const Question &q = round.current();
    const Exercise &exercise = exercises.at(q.exercise);
    const bool right = typedRightFor(exercise, exercise.deck.at(q.deckPosition), typed);
    return record(round, exercise, progress, right, {},
                  {-1, typedForm(typed, exercise.typedLength())}, now);
}

} // namespace training
