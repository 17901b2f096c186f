// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datafiles.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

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

constexpr const char *dataEncoding = "windows-1251";

// Windows-1251 holds one character a byte and keeps no state between bytes, so
// the 256 characters are decoded once through Qt's converter and every line
// after that by table, without a converter of its own.
const std::array<char16_t, 256> &byteCharacters()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> characters{};
        QStringDecoder decoder(dataEncoding);
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString one = decoder.decode(QByteArrayView(&byte, 1));
            characters[std::size_t(b)] = one.size() == 1 ? one[0].unicode() : u'\uFFFD';
        }
        return characters;
    }();
    return table;
}

QString decoded(QByteArrayView bytes)
{
    const std::array<char16_t, 256> &characters = byteCharacters();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(characters[std::size_t(uchar(bytes[i]))]);
    return text;
}

// The bytes of `text` in the file's encoding; nothing when a character has no
// byte of its own.
std::optional<QByteArray> encoded(const QString &text)
{
    const std::array<char16_t, 256> &characters = byteCharacters();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const auto *at = std::find(characters.begin(), characters.end(), c.unicode());
        if (at == characters.end() || c.unicode() == u'\uFFFD')
            return std::nullopt;
        bytes.append(char(at - characters.begin()));
    }
    return bytes;
}
constexpr qsizetype chunkSize = 64 * 1024;
constexpr char blank = ' ';

// Where the bytes come from. A source reads at most `readingBudget` bytes and
// one more, to tell a file of exactly the budget from a longer one.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Bytes read into `to`, 0 at the end, -1 on a failure.
    virtual qint64 read(char *to, qint64 most) = 0;
};

class MemorySource final : public ByteSource
{
public:
    MemorySource(QByteArrayView bytes, qsizetype piece) : rest(bytes), piece(piece) {}
    qint64 read(char *to, qint64 most) override
    {
        if (piece > 0)
            most = std::min<qint64>(most, piece);
        const qint64 n = std::min<qint64>(most, rest.size());
        if (n > 0)
            std::memcpy(to, rest.data(), size_t(n));
        rest = rest.sliced(n);
        return n;
    }

private:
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
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return;
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || onKernelFileSystem(fd)) {
            ::close(fd);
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

std::unique_ptr<ByteSource> sourceOf(const DataInput &input)
{
    if (input.inMemory())
        return std::make_unique<MemorySource>(input.bytes(), input.pieceSize());
    return std::make_unique<FileSource>(input.path());
}

// Reads line by line through a fixed buffer. Of every line only the first
// `keep` bytes are held; the rest is skipped up to the line end, so a line of
// any length costs no more memory than `keep`. At most `readingBudget` bytes
// are read.
class LineReader
{
public:
    LineReader(const DataInput &input, qsizetype keep)
        : keep(keep), source(sourceOf(input)),
          buffer(std::make_unique_for_overwrite<char[]>(chunkSize))
    {
    }

    // Moves to the next line; false at the end of the file, on a failure to
    // read or once the budget is spent. A line that a failure cuts short is
    // not handed on. The line stays valid until the next call, and after a
    // call that returns false it is still the last line handed on, so that a
    // caller need not copy every line to know the last one.
    bool next()
    {
        if (!current.empty() && current.data() == assembling.constData()) {
            std::swap(assembling, held);
            current = held;
        }
        assembling.truncate(0);
        bool spanning = false; // the line did not start in the current buffer
        qsizetype total = 0;   // bytes of the line so far, line end excluded
        char lastByte = 0;
        for (;;) {
            if (pos == end && !refill()) {
                if (!spanning || failed)
                    return false;
                // The last line of a file that does not end with a line end;
                // a CR just before the end of the file is its line end.
                current = finish(total, lastByte);
                return true;
            }
            const char *start = buffer.get() + pos;
            const auto *lf = static_cast<const char *>(std::memchr(start, '\n', size_t(end - pos)));
            const qsizetype length = lf ? lf - start : end - pos;
            if (lf && !spanning) {
                // The whole line lies in the buffer: hand it on in place.
                qsizetype effective = length;
                if (effective > 0 && start[effective - 1] == '\r')
                    --effective;
                current = QByteArrayView(start, std::min(effective, keep));
                pos += length + 1;
                return true;
            }
            const qsizetype room = keep - assembling.size();
            if (room > 0)
                assembling.append(start, std::min(room, length));
            if (length > 0)
                lastByte = start[length - 1];
            total += length;
            spanning = true;
            if (lf) {
                pos += length + 1;
                current = finish(total, lastByte);
                return true;
            }
            pos = end;
        }
    }

    QByteArrayView line() const { return current; }

private:
    bool refill()
    {
        if (atEnd || failed)
            return false;
        // The buffer is about to be overwritten: a line handed on in place
        // moves out first, at most once a chunk.
        if (!current.empty() && current.data() >= buffer.get() &&
            current.data() < buffer.get() + chunkSize) {
            held.resize(current.size());
            std::memcpy(held.data(), current.data(), size_t(current.size()));
            current = held;
        }
        const qint64 most = std::min<qint64>(chunkSize, readingBudget + 1 - consumed);
        const qint64 got = most > 0 ? source->read(buffer.get(), most) : -1;
        if (got < 0 || consumed + got > readingBudget) {
            failed = true;
            return false;
        }
        if (got == 0) {
            atEnd = true;
            return false;
        }
        consumed += got;
        pos = 0;
        end = got;
        return true;
    }

    QByteArrayView finish(qsizetype total, char lastByte)
    {
        // A CR is the line end's only when it is the line's very last byte.
        if (lastByte == '\r' && assembling.size() == total)
            assembling.chop(1);
        return assembling;
    }

    qsizetype keep;
    std::unique_ptr<ByteSource> source;
    std::unique_ptr<char[]> buffer;
    bool atEnd = false;
    bool failed = false;
    qint64 consumed = 0;
    qsizetype pos = 0;
    qsizetype end = 0;
    QByteArray assembling;
    QByteArray held; // the line handed on last, once its bytes had to move
    QByteArrayView current;
};

QByteArrayView headOf(QByteArrayView line, HeadRule rule, qsizetype codeLength)
{
    switch (rule) {
    case HeadRule::Prefix:
        return line.first(std::min(codeLength, line.size()));
    case HeadRule::ExactThree:
        return line.first(std::min<qsizetype>(3, line.size()));
    case HeadRule::TrimmedThree: {
        QByteArrayView head = line.first(std::min<qsizetype>(3, line.size()));
        while (!head.empty() && head.front() == blank)
            head = head.sliced(1);
        while (!head.empty() && head.back() == blank)
            head.chop(1);
        return head;
    }
    }
    return {};
}

// Heads and codes are a few bytes long: comparing them in place is cheaper
// than calling a general comparison for every line.
bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    if (a.empty())
        return true;
    return a.front() == b.front() && std::memcmp(a.data(), b.data(), size_t(a.size())) == 0;
}

} // namespace

