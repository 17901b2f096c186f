// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/signalindex.h"

#include "core/dataset.h"
#include "core/flagcatalogue.h"
#include "core/linelookup.h"
#include "finder/codetableentries.h"
#include "finder/query.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace finder {

namespace {

using namespace dataset;

// Only the plain space counts as a blank here. A text of blanks alone comes out empty, and
// readSignals() then keeps no entry for it.
QString withoutLeadingBlanks(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

// How far a found word agrees with the typed one, for marking: «пожарный» against «пожара» gives
// 5, the length of «пожар».
qsizetype commonPrefix(const QString &a, const QString &b)
{
    const qsizetype limit = qMin(a.size(), b.size());
    qsizetype i = 0;
    while (i < limit && a[i] == b[i])
        ++i;
    return i;
}

// The ranges in meaning order, overlapping ones made one, so that two
// words matching the same place mark it once.
QList<MatchRange> merged(QList<MatchRange> ranges)
{
    // Ranges arrive in the order of the query's words, not of the meaning, and the single pass
    // below compares a range only with the last one kept.
    std::sort(ranges.begin(), ranges.end(),
              [](const MatchRange &a, const MatchRange &b) { return a.start < b.start; });
    QList<MatchRange> result;
    for (const MatchRange &range : ranges) {
        // A range that merely touches the last one joins it too: 0 to 5 and 5 to 7 become one
        // range of length 7.
        if (!result.isEmpty() && range.start <= result.last().start + result.last().length) {
            MatchRange &last = result.last();
            // The greater end wins, as a later range may lie wholly inside the last: starts 0 and
            // 3 with lengths 5 and 4 give max(5, 3 + 4 - 0) = 7, while lengths 5 and 1 leave 5.
            last.length = qMax(last.length, range.start + range.length - last.start);
        } else {
            result.append(range);
        }
    }
    return result;
}

} // namespace

// The groups run 0 for single letters, 1 and 2 for general signals without and with a digit in the
// code, from 3 for the medical subsections, 3 + subsectionCount for unlisted medical signals and
// one more for the code tables. A new group must keep these values apart, since rankedBefore()
// compares them as plain numbers.
int rankGroup(const IndexEntry &entry)
{
    // The tables without selectors come after every signal of the Code.
    if (entry.fromCodeTable)
        return 4 + subsectionCount;
    switch (entry.section) {
    case Section::SingleLetter:
        return 0;
    case Section::General:
        return std::any_of(entry.code.begin(), entry.code.end(),
                           [](QChar c) { return c.isDigit(); })
                   ? 2
                   : 1;
    case Section::Medical:
        // Signals no subsection lists come after those it does.
        return 3 + (entry.subsection >= 0 ? entry.subsection : subsectionCount);
    }
    return 3 + subsectionCount;
}

bool rankedBefore(const SearchResult &a, const SearchResult &b)
{
    if (a.matchedWords != b.matchedWords)
        return a.matchedWords > b.matchedWords;
    const int groupA = rankGroup(*a.entry);
    const int groupB = rankGroup(*b.entry);
    if (groupA != groupB)
        return groupA < groupB;
    // covered / length compared without division.
    const qint64 shareA = qint64(a.covered) * qMax<qsizetype>(1, b.entry->meaning.size());
    const qint64 shareB = qint64(b.covered) * qMax<qsizetype>(1, a.entry->meaning.size());
    // Each count of covered characters was multiplied by the other meaning's length: 5 of 20
    // against 4 of 10 gives 50 and 80, so the second goes first. The factor of at least 1 keeps an
    // empty meaning from wiping out the other side's count.
    if (shareA != shareB)
        return shareA > shareB;
    // Results equal in the code as well stand in no set order, because std::sort is not stable.
    return a.entry->code < b.entry->code;
}

// The steps depend on each other: the subsections are written into medical entries already read,
// and the word index comes last because its postings hold places in `all`. Adding, removing or
// reordering entries after indexWords() would make those places point at the wrong meanings.
SignalIndex::SignalIndex(const QString &dataFolder)
{
    for (const Section section : {Section::SingleLetter, Section::General, Section::Medical}) {
        const QString &file = formOf(section).file;
        const QString path = dataFolder + QLatin1Char('/') + file;
        // The count before reading lets noteIfUnreadable() tell whether this file added anything.
        const qsizetype before = all.size();
        if (section == Section::SingleLetter)
            readSingleLetters(path);
        else
            readSignals(path, section);
        noteIfUnreadable(path, file, before);
    }
    readMedicalSubsections(dataFolder);
    // After the signals, so that a code's own meaning is the one entryOf finds.
    all += codeTableEntries(dataFolder);
    indexWords();
}

// Maps each medical code to its place in `all`, then goes through the subsection files and writes
// the subsection's number into the entries they name. Codes that are not in the index are passed
// over.
void SignalIndex::readMedicalSubsections(const QString &dataFolder)
{
    QHash<QString, qsizetype> medical;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i].section == Section::Medical)
            medical.insert(all[i].code, i);
    }
    // `s` counts from generalSubsectionCount, not from 0, and is stored as it is, so that it
    // remains an index into `subsections`.
    for (int s = generalSubsectionCount; s < subsectionCount; ++s) {
        int lineNo = 0;
        listFileWhile(dataFolder + QLatin1Char('/') + subsections[std::size_t(s)].file,
                      [&](const QString &line) {
                          // The code is the line's first three characters. A signal listed in
                          // several subsections keeps the first, since a number already set is not
                          // replaced.
                          const auto found = medical.constFind(line.left(3));
                          if (found != medical.constEnd() && all[*found].subsection < 0)
                              all[*found].subsection = s;
                          // The count starts anew for each file, so the bound applies to each one
                          // separately.
                          return ++lineNo < medicalBound;
                      });
    }
}

