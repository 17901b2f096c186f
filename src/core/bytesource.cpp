// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bytesource.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(Q_OS_LINUX)
#include <linux/magic.h>
#include <sys/vfs.h>
#endif
#else
#include <QFileInfo>
#endif

namespace {

// Serves the bytes of a DataInput, from memory or from a file, behind one read call.
// openByteSource picks the class, and the caller reads until it gets 0 or -1. Opening reports no
// error: a refused file leaves its source marked as not open, and each read then gives -1.
class MemorySource final : public ByteSource
{
public:
    MemorySource(QByteArrayView bytes, qsizetype piece) : rest(bytes), piece(piece) {}
    qint64 read(char *to, qint64 most) override
    {
        // With 10 bytes and a piece of 4, large requests give 4, 4, 2 and then 0.
        if (piece > 0)
            most = std::min<qint64>(most, piece);
        const qint64 n = std::min<qint64>(most, rest.size());
        if (n > 0)
            std::memcpy(to, rest.data(), size_t(n));
        rest = rest.sliced(n);
        return n;
    }

private:
    // Only a view: the caller's bytes must outlive the source.
    QByteArrayView rest;
    qsizetype piece;
};

#if defined(Q_OS_UNIX)

#if defined(Q_OS_LINUX)
// Files of the kernel's own file systems call themselves regular and report
// a size of 0, yet may hold endless data or block a reader.
bool onKernelFileSystem(int fd)
{
    struct statfs fs;
    // A file system that cannot be identified counts as the kernel's, so the file is refused.
    if (::fstatfs(fd, &fs) != 0)
        return true;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}
#else
bool onKernelFileSystem(int)
{
    return false;
}
#endif

// One descriptor from the open to the close; what it is gets checked on the
// descriptor itself, so nothing swapped in by name after a check is read.
class FileSource final : public ByteSource
{
public:
    explicit FileSource(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        // O_NONBLOCK keeps the open of a pipe without a writer from waiting; O_NOCTTY keeps a
        // terminal from becoming the controlling one.
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return;
        struct stat st;
        // The order matters: st holds nothing to test until fstat has succeeded.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || onKernelFileSystem(fd)) {
            ::close(fd);
            // Keeps the destructor from closing the number again, when it may already belong to
            // another file.
            fd = -1;
        }
    }
    ~FileSource() override
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileSource(const FileSource &) = delete;
    FileSource &operator=(const FileSource &) = delete;

    qint64 read(char *to, qint64 most) override
    {
        if (fd < 0)
            return -1;
        for (;;) {
            const ssize_t got = ::read(fd, to, size_t(most));
            // A signal that interrupts the call before any byte arrives is not a failure, so the
            // read is repeated.
            if (got >= 0 || errno != EINTR)
                return got;
        }
    }

private:
    int fd = -1;
};

#else

class FileSource final : public ByteSource
{
public:
    explicit FileSource(const QString &path) : file(path)
    {
        if (QFileInfo(path).isFile())
            open = file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 read(char *to, qint64 most) override { return open ? file.read(to, most) : -1; }

private:
    QFile file;
    bool open = false;
};

#endif

} // namespace

std::unique_ptr<ByteSource> openByteSource(const DataInput &input)
{
    if (input.inMemory())
        return std::make_unique<MemorySource>(input.bytes(), input.pieceSize());
    return std::make_unique<FileSource>(input.path());
}
