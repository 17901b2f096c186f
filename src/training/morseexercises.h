// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"

// Receiving Morse: the letters and figures brought in a few at a time, by
// ear, by eye and by both; the procedure signals of light and sound with
// their meanings; the signals of a subsection heard and typed.

namespace training {

// The three exercises on the letters and figures (one each for the sound,
// the lamp, and both together) and the one on the procedure signals.
void addMorseExercises(ExerciseBuilder &builder);

// The exercise that sends the signals of `deck` by sound, to be answered with
// the code; its key is `keyPrefix` + "sound-code".
void addHeardSignalExercise(ExerciseBuilder &builder, const std::shared_ptr<const Pool> &pool,
                            const QList<int> &deck, const QString &keyPrefix,
                            const QString &titlePrefix);

// The keys of the exercises on the letters and figures.
inline const QString morseCharactersKey = QStringLiteral("morse/characters/");

} // namespace training
