// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

// Reading the data files: Windows-1251 text, one byte a character, lines ended
// by CR LF. A lone LF ends a line too, so that a file saved by an editor that
// writes bare line feeds still reads line by line; any other CR is an
// ordinary character. Nothing here ever fails loudly: a missing, unreadable
// or damaged file, or a folder where the file should be, gives an empty
// result.
//
// A file is read through one descriptor, opened without blocking and checked
// on that descriptor: only a regular file on a real file system is read, so a
// pipe, a device or a file of the kernel's (which calls itself regular) put
// in place of a data file, or swapped in between a check and the open, can
// neither block nor flood a reader. Every lookup, listing or table reads at
// most `readingBudget` bytes; the budget running out is a failure to read, as
// a disk error would be: a line not read to its end by then is not read at
// all, so a file of one endless line reads as an empty one.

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

// How the head of a line is taken for comparison with the code.
enum class HeadRule {
    Prefix,       // the first n characters, n the length of the code
    TrimmedThree, // the first three characters, blanks at both ends removed
    ExactThree,   // the first three characters as they are
};

struct LookupResult
{
    QString foundLine;  // the first line whose head equals the code; empty if none
    QString lastHead;   // the head of the last line read; empty if none was read
    QString lastLine;   // the last line read (as far as it was kept)
    int lastLineNo = 0; // its number, counted from 1; 0 if none was read
};

// Scans at most `lineBound` lines of the file for the first line whose head
// equals `code`; lines after the bound are never examined and the first match
// wins. Only the first `keepChars` characters of a line are kept (never fewer
// than its head needs): the head and the longest meaning that can be cut from
// it, so memory stays bounded whatever the file holds. `foundLine` and
// `lastLine` are those kept characters.
LookupResult lineLookup(const QString &path, const QString &code, int lineBound, HeadRule rule,
                        int keepChars);
LookupResult lineLookup(const DataInput &input, const QString &code, int lineBound, HeadRule rule,
                        int keepChars);

// The run of at most `greatestLength` characters that starts at column
// `startColumn` (counted from 1), leading blanks removed afterwards when asked.
// Empty when the line is shorter than the start column. The meaning is text
// to be shown: a CR in it, a lone one since line ends are never part of a
// line, comes out as a blank, so that it is never laid out as a line break.
QString cutMeaning(const QString &line, int startColumn, int greatestLength,
                   bool removeLeadingBlanks);

// A lone CR of a line that is to be shown, as a blank.
QString loneCrShown(QString text);

// A listed line keeps at most this many characters; the rest of a longer line
// is skipped up to its line end. No line of a real data file comes near it.
inline constexpr qsizetype listingLineLimit = 65536;

// A listing hands on at most this many lines; a real data file has fewer than
// 1,400. Counting lines as well as bytes keeps a file of line feeds alone from
// swelling into hundreds of thousands of empty lines.
inline constexpr int listedLinesLimit = 10000;

// Hands on every line of the file in order, from the first to the end (each
// cut to `listingLineLimit` characters, at most `listedLinesLimit` lines, a
// lone CR shown as a blank).
void listFile(const QString &path, const std::function<void(const QString &)> &handOn);

// The same, but the listing stops as soon as `handOn` returns false, so that a
// caller that has had enough need not read a huge file to its end.
void listFileWhile(const QString &path, const std::function<bool(const QString &)> &handOn);
void listFileWhile(const DataInput &input, const std::function<bool(const QString &)> &handOn);

// The lines as read, within the same limits but with a lone CR kept, for a
// reader that splits them further (the field reader).
void readLinesWhile(const DataInput &input, const std::function<bool(const QString &)> &handOn);
