// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "core/dataset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The cards of the trainer and the exercises that ask them. A card is one
// thing to learn (a flag, a single-letter signal, a signal of a subsection);
// an exercise asks its cards one way round, showing one side and offering
// four of the other.

namespace training {

// What a question shows, or what its answers show.
enum class Side {
    Flag,    // the flag's picture
    Label,   // the letter or digit and its spoken name ("A — Алфа")
    Meaning, // the meaning of a signal
    Hoist,   // a signal's flags drawn as they fly
    // The Morse of the card's code, sent as a tone, on a lamp, or both in
    // step; the learner hears or sees it, nothing is written.
    Sound,
    Light,
    SoundAndLight,
    Code,  // the code written out in letters and digits, to be typed or chosen
    Keyed, // Morse keyed by hand: the dots and dashes of the card's letters
};

// True for a side that sends the card's code in Morse.
inline bool isMorse(Side side)
{
    return side == Side::Sound || side == Side::Light || side == Side::SoundAndLight;
}

// What one trainer window may read of the data files all together, and how
// many cards it may make of them: the real files are about 190 KB with some
// 1,900 cards, so a folder of hostile files costs the window no more than a
// few times the real ones.
inline constexpr qint64 trainerReadingBudget = 2 * 1024 * 1024;
inline constexpr int trainerCardLimit = 8000;

struct ReadingBudget
{
    qint64 bytesLeft = trainerReadingBudget;
    int cardsLeft = trainerCardLimit;

    bool spent() const { return bytesLeft <= 0 || cardsLeft <= 0; }
    // Counts a line read (its characters and its line end); false once spent.
    bool takeLine(const QString &line)
    {
        bytesLeft -= line.size() + 2;
        return !spent();
    }
};

struct Card
{
    QString id;      // the progress key: selector text of a flag, or a signal's code
    int group = 0;   // index into the pool's groups; wrong answers come from the same
    int flag = -1;   // catalogue index, for a flag card
    QString code;    // capital letters and digits of a signal; the letter of a flag
    QString label;   // letter or digit and spoken name, or the flag's name
    QString meaning; // a signal's meaning
    QString typed;   // what may be typed as the answer (one character), or empty
};

// Cards that share their wrong answers: a whole section, all of whose groups
// the exercises of that section draw on.
struct Pool
{
    QStringList groups; // Russian names, in an order where neighbours are kin
    QList<Card> cards;

    // Made by index(), so that a question's answers are drawn without going
    // through the whole pool.
    QList<QList<int>> members; // pool indexes of each group's cards
    QHash<QString, int> byId;  // a card by its progress key
    void index();

    // The lookups that only drawing answers needs, made from the cards on
    // first use and kept: a window that opens builds every pool, but asks
    // few of them, and these are most of a pool's memory.
    struct Lookups
    {
        QHash<QString, QList<int>> byTyped;   // cards by their typed form
        QHash<QString, QList<int>> byOneFlag; // code with one flag as '?': the codes it stands for
        QHash<QString, QList<int>> byWord;    // folded words of four letters or more in a meaning
        // Each card's meaning as sideIdentity compares it, hashed (0 for an
        // empty one): equal hashes are confirmed on the keys themselves, so
        // the pool need not hold a second copy of every meaning.
        QList<size_t> meaningHashes;
    };
    const Lookups &lookups() const;
    bool lookupsMade() const { return made != nullptr; }

private:
    mutable std::shared_ptr<const Lookups> made; // dropped by index()
};

struct Exercise
{
    QString key;   // the progress key
    QString title; // shown in the chooser
    Side question = Side::Flag;
    Side answer = Side::Label;
    std::shared_ptr<const Pool> pool;
    QList<int> deck; // pool indexes of the cards this exercise asks
    // Cards come in one at a time, in the deck's order, as the learner
    // masters those before (koch.h); false: the whole deck is asked.
    bool koch = false;

    const Card &card(int deckPosition) const { return pool->cards.at(deck.at(deckPosition)); }
    QStringList deckIds() const;
    // A letter or digit, or a signal's code, can be typed as well as chosen.
    bool typedAnswers() const
    {
        return answer == Side::Label || answer == Side::Hoist || answer == Side::Code;
    }
    // The longest answer that can be typed: one character, or a code.
    int typedLength() const { return answer == Side::Hoist || answer == Side::Code ? 7 : 1; }
};

// What the learner reads on a side of a card, reduced to what tells two
// answers apart: the meaning's words (case, blanks and the closing stop do
// not count), the flags of a hoist as drawn, the letter and name, the flag.
// Two cards with the same identity on a side are the same on that side.
QString sideIdentity(const Card &card, Side side);

// True when `answer` is a right answer to the question that asks `asked`: it
// is that card, or it shows the same as the right answer does, or it is
// itself a card the question would show the same way (as two codes of one
// meaning are both right for it).
bool rightAnswerFor(const Exercise &exercise, int askedPoolIndex, int answerPoolIndex);

// True when the typed text (either case, the Russian layout taken as the keys
// it lies on) is the typed form of a card that is a right answer to the
// question asking `askedPoolIndex`.
bool typedRightFor(const Exercise &exercise, int askedPoolIndex, const QString &typed);

// The words of a meaning long enough to tell subjects apart (four letters or
// more), folded to lower case with ё as е, each once.
QStringList meaningWords(const QString &meaning);

// What a typed answer reads as: capitals and digits, a Cyrillic letter as the
// Latin letter of its key, anything else left out, at most `length` of them.
QString typedForm(const QString &text, int length);

// Builds the exercises of the table: each source adds its own exercises from
// the data folder, reading within the one budget of the window.
struct ExerciseBuilder
{
    QString dataFolder;
    ReadingBudget budget;
    QList<Exercise> exercises;
};
using ExerciseSource = void (*)(ExerciseBuilder &);

// The letters A-Z and the pennants (numeral, answering, the three
// substitutes), each both ways round.
void addFlagExercises(ExerciseBuilder &builder);
// The 26 single-letter signals, then every subsection of the general and the
// medical section, both ways round.
void addSignalExercises(ExerciseBuilder &builder);

// Two exercises over one pool, one for each way round; `ways` gives the key's
// end, the title's end and the sides of each.
struct Direction
{
    const char *key;
    const char *title;
    Side question;
    Side answer;
};
void addBothWays(ExerciseBuilder &builder, const std::shared_ptr<const Pool> &pool,
                 const QList<int> &deck, const QString &keyPrefix, const QString &titlePrefix,
                 const Direction (&ways)[2]);

// The text the user sees for a card on the given side; two answers that show
// the same text are the same answer to the user. A picture side shows the
// flags, so the flag or the code stands for it.
QString shownText(const Card &card, Side side);

// The card in words, as the feedback and the summary give it: a flag's
// letter and name, a signal's code and meaning.
QString describeCard(const Card &card);

// Every exercise of the table (exercisetable.h), read from the data folder. A missing or
// damaged file leaves its exercises with fewer cards or none.
QList<Exercise> buildExercises(const QString &dataFolder);

// One subsection file: its name and the heading the main window gives it.
using dataset::Subsection;
const QList<Subsection> &generalSubsections();
const QList<Subsection> &medicalSubsections();

// The signals of a subsection file: a card for every line whose code (columns
// 1-3, blanks trimmed) is a signal of letters and digits; a code that comes
// again is left out. Reading stops when the budget is spent.
QList<Card> readSubsection(const QString &path, int group, ReadingBudget &budget);
// The same within a budget of its own.
QList<Card> readSubsection(const QString &path, int group);

} // namespace training
