// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/programfolder.h"

#include "support/datafixture.h"

#include <QDir>
#include <QtTest>

// Lays out a temporary program folder and derives every path from it, so the data folder and the
// file writers agree on where things lie. The tree goes when the object does.
ProgramFolder::ProgramFolder(bool withDataFolder)
{
    QDir(dir.path())
        .mkpath(withDataFolder ? QStringLiteral("program/Data") : QStringLiteral("program"));
}

QString ProgramFolder::path() const
{
    return dir.filePath(QStringLiteral("program"));
}

QString ProgramFolder::dataFolder() const
{
    return path() + QStringLiteral("/Data");
}

QString ProgramFolder::dataPath(const QString &name) const
{
    return dataFolder() + QLatin1Char('/') + name;
}

QString ProgramFolder::lockPath() const
{
    return dir.filePath(QStringLiteral("kryu71.lock"));
}

bool ProgramFolder::writeLines(const QString &name, const QStringList &lines) const
{
    return writeBytes(name, dataBytes(lines));
}

bool ProgramFolder::writeBytes(const QString &name, const QByteArray &bytes) const
{
    const bool written = writeFile(dataPath(name), bytes);
    // On failure QVERIFY2 returns without a value, which a bool function cannot do. The lambda
    // takes that return, so the failure is recorded and the caller still gets false.
    [&] { QVERIFY2(written, qPrintable(QStringLiteral("cannot write ") + name)); }();
    return written;
}
