// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/morseexercises.h"

#include "core/morse.h"
#include "core/morsemeanings.h"
#include "training/koch.h"

#include <QDir>

namespace training {

namespace {

// Builds pools of Morse cards and appends exercises over them to the builder. The letters and
// figures form one pool shared by three exercises that differ in how the question is sent; the
// procedure signals get a pool of their own, and a caller can add a listening exercise over a pool
// it already holds. A deck is a list of positions in its pool, so the pool's order must not change
// once a deck is made.
std::shared_ptr<Pool> characterPool()
{
    auto pool = std::make_shared<Pool>();
    pool->groups = {QStringLiteral("Буквы"), QStringLiteral("Цифры")};
    for (QChar c : koch::orderCharacters(koch::Order::Alphabet)) {
        Card card;
        card.id = c;
        card.group = c.isDigit() ? 1 : 0;
        card.code = c;
        card.label = c;
        card.typed = c;
        pool->cards.append(card);
    }
    return pool;
}

} // namespace

void addMorseExercises(ExerciseBuilder &builder)
{
    if (builder.budget.spent())
        return;
    auto characters = characterPool();
    characters->index();
    // Charged once, although three exercises use these cards, because they share the pool.
    builder.budget.cardsLeft -= int(characters->cards.size());
    QList<int> whole;
    for (int i = 0; i < characters->cards.size(); ++i)
        whole.append(i);
    // The pool stays in alphabetical order; only the deck's positions are rearranged.
    const QList<int> deck = koch::deckInOrder(*characters, whole, koch::Order::Koch);
    static const struct
    {
        const char *key;
        const char *title;
        Side side;
    } channels[] = {{"sound", "на слух", Side::Sound},
                    {"light", "огнём", Side::Light},
                    {"sound-light", "огнём и на слух", Side::SoundAndLight}};
    for (const auto &channel : channels) {
        Exercise e;
        // The key joins the shared prefix and the channel, as in "morse/characters/sound".
        e.key = morseCharactersKey + QLatin1String(channel.key);
        e.title = QStringLiteral("Морзе, буквы и цифры: ") + QString::fromUtf8(channel.title);
        e.question = channel.side;
        e.answer = Side::Label;
        e.pool = characters;
        e.deck = deck;
        // Marks the exercises whose characters come in gradually; the other exercises built here
        // leave it unset.
        e.koch = true;
        builder.exercises.append(e);
    }

    // The procedure signals in the order the Morse table gives them, each
    // with its meaning from the data file.
    const QHash<QString, QString> meanings =
        morsemeanings::read(QDir(builder.dataFolder).filePath(morsemeanings::file));
    auto signalPool = std::make_shared<Pool>();
    signalPool->groups = {QStringLiteral("Служебные сигналы")};
    for (const morse::ProcedureSignal &signal : morse::procedureSignals()) {
        // A signal absent from the data gives an empty string, and one of spaces alone is trimmed
        // to it; both are skipped, as there would be no answer to show.
        const QString meaning = meanings.value(signal.letters).trimmed();
        if (meaning.isEmpty())
            continue;
        // Once the budget refuses a meaning the loop ends, keeping the signals already added and
        // dropping all later ones.
        if (!builder.budget.takeLine(meaning))
            break;
        --builder.budget.cardsLeft;
        Card card;
        card.id = signal.letters;
        card.code = signal.letters;
        card.label = signal.letters;
        card.meaning = meaning;
        signalPool->cards.append(card);
    }
    signalPool->index();
    Exercise e;
    e.key = QStringLiteral("morse/procedure/sound-light-meaning");
    e.title = QStringLiteral("Морзе, служебные сигналы: огнём и на слух → значение");
    e.question = Side::SoundAndLight;
    e.answer = Side::Meaning;
    e.pool = signalPool;
    // The deck follows the pool, so the signals keep the table's order. With no meanings found,
    // the exercise is still added with an empty deck.
    for (int i = 0; i < signalPool->cards.size(); ++i)
        e.deck.append(i);
    builder.exercises.append(e);
}

// Takes nothing from the budget, since it creates no cards. The positions in `deck` must belong to
// `pool`, whose ownership is shared. No separator is put after either prefix, so the caller
// includes one.
void addHeardSignalExercise(ExerciseBuilder &builder, const std::shared_ptr<const Pool> &pool,
                            const QList<int> &deck, const QString &keyPrefix,
                            const QString &titlePrefix)
{
    Exercise e;
    e.key = keyPrefix + QStringLiteral("sound-code");
    e.title = titlePrefix + QStringLiteral("Морзе на слух → сигнал");
    e.question = Side::Sound;
    e.answer = Side::Code;
    e.pool = pool;
    e.deck = deck;
    builder.exercises.append(e);
}

} // namespace training
