// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"

#include <QDir>
#include <QFile>

// Writes small data files for the trainer and formats their lines. An existing file is replaced,
// and success is judged by opening and the final flush. signalLine pads the code to five
// characters, so "AB" gets three blanks before its meaning.
bool writeDataFile(const QString &folder, const QString &name, const QStringList &lines)
{
    if (!QDir().mkpath(folder))
        return false;
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : lines)
        file.write(line.toLatin1() + "\r\n");
    return file.flush();
}

QString signalLine(const QString &code, const QString &meaning)
{
    return code.leftJustified(5, u' ') + meaning;
}

QString realDataFolder()
{
    return QStringLiteral(KRYU71_BUILD_DIR "/Data");
}
