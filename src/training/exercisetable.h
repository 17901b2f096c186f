// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"

// The table of exercise sources: one line a source, in the order the chooser
// offers their exercises. A new kind of exercise is a unit of its own with an
// ExerciseSource function, named in this table.

namespace training {

QList<ExerciseSource> exerciseSources();

} // namespace training