// Splits every folded meaning into runs of letters and digits and keeps each distinct word once,
// with a posting for each place it stands. The places are taken in the folded text, which matches
// the meaning position for position, so they serve to mark the meaning itself.
void SignalIndex::indexWords()
{
    QHash<QString, qsizetype> places;
    for (qsizetype e = 0; e < all.size(); ++e) {
        const QString &text = all[e].folded;
        qsizetype start = -1;
        // The loop goes one step past the end, where `inWord` is false, so that a word ending the
        // text is closed like any other.
        for (qsizetype i = 0; i <= text.size(); ++i) {
            const bool inWord = i < text.size() && text[i].isLetterOrNumber();
            if (inWord && start < 0)
                start = i;
            if (inWord || start < 0)
                continue;
            const QString word = text.mid(start, i - start);
            auto found = places.find(word);
            // `places` gives a word's position in `vocabulary` and holds only while words are
            // appended; the sort below makes it useless.
            if (found == places.end()) {
                found = places.insert(word, vocabulary.size());
                vocabulary.append({word, stemmer.stem(word), {}});
            }
            vocabulary[*found].postings.append({e, start});
            start = -1;
        }
    }
    // search() and holdsWholeWord() look words up by binary search with this same comparison, so
    // the order must not change afterwards.
    std::sort(vocabulary.begin(), vocabulary.end(),
              [](const WordForm &a, const WordForm &b) { return a.word < b.word; });
}

void SignalIndex::noteIfUnreadable(const QString &path, const QString &fileName, qsizetype before)
{
    // The reader gives nothing for a file it cannot read; whether the file
    // is there at all only words the message.
    const QFileInfo info(path);
    if (all.size() == before || !info.isFile() || !info.isReadable())
        unreadable.append(fileName);
}

void SignalIndex::readSingleLetters(const QString &path)
{
    const SectionForm &form = formOf(Section::SingleLetter);
    // One mark a letter, with lastLetterFlag itself included, hence the extra element.
    bool assigned[lastLetterFlag + 1] = {};
    int lineNo = 0;
    listFileWhile(path, [&](const QString &line) {
        ++lineNo;
        for (int i = 0; i <= lastLetterFlag; ++i) {
            const QString &word = flagEntry(i).combo1Item;
            if (assigned[i] || !line.startsWith(word))
                continue;
            // Set before the meaning is looked at: a first line with an empty meaning still uses
            // the letter up, and no later line stands in for it.
            assigned[i] = true;
            const MeaningCut cut = form.cut(word);
            IndexEntry entry;
            // The line is recognised by `combo1Item` at its start, but the entry goes under
            // `selectorItem`.
            entry.code = flagEntry(i).selectorItem;
            entry.meaning =
                cutMeaning(line, cut.startColumn, cut.greatestLength, cut.removeLeadingBlanks);
            entry.folded = folded(entry.meaning);
            entry.section = Section::SingleLetter;
            if (!entry.meaning.isEmpty())
                all.append(entry);
        }
        return lineNo < form.lineBound;
    });
}

void SignalIndex::readSignals(const QString &path, Section section)
{
    const int lineBound = formOf(section).lineBound;
    QSet<QString> seen;
    int lineNo = 0;
    listFileWhile(path, [&](const QString &line) {
        ++lineNo;
        const QString head = line.left(3);
        // A general line's code may stand short of three characters; a
        // medical code is always three.
        const QString code = section == Section::General ? head.trimmed() : head;
        // In a general file "CD " is trimmed to "CD" and taken, while "C x" still holds a blank
        // and is refused, as is a lone "C". In a medical file "CD " is refused, being untrimmed.
        if (code.size() >= 2 && !code.contains(u' ') && !seen.contains(code)) {
            seen.insert(code);
            // The cut depends on the code's length as well as the section, so it is chosen anew
            // for each line.
            const MeaningCut cut = formOf(section, code.size()).cut(code);
            IndexEntry entry;
            entry.code = code;
            entry.meaning = withoutLeadingBlanks(
                cutMeaning(line, cut.startColumn, cut.greatestLength, cut.removeLeadingBlanks));
            entry.folded = folded(entry.meaning);
            entry.section = section;
            if (!entry.meaning.isEmpty())
                all.append(entry);
        }
        return lineNo < lineBound;
    });
}

