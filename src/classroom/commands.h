// SPDX-License-Identifier: GPL-3.0-or-later
// classroom: hoists from text, and printing: the flag chart, flash cards, signal lists.
#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

class QCommandLineParser;
class QTextStream;

// The teacher's commands: a text's hoists as a picture, the flag chart, an
// exercise's flash cards and a subsection's signal list as PDF. Each returns
// 0 when the file is written, 1 for an exercise or a subsection that does
// not exist, 2 for arguments it cannot use or a file it cannot write (its
// problem told on `err`; nothing is left of a file not written whole).

namespace classroom {

enum ExitCode { exitDone = 0, exitUnknown = 1, exitUsage = 2 };

// `--hoist TEXT` with `--png FILE` or `--svg FILE`, `--height PX`,
// `--horizontal`, `--captions letters|names`.
QList<QCommandLineOption> hoistOptions();
int runHoistCommand(const QCommandLineParser &parser, const QString &dataFolder, QTextStream &out,
                    QTextStream &err);

// `--chart FILE.pdf` with `--page a4|a3|letter`.
QList<QCommandLineOption> chartOptions();
int runChartCommand(const QCommandLineParser &parser, const QString &dataFolder, QTextStream &out,
                    QTextStream &err);

// `--cards EXERCISE FILE.pdf` with `--per-page N`; `--cards list` lists the
// exercises.
QList<QCommandLineOption> cardsOptions();
int runCardsCommand(const QCommandLineParser &parser, const QString &dataFolder, QTextStream &out,
                    QTextStream &err);

// `--list SUBSECTION FILE.pdf`; `--list list` lists the subsections.
QList<QCommandLineOption> listOptions();
int runListCommand(const QCommandLineParser &parser, const QString &dataFolder, QTextStream &out,
                   QTextStream &err);

} // namespace classroom
