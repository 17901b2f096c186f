// SPDX-License-Identifier: GPL-3.0-or-later
// app: the main window, its controls, start-up and shut-down.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

// The program's command line, read before any application or window is made:
// `--help` and `--version` answer, a command (`--find TEXT` and the like)
// runs without a window, a call that cannot be understood is told on standard
// error with the usage, and anything else (Qt's own options among it) starts
// the window.
//
// A feature adds a command with one row in commands() (commandline.cpp): the
// options it owns, the first of which asks for it, and its run function,
// which lives in the feature's own library.

namespace app {

enum ExitCode { exitDone = 0, exitNothing = 1, exitUsage = 2 };

// What a command's run function gets: the parsed line (its own options'
// values, and the words after them when it takes words), the data folder
// beside the program, and the two streams. It returns the exit code.
using CommandRun = int (*)(const QCommandLineParser &parser, const QString &dataFolder,
                           QTextStream &out, QTextStream &err);

struct Command
{
    // The first option asks for the command; the others only modify it and
    // are refused without it.
    QList<QCommandLineOption> options;
    CommandRun run = nullptr;
    // Words after the options belong to the command's text ("--find cd 3").
    bool takesWords = false;
    // A command that draws (text in pictures, PDF) gets a QGuiApplication on
    // the offscreen platform; the others a QCoreApplication.
    bool needsGui = false;
};

// Every command of the program, in the order the usage lists them.
const QList<Command> &commands();

class CommandLine
{
public:
    // `arguments` as main() got them, the program's name first.
    explicit CommandLine(const QStringList &arguments);

    // The command asked for, when the line is understood and asks for one.
    const Command *command() const { return asked; }

    // The exit code when the line is answered without the window (help,
    // version, a usage error, a command run), nothing when the window opens.
    std::optional<int> answer(const QString &dataFolder, QTextStream &out, QTextStream &err) const;

private:
    int usageError(QTextStream &err, const QString &problem) const;
    QString problem() const;

    QStringList arguments;
    QCommandLineParser parser;
    bool parsed = false;
    const Command *asked = nullptr;
};

// The usage that `--help` prints, made from commands().
QString usageText();
// "3.5": what `--version` prints after the program's name.
QString programVersion();

// The whole command line run from main(): nothing when the window is to
// open, else the exit code. Makes the application a command needs.
std::optional<int> runCommandLine(int argc, char **argv);

} // namespace app
