// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include "core/bytesource.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Reading a data file line by line: Windows-1251 text, one byte a character,
// lines ended by CR LF. A lone LF ends a line too, so that a file saved by an
// editor that writes bare line feeds still reads line by line; any other CR is
// an ordinary character. At most `readingBudget` bytes are read; the budget
// running out is a failure to read, as a disk error would be: a line not read
// to its end by then is not read at all, so a file of one endless line reads
// as an empty one.

// Reads line by line through a fixed buffer. Of every line only the first
// `keep` bytes are held; the rest is skipped up to the line end, so a line of
// any length costs no more memory than `keep`.
class LineReader
{
public:
    LineReader(const DataInput &input, qsizetype keep);

    // Moves to the next line; false at the end of the file, on a failure to
    // read or once the budget is spent. A line that a failure cuts short is
    // not handed on. The line stays valid until the next call, and after a
    // call that returns false it is still the last line handed on, so that a
    // caller need not copy every line to know the last one.
    bool next();

    QByteArrayView line() const { return current; }

private:
    bool refill();
    QByteArrayView finish(qsizetype total, char lastByte);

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

// The characters of bytes of a data file.
QString decodedText(QByteArrayView bytes);
// The bytes of `text` in the files' encoding; nothing when a character has no
// byte of its own.
std::optional<QByteArray> encodedText(const QString &text);

// A listed line keeps at most this many characters; the rest of a longer line
// is skipped up to its line end. No line of a real data file comes near it.
inline constexpr qsizetype listingLineLimit = 65536;

// A listing hands on at most this many lines; a real data file has fewer than
// 1,400. Counting lines as well as bytes keeps a file of line feeds alone from
// swelling into hundreds of thousands of empty lines.
inline constexpr int listedLinesLimit = 10000;

// The lines as read, within the same limits but with a lone CR kept, for a
// reader that splits them further (the field reader).
void readLinesWhile(const DataInput &input, const std::function<bool(const QString &)> &handOn);
