// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A program folder of its own for one test, in a temporary directory made by
// the test: "<dir>/program" holds the data folder "Data" (unless asked not
// to), and the single-copy lock "<dir>/kryu71.lock" lies beside it.
class ProgramFolder
{
public:
    explicit ProgramFolder(bool withDataFolder = true);

    QString path() const;
    QString dataFolder() const;
    QString dataPath(const QString &name) const;
    QString lockPath() const;
    // A file of the temporary directory, beside the program folder.
    QString filePath(const QString &name) const { return dir.filePath(name); }
    bool isValid() const { return dir.isValid(); }

    // A data file as the program reads it: `lines` in Windows-1251, each
    // followed by CR LF. False (and a failed check) when it cannot be written.
    bool writeLines(const QString &name, const QStringList &lines) const;
    bool writeBytes(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir dir;
};
