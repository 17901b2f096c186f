// SPDX-License-Identifier: GPL-3.0-or-later
// app: the main window, its controls, start-up and shut-down.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The lock that marks a running copy of the program on this desktop.
QString defaultSingleCopyLockPath();

// One spelling per X display server: the screen number dropped (":71.0" is
// ":71"), and a local host however named ("unix", "localhost", this
// machine's name, none) written as none. Anything else is kept as it is.
QString normalisedDisplay(const QString &display);

// The lock's name for a display: its characters outside A-Z, a-z, 0-9, '_',
// '.' and '-' each become '_'.
QString lockNameForDisplay(const QString &display);

struct SingleCopyLock
{
    enum class Outcome {
        Taken,       // this copy holds the lock
        HeldByOther, // another copy runs on this desktop
        Unavailable, // the lock cannot be taken at all: the program runs without it
    };
    Outcome outcome = Outcome::Unavailable;
    std::unique_ptr<QLockFile> lock; // held while Taken
    QString reason;                  // why, when Unavailable: one line for the user
};

// Takes the single-copy lock at `path`. A lock left behind by a copy that has
// died is taken over. Only a live copy holding it counts as another copy; a
// folder in the way, a folder that takes no file or a full disk make the lock
// unavailable, and say why.
SingleCopyLock takeSingleCopyLock(const QString &path);
