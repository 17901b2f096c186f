// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/singlecopy.h"

#include <QDir>
#include <QGuiApplication>
#include <QLockFile>
#include <QStandardPaths>

QString defaultSingleCopyLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // One copy per desktop: the display the program runs on is part of the name.
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY", qEnvironmentVariable("DISPLAY"));
    // Only letters, digits and "_.-" go into a file name.
    for (QChar &c : display) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                           (u >= u'0' && u <= u'9') || u == u'_' || u == u'.' || u == u'-';
        if (!plain)
            c = u'_';
    }
    return folder + QStringLiteral("/kryu71") +
           (display.isEmpty() ? QString() : QStringLiteral("-") + display) +
           QStringLiteral(".lock");
}

std::unique_ptr<QLockFile> takeSingleCopyLock(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // Age alone never makes a lock stale; a lock whose process is gone is.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    // A lock file that names no process (left empty or cut short by a crash
    // or a power failure) would otherwise never go stale. Removing it fails
    // while a live copy holds it open.
    qint64 pid = 0;
    QString host, program;
    if (lock->error() == QLockFile::LockFailedError && !lock->getLockInfo(&pid, &host, &program) &&
        lock->removeStaleLockFile() && lock->tryLock(0))
        return lock;
    return nullptr;
}
