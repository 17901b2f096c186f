// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "core/fileerror.h"
#include "training/leitner.h"

#include <QMap>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class QIODevice;
class QObject;

// The trainer's progress between runs: one JSON file, progress.json, in the
// user's application data folder (never the program's own folder), written
// through QSaveFile so that an interrupted or failed write leaves the old
// file whole. docs/progress.md describes the format.
//
// A file that cannot be read as progress (too big, not JSON, wrong types or
// values out of range, no regular file by its name) is moved aside under a
// name of its own and the trainer starts from scratch; the load returns a
// note saying so, which the window shows once in its status line without
// stopping the user. A file of the earlier format, counted in rounds, is
// converted. When the damaged file cannot be moved aside, or the name is a
// symbolic link, the store refuses to write over it.
//
// Two copies of the program may train at once (on two desktops): every save
// takes a lock file beside progress.json, reads what the other copy wrote
// since, merges it card by card (the newest answer wins) and writes the whole.

namespace training {

inline constexpr int shortRound = 10;
inline constexpr int longRound = 20;
inline constexpr int progressVersion = 2;
// Bounds a file must keep to be read, and the writer keeps: the cards of all
// exercises together, the exercises (known to the program or not), the
// length of a card id or exercise key, and the file's size.
inline constexpr int progressCardLimit = 250'000;
inline constexpr int progressExerciseLimit = 1'000;
inline constexpr int progressKeyLimit = 200;
inline constexpr qint64 progressFileLimit = 32 * 1024 * 1024;
inline constexpr int streakLimit = 100'000;
// The latest answers an exercise keeps (ExerciseProgress::recent).
inline constexpr int recentAnswersLimit = 100;

struct Progress
{
    int roundLength = shortRound;
    QString lastExercise;                      // the key of the exercise chosen last, or empty
    Streak streak;                             // days in a row with reviews in any exercise
    QDateTime resetAt;                         // when every exercise was last reset
    QMap<QString, ExerciseProgress> exercises; // by exercise key, unknown keys kept
};

// Records an answer on `now`: the card's box and due date, the exercise's
// and the whole streak, and, for a wrong choice, the pair confused (pass an
// empty `chosenId` for a typed answer or a right one).
void recordAnswer(Progress &progress, const QString &exerciseKey, const QString &cardId, bool right,
                  const QString &chosenId, const QDateTime &now);
// Forgets one exercise's cards, streak and confusions, or every exercise's.
void resetExercise(Progress &progress, const QString &exerciseKey, const QDateTime &now);
void resetAll(Progress &progress, const QDateTime &now);

// `ours` with what `theirs` (another copy's file) has that is newer: per
// card the newer answer, the later reset, the longer streak of the later
// day, the confusions of both. Settings (round length, last exercise) stay ours.
Progress mergeProgress(const Progress &ours, const Progress &theirs);

// Writes the document in one pass, in pieces; false as soon as a write fails.
bool writeProgress(QIODevice &out, const Progress &progress);
QByteArray progressToJson(const Progress &progress);
// False when the text is not progress of either format. A file of the
// earlier format is converted as on `now`; `version` is the format read.
bool progressFromJson(const QByteArray &json, Progress &progress, const QDateTime &now,
                      int *version = nullptr);

class ProgressStore
{
public:
    // The folder that holds progress.json; made when first written.
    explicit ProgressStore(const QString &folder, Clock clock = systemClock());
    // The user's application data folder of the desktop.
    static QString defaultFolder();

    QString path() const;
    QString lockPath() const;

    // Reads the file; an absent file is a fresh start without a note.
    Progress load();
    // Empty unless the last load found a damaged, converted or linked file:
    // then what happened to it.
    QString loadNote() const { return note; }

    // Merges what another copy wrote since into `progress`, then writes it.
    // False with `error` (in Russian, «Прогресс не сохранён: ...») when it
    // failed; the old file is then left as it was, and the next save tries again.
    // `tookOtherCopy` tells whether another copy's file was merged in.
    bool save(Progress &progress, QString *error = nullptr, bool *tookOtherCopy = nullptr);

    // What the file on disk looked like when this store last read or wrote it.
    struct Stamp
    {
        qint64 size = -1;
        qint64 modified = 0; // ns
        quint64 inode = 0;
        bool operator==(const Stamp &) const = default;
    };

private:
    QString damagedCopyPath() const;
    void setAside(const QString &why);
    bool readFile(Progress &out, QString &why);

    QString folder;
    Clock clock;
    QString note;
    bool writable = true;
    Stamp known;
};

// Saves on a thread of its own, so that an answer never waits for the disk:
// saveLater() hands over the progress (a cheap shared copy) and returns; the
// thread writes the newest progress handed over, merged with what it wrote
// before (so that what another copy's file brought in is never dropped),
// and reports each save to `report`, called in the thread of `context`.
// The destructor writes what is still pending, then stops.
class ProgressSaver
{
public:
    // `error` is empty after a save that worked. `merged` holds the progress
    // as written when another copy's answers were merged in: adopt it with
    // mergeProgress().
    using Report = std::function<void(const QString &error, const Progress *merged)>;

    ProgressSaver(ProgressStore &store, QObject *context, Report report);
    ~ProgressSaver();
    ProgressSaver(const ProgressSaver &) = delete;
    ProgressSaver &operator=(const ProgressSaver &) = delete;

    void saveLater(const Progress &progress);
    // Waits for the thread, then saves here and now (for a reset, a setting).
    bool saveNow(Progress &progress, QString *error = nullptr);
    // Waits until everything handed over is written.
    void waitUntilWritten();

private:
    void run(std::stop_token stop);
    bool write(Progress &progress, QString &error, bool &tookOtherCopy);

    ProgressStore &store;
    QObject *context;
    Report report;
    std::mutex mutex;
    std::condition_variable_any changed;
    std::optional<Progress> pending;
    bool busy = false;
    Progress written;
    bool haveWritten = false;
    std::jthread worker; // last: stopped and joined before the rest goes
};

// The Russian reason for a file error, shared with the other writers.
using fileerror::fileErrorText;

} // namespace training
