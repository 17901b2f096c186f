// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/singlecopy.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#endif

namespace {

bool keptInLockName(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'.' || c == u'-';
}

// Whether the process that wrote a lock file of this machine is gone.
bool holderIsGone(qint64 pid, const QString &host)
{
#if defined(Q_OS_UNIX)
    return host == QSysInfo::machineHostName() && pid > 0 && ::kill(pid_t(pid), 0) != 0 &&
           errno == ESRCH;
#else
    Q_UNUSED(pid);
    Q_UNUSED(host);
    return false;
#endif
}

SingleCopyLock unavailable(const QString &path, const QString &why)
{
    return {SingleCopyLock::Outcome::Unavailable, nullptr,
            QStringLiteral("КРЮ-71: запуск без защиты от второй копии: %1 (%2)")
                .arg(why, QDir::toNativeSeparators(path))};
}

SingleCopyLock fromError(const QString &path, QLockFile::LockError error)
{
    switch (error) {
    case QLockFile::PermissionError:
        return unavailable(path, QStringLiteral("нет права создать файл блокировки"));
    case QLockFile::UnknownError:
        return unavailable(path, QStringLiteral("файл блокировки не записать"));
    case QLockFile::NoError:
    case QLockFile::LockFailedError:
        break;
    }
    return {SingleCopyLock::Outcome::HeldByOther, nullptr, {}};
}

} // namespace

QString normalisedDisplay(const QString &display)
{
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0)
        return display; // a Wayland socket, or something unknown
    QString host = display.left(colon);
    QString number = display.mid(colon + 1);
    const qsizetype dot = number.indexOf(u'.');
    if (dot >= 0)
        number.truncate(dot);
    bool isNumber = false;
    number.toUInt(&isNumber);
    if (!isNumber)
        return display;
    number = QString::number(number.toUInt()); // ":071" is ":71"
    const QString lowerHost = host.toLower();
    if (lowerHost.isEmpty() || lowerHost == u"unix" || lowerHost == u"localhost" ||
        lowerHost == u"127.0.0.1" || lowerHost == u"::1" ||
        lowerHost == QSysInfo::machineHostName().toLower())
        host.clear();
    return host + u':' + number;
}

QString lockNameForDisplay(const QString &display)
{
    QString name;
    name.reserve(display.size());
    for (qsizetype i = 0; i < display.size(); ++i) {
        const QChar c = display[i];
        name += keptInLockName(c) ? c : QChar(u'_');
        // A character outside the basic plane is one character, not two.
        if (c.isHighSurrogate() && i + 1 < display.size() && display[i + 1].isLowSurrogate())
            ++i;
    }
    return name;
}

QString defaultSingleCopyLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // One copy per desktop: the display the program runs on is part of the name.
    const QString display = lockNameForDisplay(normalisedDisplay(
        qEnvironmentVariable("WAYLAND_DISPLAY", qEnvironmentVariable("DISPLAY"))));
    return folder + QStringLiteral("/kryu71") +
           (display.isEmpty() ? QString() : QStringLiteral("-") + display) +
           QStringLiteral(".lock");
}

SingleCopyLock takeSingleCopyLock(const QString &path)
{
    // A folder or anything else that is no file stands where the lock goes:
    // no copy can hold a lock there.
    const QFileInfo info(path);
    if ((info.exists() || info.isSymLink()) && (!info.isFile() || info.isSymLink()))
        return unavailable(path, QStringLiteral("на месте файла блокировки не файл"));

    auto lock = std::make_unique<QLockFile>(path);
    // Age alone never makes a lock stale; a lock whose process is gone is.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return {SingleCopyLock::Outcome::Taken, std::move(lock), {}};
    if (lock->error() != QLockFile::LockFailedError)
        return fromError(path, lock->error());

    // A lock file that names no process (left empty or cut short by a crash
    // or a power failure) would otherwise never go stale. Removing it fails
    // while a live copy holds it open.
    qint64 pid = 0;
    QString host, program;
    if (!lock->getLockInfo(&pid, &host, &program)) {
        if (lock->removeStaleLockFile()) {
            if (lock->tryLock(0))
                return {SingleCopyLock::Outcome::Taken, std::move(lock), {}};
            return fromError(path, lock->error());
        }
        return {SingleCopyLock::Outcome::HeldByOther, nullptr, {}};
    }
    // The lock of a copy that has died, left in a folder that no longer lets
    // it be removed, is no running copy.
    if (holderIsGone(pid, host))
        return unavailable(path, QStringLiteral("старый файл блокировки не удалить"));
    return {SingleCopyLock::Outcome::HeldByOther, nullptr, {}};
}
