// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// Reading the data files: Windows-1251 text, one byte a character, lines ended
// by CR LF. A lone LF ends a line too, so that a file saved by an editor that
// writes bare line feeds still reads line by line; any other CR is an
// ordinary character. Nothing here ever fails loudly: a missing, unreadable
// or damaged file, or a folder where the file should be, gives an empty
// result. Only regular files are opened, so a pipe or a device by the name of
// a data file can neither block nor flood a reader.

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

// The run of at most `greatestLength` characters that starts at column
// `startColumn` (counted from 1), leading blanks removed afterwards when asked.
// Empty when the line is shorter than the start column.
QString cutMeaning(const QString &line, int startColumn, int greatestLength,
                   bool removeLeadingBlanks);

// A listed line keeps at most this many characters; the rest of a longer line
// is skipped up to its line end. No line of a real data file comes near it.
inline constexpr qsizetype listingLineLimit = 65536;

// Hands on every line of the file in order, from the first to the end (each
// cut to `listingLineLimit` characters).
void listFile(const QString &path, const std::function<void(const QString &)> &handOn);

// The same, but the listing stops as soon as `handOn` returns false, so that a
// caller that has had enough need not read a huge file to its end.
void listFileWhile(const QString &path, const std::function<bool(const QString &)> &handOn);
