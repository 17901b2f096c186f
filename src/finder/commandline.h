// SPDX-License-Identifier: GPL-3.0-or-later
// finder: finding signals by code or by words, its window and its command line.
#pragma once

#include <QCommandLineOption>
#include <QString>

class QCommandLineParser;
class QTextStream;

// `kryu71 --find TEXT`: the finder's answer on standard output, without a
// window and without the single-copy lock.

namespace finder {

enum ExitCode { exitFound = 0, exitNothing = 1, exitUsage = 2 };

// `--find TEXT`, with its line in the usage.
QCommandLineOption findOption();

// The command run from the program's command line: the option's value and the
// words after it are the text.
int runFindCommand(const QCommandLineParser &parser, const QString &dataFolder, QTextStream &out,
                   QTextStream &err);

// For a code: the code, the hoist as the flags' selector texts joined by
// " / ", then the meaning. For words: one result a line, the code, two
// blanks, the meaning. Notes (a text cut short, a file that could not be
// read) go to `err`; so does the problem of a text that cannot be searched
// (the caller adds the usage).
int runFind(const QString &text, const QString &dataFolder, QTextStream &out, QTextStream &err);

} // namespace finder
