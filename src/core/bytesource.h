// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>

// Where the bytes of a data file come from: the file itself, read through one
// descriptor that is checked before anything is read, or bytes in memory read
// by the same rules. A missing, unreadable or unfit file is a source that
// fails at its first read.
//
// A file is opened without blocking and checked on that descriptor: only a
// regular file on a real file system is read, so a pipe, a device or a file
// of the kernel's (which calls itself regular) put in place of a data file, or
// swapped in between a check and the open, can neither block nor flood a
// reader.

// Bytes one lookup, listing or table may read. The largest real data file is
// about 140 KB.
inline constexpr qint64 readingBudget = 16 * 1024 * 1024;

// What is read: a data file by its path, or bytes in memory, read by the very
// same rules (for the tests and the fuzz targets).
class DataInput
{
public:
    static DataInput file(const QString &path) { return DataInput(path, {}, false, 0); }
    // Bytes handed to the reader at most `pieceSize` at a time (0: as many as
    // it asks for), as a slow file would, so that lines span its reads.
    static DataInput memory(QByteArrayView bytes, qsizetype pieceSize = 0)
    {
        return DataInput({}, bytes, true, pieceSize);
    }

    const QString &path() const { return filePath; }
    QByteArrayView bytes() const { return data; }
    bool inMemory() const { return isMemory; }
    qsizetype pieceSize() const { return piece; }

private:
    DataInput(const QString &path, QByteArrayView bytes, bool memory, qsizetype pieceSize)
        : filePath(path), data(bytes), isMemory(memory), piece(pieceSize)
    {
    }
    QString filePath;
    QByteArrayView data;
    bool isMemory;
    qsizetype piece;
};

// Reads the bytes of an input. A reader asks for at most `readingBudget`
// bytes and one more, to tell a file of exactly the budget from a longer one.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Bytes read into `to`, 0 at the end, -1 on a failure.
    virtual qint64 read(char *to, qint64 most) = 0;
};

std::unique_ptr<ByteSource> openByteSource(const DataInput &input);
