// SPDX-License-Identifier: GPL-3.0-or-later
// finder: finding signals by code or by words, its window and its command line.
#pragma once

#include "finder/signalindex.h"

#include <QList>
#include <QString>

// The tables that no selector reaches (icebreaker signals, distress signals,
// spelling words) as entries of the finder's index, so that «ледокол»,
// «бедствие», «MAYDAY» or «Альфа» find them beside the signals.

namespace finder {

// The entries, in the order of their files: each icebreaker signal, each
// signal of distress (the near-misses are left out), each spelling word.
// An entry's code is the hoist it stands for, empty for a distress signal
// made without flags.
QList<IndexEntry> codeTableEntries(const QString &dataFolder);

// «От ледокола: …; от проводимого судна: …» for a code of the icebreaker
// table, empty for any other code.
QString icebreakerMeanings(const QString &dataFolder, const QString &code);

} // namespace finder
