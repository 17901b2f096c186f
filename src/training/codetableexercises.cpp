// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/codetableexercises.h"

#include "core/bytesource.h"
#include "core/codetables.h"

#include <QDir>

namespace training {

namespace {

QList<int> deckOf(const Pool &pool, int group)
{
    QList<int> deck;
    for (int i = 0; i < pool.cards.size(); ++i)
        if (pool.cards[i].group == group)
            deck.append(i);
    return deck;
}

// Takes a card of `meaning` from the budget; false once it is spent.
bool takeCard(ExerciseBuilder &builder, const QString &meaning)
{
    if (!builder.budget.takeLine(meaning))
        return false;
    --builder.budget.cardsLeft;
    return true;
}

} // namespace

void addIcebreakerExercises(ExerciseBuilder &builder)
{
    if (builder.budget.spent())
        return;
    const QList<codetables::IcebreakerSignal> read = codetables::readIcebreakerSignals(
        DataInput::file(QDir(builder.dataFolder).filePath(codetables::icebreakerFile)));
    // One pool, a group for each ship: a question from the icebreaker takes
    // its wrong answers from the icebreaker first.
    auto pool = std::make_shared<Pool>();
    pool->groups = {QStringLiteral("От ледокола"), QStringLiteral("От проводимого судна")};
    for (const codetables::IcebreakerSignal &s : read) {
        const QString meanings[2] = {s.fromIcebreaker, s.fromAssisted};
        for (int group = 0; group < 2; ++group) {
            if (meanings[group].isEmpty())
                continue;
            if (!takeCard(builder, meanings[group]))
                break;
            Card card;
            card.id = (group == 0 ? QStringLiteral("ice/") : QStringLiteral("ship/")) + s.code;
            card.group = group;
            card.code = s.code;
            card.typed = s.code;
            card.meaning = meanings[group];
            pool->cards.append(card);
        }
    }
    pool->index();
    static const Direction ways[2] = {
        {"meaning-hoist", "значение → сигнал", Side::Meaning, Side::Hoist},
        {"hoist-meaning", "сигнал → значение", Side::Hoist, Side::Meaning}};
    addBothWays(builder, pool, deckOf(*pool, 0), QStringLiteral("icebreaker/from-icebreaker/"),
                QStringLiteral("Ледокол, сигналы ледокола: "), ways);
    addBothWays(builder, pool, deckOf(*pool, 1), QStringLiteral("icebreaker/from-ship/"),
                QStringLiteral("Ледокол, сигналы проводимого судна: "), ways);
}

void addDistressExercises(ExerciseBuilder &builder)
{
    if (builder.budget.spent())
        return;
    const QList<codetables::DistressSignal> read = codetables::readDistressSignals(
        DataInput::file(QDir(builder.dataFolder).filePath(codetables::distressFile)));
    auto pool = std::make_shared<Pool>();
    // One group: every other signal of distress reads as a right answer too,
    // so the wrong answers drawn from the group are the near-misses.
    pool->groups = {QStringLiteral("Бедствие и похожие сигналы")};
    int number = 0;
    for (const codetables::DistressSignal &s : read) {
        if (!takeCard(builder, s.text))
            break;
        // The progress key names the line; the text may be reworded later.
        Card card;
        card.id = QStringLiteral("distress/%1").arg(++number);
        card.group = 0;
        card.code = s.code;
        card.label = s.distress ? distressLabel : notDistressLabel;
        card.meaning = s.text;
        pool->cards.append(card);
    }
    pool->index();
    Exercise e;
    e.key = QStringLiteral("distress/which");
    e.title = QStringLiteral("Бедствие: какой сигнал означает бедствие");
    e.question = Side::Label;
    e.answer = Side::Meaning;
    e.pool = pool;
    for (int i = 0; i < pool->cards.size(); ++i)
        if (pool->cards[i].label == distressLabel)
            e.deck.append(i);
    builder.exercises.append(e);
}

} // namespace training