// Each word becomes one bit. The vocabulary forms it matches set that bit in the entries they
// occur in, and the entries are then chosen by their bits, given merged ranges and sorted.
QList<SearchResult> SignalIndex::search(const QStringList &words, bool lastWordCut) const
{
    // What each meaning got, by its place in `all`.
    struct Hits
    {
        std::uint32_t matched = 0;
        std::uint32_t whole = 0;
        QList<MatchRange> ranges;
    };
    QList<SearchResult> results;
    // One bit a word; a query holds at most queryWordLimit words.
    const qsizetype count = qMin<qsizetype>(words.size(), 32);
    if (count == 0)
        return results;
    QList<Hits> hits(all.size());
    std::uint32_t content = 0;
    for (qsizetype w = 0; w < count; ++w) {
        const QString &word = words[w];
        const std::uint32_t bit = std::uint32_t(1) << w;
        const bool stop = isStopWord(word);
        const bool cut = lastWordCut && w == count - 1;
        if (!stop)
            content |= bit;
        // A stop word and a cut last word are looked up as typed: the first must match exactly,
        // and the second may be an unfinished word whose stem would mean little.
        const QString stem = stop || cut ? word : stemmer.stem(word);
        // In the sorted vocabulary all words with the same beginning stand together, so the loop
        // starts at the first of them and ends at the first word without it.
        const auto from = std::lower_bound(
            vocabulary.begin(), vocabulary.end(), stem,
            [](const WordForm &form, const QString &key) { return form.word < key; });
        for (auto form = from; form != vocabulary.end() && form->word.startsWith(stem); ++form) {
            const bool same = form->word == word || (!stop && !cut && form->stem == stem);
            // With «вода» and its stem «вод» of 3 characters, «водолаз» is in the run but is not
            // taken: it has another stem, does not start with «вода», and 3 is below
            // stemPrefixLength.
            const bool taken =
                stop  ? same
                : cut ? true
                      : same || form->word.startsWith(word) || stem.size() >= stemPrefixLength;
            if (!taken)
                continue;
            const qsizetype marked = same ? form->word.size() : commonPrefix(form->word, word);
            for (const Posting &posting : form->postings) {
                Hits &hit = hits[posting.entry];
                hit.matched |= bit;
                if (same)
                    hit.whole |= bit;
                hit.ranges.append({posting.start, marked});
            }
        }
    }
    // Three words give (1 << 3) - 1 = 7. Thirty-two are treated apart because shifting a 32-bit
    // value by 32 is undefined.
    const std::uint32_t every = count == 32 ? ~std::uint32_t(0) : (std::uint32_t(1) << count) - 1;
    for (qsizetype e = 0; e < all.size(); ++e) {
        Hits &hit = hits[e];
        // For «на судне» only the second bit is content, so an entry that matched «на» alone has 1
        // & 2 = 0 and is left out.
        const bool listed = content != 0 ? (hit.matched & content) != 0 : hit.matched == every;
        if (!listed)
            continue;
        SearchResult result;
        // The pointer leads into `all`, so results must not outlive the index.
        result.entry = &all[e];
        // Merging comes before the sum below, so that a character matched by two words is counted
        // once.
        result.ranges = merged(std::move(hit.ranges));
        result.matchedWords = std::popcount(hit.matched);
        result.wholeWords = std::popcount(hit.whole);
        for (const MatchRange &range : result.ranges)
            result.covered += range.length;
        results.append(std::move(result));
    }
    std::sort(results.begin(), results.end(), rankedBefore);
    return results;
}

bool SignalIndex::holdsWholeWord(const QString &word) const
{
    const auto found =
        std::lower_bound(vocabulary.begin(), vocabulary.end(), word,
                         [](const WordForm &form, const QString &key) { return form.word < key; });
    return found != vocabulary.end() && found->word == word;
}

// The comparison is exact, case included, and the first entry in reading order wins. The pointer
// is good for as long as the index lives.
const IndexEntry *SignalIndex::entryOf(const QString &code) const
{
    for (const IndexEntry &entry : all) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

// Counts UTF-16 units, not bytes, and leaves out the postings and the lists' own overhead.
qsizetype SignalIndex::heldChars() const
{
    qsizetype chars = 0;
    for (const IndexEntry &entry : all)
        chars += entry.code.size() + entry.meaning.size() + entry.folded.size();
    for (const WordForm &form : vocabulary)
        chars += form.word.size() + form.stem.size();
    return chars;
}

} // namespace finder
