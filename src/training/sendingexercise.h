// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "core/morsekeyer.h"
#include "training/cards.h"

// Sending Morse with a hand key: the card shows a letter, a figure or a
// procedure signal with its dots and dashes; the learner keys it, and the
// timing is read at the chosen speed.

namespace training {

// Letters and figures, then the procedure signals, each an exercise whose
// answer is keyed. The call, whose groups are parted by word gaps, is left
// out: a word gap of silence ends a keyed answer.
void addSendingExercises(ExerciseBuilder &builder);

// What a card asks to be keyed: its letters as Morse writes them (characters
// parted by a blank).
QString sendingCode(const Card &card);

// The prompt of a sending card: the letters and the code, and a signal's
// meaning below.
QString sendingPrompt(const Card &card);

// How a keyed answer was judged: right when the keyer read the code asked
// and found no element off.
struct KeyedVerdict
{
    bool right = false;
    morsekeyer::Keyed keyed;
};
KeyedVerdict judgeKeyed(const Card &card, const QList<double> &lengthsMs, int wpm);

} // namespace training
