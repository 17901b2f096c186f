// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include "core/morse.h"

#include <QHash>
#include <QString>

class DataInput;

// The meanings of the procedure signals, from their data file: a title line,
// then one signal a line, its letters as `morse::procedureSignals()` writes
// them, a comma, and its meaning (in double quotes where it holds a comma).

namespace morsemeanings {

inline const QString file = QStringLiteral("morse.txt");

// A meaning is cut to this many characters.
inline constexpr int meaningLength = 350;

// Letters of a procedure signal → its meaning. Only the known signals are
// taken, each once (the first line wins), with a meaning that is not empty;
// anything else in the file is passed over. Empty for a missing or unreadable
// file; read within the bounds of the line reading.
QHash<QString, QString> read(const DataInput &input);
QHash<QString, QString> read(const QString &path);

} // namespace morsemeanings
