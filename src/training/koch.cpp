// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/koch.h"

#include <QStringList>

#include <algorithm>

namespace koch {

// Decides which characters of an exercise are in play, bringing in a new one when enough of the
// latest answers are right. noteAnswer() keeps those answers as a string of 1s and 0s,
// windowPassed() judges it, and activeDeck() works out the deck from it and the cards already
// answered. That deck is computed anew on each call and never stored, so the counts and texts
// built on it follow the progress given.
QString ruleText()
{
    // Each arg() fills the lowest marker left, so the values go in by number, not by their place
    // in the text. Adding 99 rounds the count up: 25 answers at 90 % give 2349 / 100 = 23.
    return QStringLiteral("Новый знак, когда последние %2 ответов верны на %3 % (не меньше %4 "
                          "из %2); сначала %1 знака.")
        .arg(startCharacters)
        .arg(windowAnswers)
        .arg(rightPercent)
        .arg((windowAnswers * rightPercent + 99) / 100);
}

QString orderName(Order order)
{
    switch (order) {
    case Order::Koch:
        return QStringLiteral("по Коху");
    case Order::Alphabet:
        return QStringLiteral("A–Z, 0–9");
    }
    return {};
}

QString orderCharacters(Order order)
{
    switch (order) {
    case Order::Koch:
        // The order usual for the method: characters unlike each other first.
        return QStringLiteral("KMRSUAPTLOWINJEF0YVG5Q9ZH38B427C1D6X");
    case Order::Alphabet:
        return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    }
    return {};
}

bool windowPassed(const QString &recent)
{
    if (recent.size() < windowAnswers)
        return false;
    const auto right = std::count(recent.cend() - windowAnswers, recent.cend(), u'1');
    // Compared without dividing, so it agrees with the rounded-up count in ruleText(): for 25
    // answers at 90 %, 23 right give 2300 against 2250 and pass, 22 fail.
    return right * 100 >= qint64(windowAnswers) * rightPercent;
}

QList<int> activeDeck(const training::Exercise &exercise,
                      const training::ExerciseProgress &progress)
{
    QList<int> active;
    for (int position = 0; position < exercise.deck.size(); ++position)
        if (progress.cards.contains(exercise.card(position).id))
            active.append(position);
    // Tops the deck up to the starting number, plus one for a passed window. The loop below takes
    // unseen cards in deck order, so that order decides which character comes next.
    qsizetype fresh = std::max<qsizetype>(0, startCharacters - active.size()) +
                      (windowPassed(progress.recent) ? 1 : 0);
    for (int position = 0; position < exercise.deck.size() && fresh > 0; ++position) {
        if (!progress.cards.contains(exercise.card(position).id)) {
            active.append(position);
            --fresh;
        }
    }
    // New cards were appended last but may stand earlier in the deck; sorting restores deck order.
    std::sort(active.begin(), active.end());
    return active;
}

int freshCount(const training::Exercise &exercise, const training::ExerciseProgress &progress)
{
    const QList<int> active = activeDeck(exercise, progress);
    return int(std::count_if(active.begin(), active.end(), [&](int position) {
        return !progress.cards.contains(exercise.card(position).id);
    }));
}

QString stateText(const training::Exercise &exercise, const training::ExerciseProgress &progress)
{
    QStringList characters;
    for (int position : activeDeck(exercise, progress))
        characters.append(exercise.card(position).id);
    const QString latest = progress.recent.right(windowAnswers);
    return QStringLiteral("Верно из последних ответов: %1 из %2. Знаков: %3 из %4: %5")
        .arg(latest.count(u'1'))
        .arg(latest.size())
        .arg(characters.size())
        .arg(exercise.deck.size())
        .arg(characters.join(u' '));
}

void noteAnswer(training::ExerciseProgress &progress, bool firstOfCard, bool right)
{
    // A character's first answer empties the window, so a full window of answers is needed before
    // the next one comes in.
    if (firstOfCard)
        progress.recent.clear();
    progress.recent.append(right ? u'1' : u'0');
    if (progress.recent.size() > windowAnswers)
        progress.recent.remove(0, progress.recent.size() - windowAnswers);
}

QList<int> deckInOrder(const training::Pool &pool, const QList<int> &deck, Order order)
{
    const QString characters = orderCharacters(order);
    QList<int> sorted = deck;
    const auto rank = [&](int index) {
        const QString &id = pool.cards.at(index).id;
        const qsizetype at = id.size() == 1 ? characters.indexOf(id.at(0)) : -1;
        // Cards whose id is not a single listed character go to the end, where the stable sort
        // keeps their former order.
        return at < 0 ? characters.size() : at;
    };
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return rank(a) < rank(b); });
    return sorted;
}

} // namespace koch
