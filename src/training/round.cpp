// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/round.h"

#include "training/answers.h"
#include "training/koch.h"

#include <algorithm>

namespace training {

namespace {

// Draws rounds of questions and records the answers to them. startRound and mistakesRound fill a
// Round; answerWith and answerTyped judge its current question and both end here, where the
// progress is updated and results and given grow together. The length of results is the position
// in the round, so appending to it moves on to the next question, and the card has to be looked up
// before that.
bool record(Round &round, const Exercise &exercise, Progress &progress, bool right,
            const QString &chosenId, const Given &given, const QDateTime &now)
{
    const Card &card = exercise.card(round.current().deckPosition);
    // Read before recordAnswer stores the card, or no card would count as answered for the first
    // time.
    const bool first = !progress.exercises.value(exercise.key).cards.contains(card.id);
    recordAnswer(progress, exercise.key, card.id, right, right ? QString() : chosenId, now);
    if (exercise.koch)
        koch::noteAnswer(progress.exercises[exercise.key], first, right);
    round.results.append(right);
    round.given.append(given);
    return right;
}

} // namespace

// Looks the exercise up without inserting it, so drawing choices leaves the progress unchanged. An
// exercise never answered has no confusions, and its Koch deck is worked out from a default
// ExerciseProgress. Outside Koch the last argument is an empty list.
QList<int> choicesFor(const Exercise &exercise, int deckPosition, const Progress &progress,
                      std::mt19937 &random)
{
    const auto found = progress.exercises.constFind(exercise.key);
    const QStringList confused = found == progress.exercises.constEnd()
                                     ? QStringList()
                                     : confusedWith(*found, exercise.card(deckPosition).id);
    return answerChoices(exercise, deckPosition, random, confused,
                         exercise.koch
                             ? koch::activeDeck(exercise, found == progress.exercises.constEnd()
                                                              ? ExerciseProgress()
                                                              : *found)
                             : QList<int>());
}

// The draw works on card ids, while a question needs a deck position, so `positions` maps each
// drawn id back. A Koch exercise offers only its active deck, both for the questions and for the
// choices.
Round startRound(const QList<Exercise> &exercises, int exerciseIndex,
                 const ExerciseProgress &progress, int length, QDate today, std::mt19937 &random)
{
    const Exercise &exercise = exercises.at(exerciseIndex);
    Round round;
    QStringList ids;
    QHash<QString, int> positions;
    const QList<int> inPlay = exercise.koch ? koch::activeDeck(exercise, progress) : QList<int>();
    for (int i : inPlay) {
        ids.append(exercise.card(i).id);
        positions.insert(ids.last(), i);
    }
    if (!exercise.koch) {
        ids = exercise.deckIds();
        for (int i = 0; i < ids.size(); ++i)
            positions.insert(ids[i], i);
    }
    QStringList drawn = drawRound(ids, progress, today, length, random);
    // The few characters brought in so far are asked again and again, so
    // that a round is as long as any other; never the same twice running.
    if (exercise.koch && !drawn.isEmpty()) {
        // Both bounds are inclusive, hence size() - 1.
        std::uniform_int_distribution<qsizetype> pick(0, ids.size() - 1);
        while (drawn.size() < length) {
            const QString &id = ids.at(pick(random));
            // With a single card the repeat has to be allowed, or the loop would never end. With
            // two cards the picks alternate: after the second card only the first is accepted. If
            // 2 cards were drawn for a length of 10, 8 more are added.
            if (ids.size() == 1 || id != drawn.last())
                drawn.append(id);
        }
    }
    for (const QString &id : std::as_const(drawn)) {
        Question q;
        q.exercise = exerciseIndex;
        q.deckPosition = positions.value(id);
        q.choices =
            answerChoices(exercise, q.deckPosition, random, confusedWith(progress, id), inPlay);
        round.questions.append(q);
    }
    return round;
}

// Walks the results, not the questions, so a question that was not reached is left out. Each
// question names its own exercise, which lets this work for a mixed round too. The copy keeps the
// card and replaces the choices, using the confusions in the progress as it now stands.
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

// An index outside the pool is recorded as a wrong answer with no confused card: -1 gives an empty
// id, yet still uses up the question. The range is tested first because the pool is indexed with
// it afterwards. Once the round is finished, nothing is recorded and the result is false.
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
    // The index -1 marks an answer that was typed. The text is judged as entered, but kept in the
    // form typedForm gives it; no card is passed as confused.
    return record(round, exercise, progress, right, {},
                  {-1, typedForm(typed, exercise.typedLength())}, now);
}

} // namespace training
