// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"

// Exercises on the tables that no selector reaches.

namespace training {

// The icebreaker signals, for each of the two ships that makes them and each
// way round: the hoist for its meaning, the meaning for its hoist.
void addIcebreakerExercises(ExerciseBuilder &builder);

// «Which of these means distress?»: each signal of distress asked among
// signals that are easily taken for one and do not mean distress.
void addDistressExercises(ExerciseBuilder &builder);

// The label of a distress card, and of a near-miss's.
inline const QString distressLabel = QStringLiteral("Сигнал бедствия");
inline const QString notDistressLabel = QStringLiteral("Не сигнал бедствия");

} // namespace training
