// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "core/dataset.h"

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
};

struct Exercise
{
    QString key;   // the progress key
    QString title; // shown in the chooser
    Side question = Side::Flag;
    Side answer = Side::Label;
    std::shared_ptr<const Pool> pool;
    QList<int> deck; // pool indexes of the cards this exercise asks

    const Card &card(int deckPosition) const { return pool->cards.at(deck.at(deckPosition)); }
    QStringList deckIds() const;
    // A letter or digit answer can be typed as well as chosen (see Card::typed).
    bool typedAnswers() const { return answer == Side::Label; }
};

// The text the user sees for a card on the given side; two answers that show
// the same text are the same answer to the user. A picture side shows the
// flags, so the flag or the code stands for it.
QString shownText(const Card &card, Side side);

// The card in words, as the feedback and the summary give it: a flag's
// letter and name, a signal's code and meaning.
QString describeCard(const Card &card);

// The letters A-Z, the pennants (numeral, answering, substitute) and the 26
// single-letter signals, each both ways round; then, from the data folder,
// every subsection of the general and the medical section both ways round.
// A missing or damaged file leaves its exercises with fewer cards or none.
QList<Exercise> buildExercises(const QString &dataFolder);

// One subsection file: its name and the heading the main window gives it.
using dataset::Subsection;
const QList<Subsection> &generalSubsections();
const QList<Subsection> &medicalSubsections();

// The signals of a subsection file: a card for every line whose code (columns
// 1-3, blanks trimmed) is a signal of letters and digits; a code that comes
// again is left out.
QList<Card> readSubsection(const QString &path, int group);

} // namespace training
