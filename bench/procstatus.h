// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include <map>
#include <string>

// A figure in kB from this process's /proc/self/status ("VmRSS", "VmHWM"),
// or -1 where it cannot be read.
inline qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// This process's resident memory in kB by kind, from /proc/self/smaps: the
// kinds of /proc/self/smaps_rollup ("Rss", "Anonymous", "Private_Dirty"...)
// under "all: ", and each mapping's Rss added up under a name for what it
// maps: "heap and anonymous", "program file", "Qt libraries", "fonts",
// "translations", "other libraries", "other files".
inline std::map<std::string, qint64> residentByKind()
{
    std::map<std::string, qint64> kinds;
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (rollup.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : rollup.readAll().split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.endsWith(" kB"))
                kinds["all: " + line.left(colon).toStdString()] =
                    line.mid(colon + 1).trimmed().split(' ').value(0).toLongLong();
        }
    }
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return kinds;
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    std::string kind;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (line.startsWith("Rss:")) {
            kinds[kind] += line.mid(4).trimmed().split(' ').value(0).toLongLong();
            continue;
        }
        // A mapping's first line: address range, then five fields, then the path.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5 || !fields[0].contains('-'))
            continue;
        const QByteArray path = fields.size() > 5 ? fields[5] : QByteArray();
        if (path.isEmpty() || path.startsWith('['))
            kind = path == "[stack]" ? "stack" : "heap and anonymous";
        else if (path == program)
            kind = "program file";
        else if (path.contains("/libQt6"))
            kind = "Qt libraries";
        else if (path.contains("/fonts/") || path.contains("fontconfig"))
            kind = "fonts";
        else if (path.endsWith(".qm"))
            kind = "translations";
        else if (path.contains(".so"))
            kind = "other libraries";
        else
            kind = "other files";
    }
    return kinds;
}
