// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include "core/bytesource.h"
#include "core/linereader.h"

#include <QString>

#include <functional>

// Looking up and listing the lines of a data file. Nothing here ever fails
// loudly: a missing, unreadable or damaged file, or a folder where the file
// should be, gives an empty result. Every lookup or listing reads at most
// `readingBudget` bytes.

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

// Hands on every line of the file in order, from the first to the end (each
// cut to `listingLineLimit` characters, at most `listedLinesLimit` lines, a
// lone CR shown as a blank).
void listFile(const QString &path, const std::function<void(const QString &)> &handOn);

// The same, but the listing stops as soon as `handOn` returns false, so that a
// caller that has had enough need not read a huge file to its end.
void listFileWhile(const QString &path, const std::function<bool(const QString &)> &handOn);
void listFileWhile(const DataInput &input, const std::function<bool(const QString &)> &handOn);
