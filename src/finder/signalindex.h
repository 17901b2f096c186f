// SPDX-License-Identifier: GPL-3.0-or-later
// finder: finding signals by code or by words, its window and its command line.
#pragma once

#include "core/dataset.h"

#include <QList>
#include <QString>
#include <QStringList>

// Every meaning of the single-letter, general and medical files, read once,
// for the finder's word search. A line is taken as the program's own lookup
// reads it: within the file's line bound, the first line of a code only, its
// meaning cut as a decode cuts it.

namespace finder {

using dataset::Section;

struct IndexEntry
{
    QString code;    // "A" for a single letter (not its phonetic word), "CD", "CD3", "MAA"
    QString meaning; // as a decode shows it, without leading blanks
    QString folded;  // the meaning in lower case with ё as е, position for position
    Section section = Section::General;
};

// A range of a meaning that a query word matched.
struct MatchRange
{
    qsizetype start = 0;
    qsizetype length = 0;
};

struct SearchResult
{
    const IndexEntry *entry = nullptr;
    QList<MatchRange> ranges; // in meaning order
    int wholeWords = 0;       // query words that matched a whole word of the meaning
};

class SignalIndex
{
public:
    // Reads the three files of `dataFolder`, one pass each.
    explicit SignalIndex(const QString &dataFolder);

    const QList<IndexEntry> &entries() const { return all; }
    // The signal files that could not be read (missing, unreadable, empty).
    const QStringList &unreadableFiles() const { return unreadable; }

    // The meanings in which every word (folded) starts some word: those with
    // more whole-word matches first, then the shorter meanings, then by code.
    QList<SearchResult> search(const QStringList &words) const;

    // Whether some meaning holds `word` (folded) as a whole word.
    bool holdsWholeWord(const QString &word) const;

    // The entry of a code; nullptr when the index has none.
    const IndexEntry *entryOf(const QString &code) const;

    // Characters held by the index's strings, for the memory figure.
    qsizetype heldChars() const;

private:
    void readSingleLetters(const QString &path);
    void readSignals(const QString &path, Section section);
    void noteIfUnreadable(const QString &path, const QString &fileName, qsizetype before);

    QList<IndexEntry> all;
    QStringList unreadable;
};

} // namespace finder
