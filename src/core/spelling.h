// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Spelling a text (a ship's name, a call sign) in flags: hoists of at most
// five flags, each hoist flown with its substitutes (see hoist::hoistOf). A
// ship has one flag of each kind, so a hoist ends before a flag that would fly
// twice in it; a blank between words starts a new hoist.

namespace spelling {

inline constexpr int maxFlagsPerHoist = 5;
// Longer texts would make a picture nobody can read from the deck.
inline constexpr qsizetype maxTextLength = 40;

struct Hoist
{
    QString characters;     // the letters and figures it spells, capitals
    QList<int> flags;       // catalogue indexes from the top down
    bool startsWord = true; // false for a word's second hoist and those after it
};

enum class Problem { None, Empty, TooLong, Unspellable };

struct Spelling
{
    QList<Hoist> hoists;
    Problem problem = Problem::None;
    QString refused; // the characters no flag spells, each once, in the order typed

    bool ok() const { return problem == Problem::None; }
};

// Latin letters of either case and figures; blanks (any white space) between
// words. The length counts the text without its outer blanks and with runs of
// blanks taken as one.
Spelling spell(QStringView text);

// The text the hoists spell, a blank between words: "ADMIRAL MAKAROV".
QString textOf(const QList<Hoist> &hoists);

// The problem said for the user, in Russian; empty when there is none.
QString problemText(const Spelling &spelling);

} // namespace spelling
