// SPDX-License-Identifier: GPL-3.0-or-later
// finder: finding signals by code or by words, its window and its command line.
#pragma once

#include "core/dataset.h"
#include "finder/stemmer.h"

#include <QList>
#include <QString>
#include <QStringList>

// Every meaning of the single-letter, general and medical files, read once,
// for the finder's word search. A line is taken as the program's own lookup
// reads it: within the file's line bound, the first line of a code only, its
// meaning cut as a decode cuts it. Every word of the meanings is kept once,
// in order, with its stem, so that a typed word finds its forms: «пожара»
// finds «пожар», «пожарный» and «пожаром».

namespace finder {

using dataset::Section;

struct IndexEntry
{
    QString code;    // "A" for a single letter (not its phonetic word), "CD", "CD3", "MAA"
    QString meaning; // as a decode shows it, without leading blanks
    QString folded;  // the meaning in lower case with ё as е, position for position
    Section section = Section::General;
    int subsection = -1; // a medical signal's subsection (in dataset::subsections), if listed
    bool fromCodeTable = false; // from the icebreaker, distress or spelling tables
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
    QList<MatchRange> ranges; // in meaning order, none overlapping
    int matchedWords = 0;     // query words that matched
    int wholeWords = 0;       // query words that matched a whole word or a word of the same stem
    qsizetype covered = 0;    // characters of the meaning the ranges cover
};

// A meaning word at least this long in its stem is found by any word that
// starts with that stem («пожара» → «пожарный»); a shorter stem finds only
// its own forms and the words that start with the typed word, so that
// «вода» does not find «водолаз».
inline constexpr qsizetype stemPrefixLength = 4;

// Where a meaning stands in the list as a sailor reads the Code: the
// single-letter signals, the signals without complement, the complements,
// then the medical signals by their subsection.
int rankGroup(const IndexEntry &entry);

// Whether `a` is listed before `b`: more query words matched first; then by
// rankGroup(); then the larger share of the meaning the matches cover; then
// by code.
bool rankedBefore(const SearchResult &a, const SearchResult &b);

class SignalIndex
{
public:
    // Reads the three files of `dataFolder`, one pass each.
    explicit SignalIndex(const QString &dataFolder);

    const QList<IndexEntry> &entries() const { return all; }
    // The signal files that could not be read (missing, unreadable, empty).
    const QStringList &unreadableFiles() const { return unreadable; }

    // The meanings that some word (folded) matches, by rankedBefore(). A
    // word matches a meaning word of its stem, one that starts with the
    // word, and one that starts with its stem when the stem is long enough.
    // A stop word matches only itself and alone makes no result, unless the
    // query holds nothing else; then every word must match. The last word,
    // when `lastWordCut`, is matched only as the start of a word.
    QList<SearchResult> search(const QStringList &words, bool lastWordCut = false) const;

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
    void readMedicalSubsections(const QString &dataFolder);
    void indexWords();

    // One place of a word in a meaning.
    struct Posting
    {
        qsizetype entry = 0;
        qsizetype start = 0;
    };
    // A word of the meanings, folded, with its stem and its places.
    struct WordForm
    {
        QString word;
        QString stem;
        QList<Posting> postings;
    };

    QList<IndexEntry> all;
    QStringList unreadable;
    QList<WordForm> vocabulary; // by word
    Stemmer stemmer;
};

} // namespace finder