LookupResult lineLookup(const DataInput &input, const QString &code, int lineBound, HeadRule rule,
                        int keepChars)
{
    LookupResult result;
    const qsizetype headNeed = rule == HeadRule::Prefix ? code.size() : 3;
    LineReader reader(input, std::max<qsizetype>(keepChars, headNeed));

    // Every byte of the file is one character, so heads can be compared as
    // bytes with the code in the file's encoding, which saves decoding every
    // line. A code with a character the encoding lacks matches no head; it
    // is still compared with each decoded head, as any code could be.
    const std::optional<QByteArray> codeBytes = encoded(code);

    int lineNo = 0;
    bool found = false;
    while (lineNo < lineBound && reader.next()) {
        ++lineNo;
        const QByteArrayView head = headOf(reader.line(), rule, headNeed);
        found = codeBytes ? sameBytes(head, *codeBytes) : decoded(head) == code;
        if (found)
            break;
    }
    if (lineNo == 0)
        return result;
    // Only the line kept is decoded.
    const QByteArrayView last = reader.line();
    result.lastLine = decoded(last);
    result.lastHead = decoded(headOf(last, rule, headNeed));
    result.lastLineNo = lineNo;
    if (found)
        result.foundLine = result.lastLine;
    return result;
}

LookupResult lineLookup(const QString &path, const QString &code, int lineBound, HeadRule rule,
                        int keepChars)
{
    return lineLookup(DataInput::file(path), code, lineBound, rule, keepChars);
}

QString loneCrShown(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(blank));
    return text;
}

QString cutMeaning(const QString &line, int startColumn, int greatestLength,
                   bool removeLeadingBlanks)
{
    if (startColumn < 1 || greatestLength <= 0 || line.size() < startColumn)
        return {};
    QStringView meaning = QStringView(line).sliced(startColumn - 1);
    meaning = meaning.first(std::min<qsizetype>(greatestLength, meaning.size()));
    if (removeLeadingBlanks) {
        while (!meaning.empty() && meaning.front() == QLatin1Char(blank))
            meaning = meaning.sliced(1);
    }
    return loneCrShown(meaning.toString());
}

void readLinesWhile(const DataInput &input, const std::function<bool(const QString &)> &handOn)
{
    LineReader reader(input, listingLineLimit);
    for (int lineNo = 0; lineNo < listedLinesLimit && reader.next(); ++lineNo) {
        if (!handOn(decoded(reader.line())))
            return;
    }
}

void listFileWhile(const DataInput &input, const std::function<bool(const QString &)> &handOn)
{
    readLinesWhile(input, [&handOn](const QString &line) { return handOn(loneCrShown(line)); });
}

void listFileWhile(const QString &path, const std::function<bool(const QString &)> &handOn)
{
    listFileWhile(DataInput::file(path), handOn);
}

void listFile(const QString &path, const std::function<void(const QString &)> &handOn)
{
    listFileWhile(path, [&handOn](const QString &line) {
        handOn(line);
        return true;
    });
}
