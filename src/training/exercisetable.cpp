// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/exercisetable.h"

namespace training {

QList<ExerciseSource> exerciseSources()
{
    return {addFlagExercises, addSignalExercises};
}

} // namespace training
