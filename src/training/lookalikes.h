// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include <QList>

// Flags a learner takes for one another: the same layout in other colours,
// or the same colours in a like layout (A and B both swallow-tailed, M and V
// the same saltire with the colours changed, P, S and W a square within a
// field). The table is written once, by flag index.

namespace training {

// The flags that look like `flag`, by flag index; none for a flag that looks
// like no other.
QList<int> lookAlikeFlags(int flag);

} // namespace training
