// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/sendingexercise.h"

#include "core/morse.h"
#include "core/morsemeanings.h"

#include <QDir>

#include <numeric>

namespace training {

namespace {

// Builds the exercises answered with a Morse key and judges what was keyed. addSendingExercises
// fills one pool with characters and one with procedure signals, and addExercise turns each pool
// into an exercise. A card's id is its letters, and both the label shown and the code expected are
// derived from those letters by the same two calls, so they agree.
const QString wordBreak = QStringLiteral(" / ");

Card sendingCard(const QString &letters, int group)
{
    Card card;
    card.id = letters;
    card.group = group;
    card.label = letters + QStringLiteral("   ") + morse::written(morse::readText(letters));
    return card;
}

// The pool must already hold all its cards, since the deck is sized from it here. The deck is the
// identity: 36 characters give positions 0 to 35, each equal to its pool index.
void addExercise(ExerciseBuilder &builder, const std::shared_ptr<Pool> &pool, const QString &key,
                 const QString &title)
{
    pool->index();
    Exercise e;
    e.key = key;
    e.title = title;
    e.question = Side::Label;
    e.answer = Side::Keyed;
    e.pool = pool;
    e.deck.resize(pool->cards.size());
    std::iota(e.deck.begin(), e.deck.end(), 0);
    builder.exercises.append(e);
}

} // namespace

QString sendingCode(const Card &card)
{
    return morse::written(morse::readText(card.id));
}

QString sendingPrompt(const Card &card)
{
    return card.meaning.isEmpty() ? card.label : card.label + u'\n' + card.meaning;
}

void addSendingExercises(ExerciseBuilder &builder)
{
    auto characters = std::make_shared<Pool>();
    characters->groups = {QStringLiteral("Буквы"), QStringLiteral("Цифры")};
    for (QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        characters->cards.append(sendingCard(QString(c), 0));
    for (QChar c : QStringLiteral("0123456789"))
        characters->cards.append(sendingCard(QString(c), 1));
    // The characters are charged together and added whatever the budget; only the signals below
    // stop when it is spent.
    builder.budget.cardsLeft -= int(characters->cards.size());
    addExercise(builder, characters, QStringLiteral("send/characters/key"),
                QStringLiteral("Передача: буквы и цифры"));

    auto signalPool = std::make_shared<Pool>();
    signalPool->groups = {QStringLiteral("Служебные сигналы")};
    const QHash<QString, QString> meanings =
        builder.budget.spent()
            ? QHash<QString, QString>()
            : morsemeanings::read(QDir(builder.dataFolder).filePath(morsemeanings::file));
    for (const morse::ProcedureSignal &signal : morse::procedureSignals()) {
        if (builder.budget.spent())
            break;
        Card card = sendingCard(signal.letters, 0);
        // The label contains the written code, so a word gap shows up there. Skipping comes before
        // the budget is charged, so a signal left out costs nothing.
        if (card.label.contains(wordBreak))
            continue;
        // A signal without a known meaning gets an empty one, and sendingPrompt then shows the
        // label alone.
        card.meaning = meanings.value(signal.letters);
        builder.budget.takeLine(card.meaning);
        --builder.budget.cardsLeft;
        signalPool->cards.append(card);
    }
    addExercise(builder, signalPool, QStringLiteral("send/signals/key"),
                QStringLiteral("Передача: служебные сигналы"));
}

KeyedVerdict judgeKeyed(const Card &card, const QList<double> &lengthsMs, int wpm)
{
    KeyedVerdict verdict;
    verdict.keyed = morsekeyer::decode(lengthsMs, wpm);
    // The right code with any fault in it is still wrong, and an answer with no lengths is never
    // right. The decoded result stays in the verdict either way.
    verdict.right = verdict.keyed.faults.isEmpty() && !lengthsMs.isEmpty() &&
                    verdict.keyed.written == sendingCode(card);
    return verdict;
}

} // namespace training
