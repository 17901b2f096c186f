// SPDX-License-Identifier: GPL-3.0-or-later
// finder: finding signals by code or by words, its window and its command line.
#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// `kryu71 --find TEXT` and `kryu71 --help`: the finder's answer on standard
// output, without a window and without the single-copy lock.

namespace finder {

enum ExitCode { exitFound = 0, exitNothing = 1, exitUsage = 2 };

// Whether the program was started for the command line rather than the window.
bool wantsCommandLine(int argc, char **argv);

// `arguments` without the program's name. For a code: the code, the hoist as
// the flags' selector texts joined by " / ", then the meaning. For words: one
// result a line, the code, two blanks, the meaning. Notes (a text cut short,
// a file that could not be read) and usage errors go to `err`.
int runFind(const QStringList &arguments, const QString &dataFolder, QTextStream &out,
            QTextStream &err);

// The whole command line run from main(): the data folder beside the program,
// UTF-8 on standard output and standard error.
int runCommandLine(int argc, char **argv);

} // namespace finder
