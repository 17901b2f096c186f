// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

class QCommandLineParser;
class QTextStream;

// `kryu71 --morse TEXT`: the Morse of a text on standard output, and with
// `--wav FILE` its tone as a WAV file; `--wpm`, `--farnsworth` and `--tone`
// set the speeds and the pitch.

namespace morse {

// --morse first, then the options that modify it.
QList<QCommandLineOption> morseOptions();

// 0 when done, 2 with the problem told on `err` for an empty text, a
// character with no Morse, a number out of its range, or a file that cannot
// be written (then none is left behind). A text or a sound cut to its limit is
// noted on `err` and still answered.
int runMorseCommand(const QCommandLineParser &parser, const QString &dataFolder, QTextStream &out,
                    QTextStream &err);

} // namespace morse
