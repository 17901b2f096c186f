// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/exercisetable.h"

#include "training/codetableexercises.h"
#include "training/morseexercises.h"
#include "training/sendingexercise.h"

namespace training {

// Returns the exercise sources as uncalled functions, so nothing is built until a caller runs them
// on an ExerciseBuilder.
QList<ExerciseSource> exerciseSources()
{
    return {addFlagExercises,     addSignalExercises,  addIcebreakerExercises,
            addDistressExercises, addSendingExercises, addMorseExercises};
}

} // namespace training
