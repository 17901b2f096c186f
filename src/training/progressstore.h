// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/leitner.h"

#include <QMap>
#include <QString>

// The trainer's progress between runs: one JSON file, progress.json, in the
// user's application data folder (never the program's own folder), written
// through QSaveFile so that an interrupted write leaves the old file whole.
//
// A file that cannot be read as progress (too big, not JSON, wrong types, a
// folder by its name) is moved aside under a name of its own and the trainer
// starts from scratch; the load returns a note saying so, which the window
// shows once in its status line without stopping the user. When the damaged
// file cannot be moved aside, the store refuses to write over it.

namespace training {

inline constexpr int shortRound = 10;
inline constexpr int longRound = 20;
// A real progress file is a few hundred kilobytes at most; anything bigger is
// not ours and is not read.
inline constexpr qint64 progressFileLimit = 4 * 1024 * 1024;
inline constexpr int progressVersion = 1;

struct Progress
{
    int roundLength = shortRound;
    QMap<QString, ExerciseProgress> exercises; // by exercise key, unknown keys kept
};

QByteArray progressToJson(const Progress &progress);
// False when the text is not progress as progressToJson writes it.
bool progressFromJson(const QByteArray &json, Progress &progress);

class ProgressStore
{
public:
    // The folder that holds progress.json; made when first written.
    explicit ProgressStore(const QString &folder);
    // The user's application data folder of the desktop.
    static QString defaultFolder();

    QString path() const;

    // Reads the file; an absent file is a fresh start without a note.
    Progress load();
    // Empty unless the last load found a damaged file: then what happened to it.
    QString loadNote() const { return note; }

    // Writes the progress; false with `error` (in Russian) when it failed.
    bool save(const Progress &progress, QString *error = nullptr);

private:
    QString damagedCopyPath() const;
    void setAside(const QString &why);

    QString folder;
    QString note;
    bool writable = true;
};

} // namespace training
