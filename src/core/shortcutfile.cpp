// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/shortcutfile.h"

#include <QFile>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace {

// Writes an Internet-shortcut file and deletes it again only when isAt accepts the path.
// shortcutContents makes the bytes, writeShortcutFile puts them at the path and returns a
// ShortcutFile, and removeShortcutFile takes that handle back. On Unix the handle carries an open
// descriptor with its device and inode numbers; elsewhere it records only that a file was made.
// Failure shows as an invalid handle, with no reason given.
const QByteArray shortcutSection = QByteArrayLiteral("[InternetShortcut]");
const QByteArray urlKey = QByteArrayLiteral("URL=");
const QByteArray lineEnd = QByteArrayLiteral("\r\n");

} // namespace

QByteArray shortcutContents(const QString &address)
{
    return shortcutSection + lineEnd + urlKey + address.toLocal8Bit() + lineEnd;
}

#if defined(Q_OS_UNIX)

namespace {

// An open descriptor, closed when it goes.
struct Descriptor
{
    explicit Descriptor(int d) : fd(d) {}
    ~Descriptor() { ::close(fd); }
    // A copy would close the same descriptor a second time, by when its number may belong to
    // another file.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd;
};

bool writeWhole(int fd, const QByteArray &contents)
{
    const char *at = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        // A signal may interrupt the write before a byte has gone out; the same bytes are then
        // tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // A write may take only part of the bytes, so the loop goes on from where it stopped.
        at += n;
        left -= n;
    }
    return true;
}

} // namespace

bool ShortcutFile::isAt(const QString &path) const
{
    struct stat st;
    // An inode number is unique only within its device, so both must match.
    return made && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           quint64(st.st_dev) == device && quint64(st.st_ino) == inode;
}

ShortcutFile writeShortcutFile(const QString &path, const QByteArray &contents)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::lstat(name.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode) || ::unlink(name.constData()) != 0)
            return {};
    }
    // Exclusive creation: whatever appears at the path after the removal
    // above, link or pipe, makes the open fail instead of being written to.
    const int fd = ::open(name.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return {};
    ShortcutFile file;
    file.descriptor = std::make_shared<const Descriptor>(fd);
    if (::fstat(fd, &st) != 0)
        return {};
    file.device = quint64(st.st_dev);
    file.inode = quint64(st.st_ino);
    file.made = true;
    if (!writeWhole(fd, contents)) {
        // The numbers and `made` are set by now, and they must be: isAt refuses a handle without
        // them and the partial file would stay.
        removeShortcutFile(path, file);
        return {};
    }
    return file;
}

bool removeShortcutFile(const QString &path, const ShortcutFile &made)
{
    return made.isAt(path) && ::unlink(QFile::encodeName(path).constData()) == 0;
}

#else

// Elsewhere the file is written by name, and only where a plain file or
// nothing stands.
bool ShortcutFile::isAt(const QString &path) const
{
    const QFileInfo info(path);
    return made && info.isFile() && !info.isSymLink();
}

ShortcutFile writeShortcutFile(const QString &path, const QByteArray &contents)
{
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || info.isSymLink()))
        return {};
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // The flush hands buffered bytes to the system, so that a failed write shows here and not
    // unseen in the close.
    const bool complete = out.write(contents) == contents.size() && out.flush();
    out.close();
    if (!complete) {
        QFile::remove(path);
        return {};
    }
    ShortcutFile file;
    file.made = true;
    return file;
}

bool removeShortcutFile(const QString &path, const ShortcutFile &made)
{
    return made.isAt(path) && QFile::remove(path);
}

#endif
