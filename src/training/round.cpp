// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/round.h"

#include "training/answers.h"

#include <algorithm>

namespace training {

namespace {

bool record(Round &round, const QList<Exercise> &exercises,
            QMap<QString, ExerciseProgress> &progress, bool right, const Given &given)
{
    const Question &q = round.current();
    const Exercise &exercise = exercises.at(q.exercise);
    ExerciseProgress &p = progress[exercise.key];
    if (round.results.isEmpty() || p.rounds < round.number)
        p.rounds = qMax(p.rounds, round.number);
    const Card &card = exercise.card(q.deckPosition);
    CardProgress &c = p.cards[card.id]; // a new card starts in the first box
    c.box = boxAfter(c.box, right);
    c.lastSeen = p.rounds;
    round.results.append(right);
    round.given.append(given);
    return right;
}

} // namespace

Round startRound(const QList<Exercise> &exercises, int exerciseIndex,
                 const ExerciseProgress &progress, int length, std::mt19937 &random)
{
    const Exercise &exercise = exercises.at(exerciseIndex);
    Round round;
    round.number = progress.rounds + 1;
    const QStringList ids = exercise.deckIds();
    QHash<QString, int> positions;
    for (int i = 0; i < ids.size(); ++i)
        positions.insert(ids[i], i);
    for (const QString &id : drawRound(ids, progress, round.number, length, random)) {
        Question q;
        q.exercise = exerciseIndex;
        q.deckPosition = positions.value(id);
        q.choices = answerChoices(exercise, q.deckPosition, random);
        round.questions.append(q);
    }
    return round;
}

Round mistakesRound(const Round &finished, const QList<Exercise> &exercises, std::mt19937 &random)
{
    Round round;
    round.number = finished.number;
    for (int i = 0; i < finished.results.size(); ++i) {
        if (finished.results[i])
            continue;
        Question q = finished.questions[i];
        q.choices = answerChoices(exercises.at(q.exercise), q.deckPosition, random);
        round.questions.append(q);
    }
    std::shuffle(round.questions.begin(), round.questions.end(), random);
    return round;
}

bool answerWith(Round &round, const QList<Exercise> &exercises,
                QMap<QString, ExerciseProgress> &progress, int chosenPoolIndex)
{
    if (round.finished())
        return false;
    const Question &q = round.current();
    const Exercise &exercise = exercises.at(q.exercise);
    const bool right =
        chosenPoolIndex >= 0 && chosenPoolIndex < exercise.pool->cards.size() &&
        rightAnswerFor(exercise, exercise.deck.at(q.deckPosition), chosenPoolIndex);
    return record(round, exercises, progress, right, {chosenPoolIndex, {}});
}

bool answerTyped(Round &round, const QList<Exercise> &exercises,
                 QMap<QString, ExerciseProgress> &progress, const QString &typed)
{
    if (round.finished())
        return false;
    const Question &q = round.current();
    const Exercise &exercise = exercises.at(q.exercise);
    const bool right = typedRightFor(exercise, exercise.deck.at(q.deckPosition), typed);
    return record(round, exercises, progress, right,
                  {-1, typedForm(typed, exercise.typedLength())});
}

} // namespace training
