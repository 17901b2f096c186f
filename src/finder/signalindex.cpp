// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/signalindex.h"

#include "core/dataset.h"
#include "core/flagcatalogue.h"
#include "core/linelookup.h"
#include "finder/query.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace finder {

namespace {

using namespace dataset;

QString withoutLeadingBlanks(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

bool startsWord(const QString &text, qsizetype at)
{
    return at == 0 || !text[at - 1].isLetterOrNumber();
}

bool endsWord(const QString &text, qsizetype end)
{
    return end == text.size() || !text[end].isLetterOrNumber();
}

// The ranges in meaning order, overlapping ones made one, so that two
// words matching the same place mark it once.
QList<MatchRange> merged(QList<MatchRange> ranges)
{
    std::sort(ranges.begin(), ranges.end(),
              [](const MatchRange &a, const MatchRange &b) { return a.start < b.start; });
    QList<MatchRange> result;
    for (const MatchRange &range : ranges) {
        if (!result.isEmpty() && range.start <= result.last().start + result.last().length) {
            MatchRange &last = result.last();
            last.length = qMax(last.length, range.start + range.length - last.start);
        } else {
            result.append(range);
        }
    }
    return result;
}

} // namespace

SignalIndex::SignalIndex(const QString &dataFolder)
{
    for (const Section section : {Section::SingleLetter, Section::General, Section::Medical}) {
        const QString &file = formOf(section).file;
        const QString path = dataFolder + QLatin1Char('/') + file;
        const qsizetype before = all.size();
        if (section == Section::SingleLetter)
            readSingleLetters(path);
        else
            readSignals(path, section);
        noteIfUnreadable(path, file, before);
    }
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
    bool assigned[lastLetterFlag + 1] = {};
    int lineNo = 0;
    listFileWhile(path, [&](const QString &line) {
        ++lineNo;
        for (int i = 0; i <= lastLetterFlag; ++i) {
            const QString &word = flagEntry(i).combo1Item;
            if (assigned[i] || !line.startsWith(word))
                continue;
            assigned[i] = true;
            const MeaningCut cut = form.cut(word);
            IndexEntry entry;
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
        if (code.size() >= 2 && !code.contains(u' ') && !seen.contains(code)) {
            seen.insert(code);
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

QList<SearchResult> SignalIndex::search(const QStringList &words) const
{
    QList<SearchResult> results;
    if (words.isEmpty())
        return results;
    for (const IndexEntry &entry : all) {
        SearchResult result;
        bool every = true;
        for (const QString &word : words) {
            bool matched = false;
            bool whole = false;
            for (qsizetype at = entry.folded.indexOf(word); at >= 0;
                 at = entry.folded.indexOf(word, at + 1)) {
                if (!startsWord(entry.folded, at))
                    continue;
                matched = true;
                whole = whole || endsWord(entry.folded, at + word.size());
                result.ranges.append({at, word.size()});
            }
            if (!matched) {
                every = false;
                break;
            }
            if (whole)
                ++result.wholeWords;
        }
        if (!every)
            continue;
        result.entry = &entry;
        result.ranges = merged(std::move(result.ranges));
        results.append(result);
    }
    std::stable_sort(results.begin(), results.end(),
                     [](const SearchResult &a, const SearchResult &b) {
                         if (a.wholeWords != b.wholeWords)
                             return a.wholeWords > b.wholeWords;
                         if (a.entry->meaning.size() != b.entry->meaning.size())
                             return a.entry->meaning.size() < b.entry->meaning.size();
                         return a.entry->code < b.entry->code;
                     });
    return results;
}

bool SignalIndex::holdsWholeWord(const QString &word) const
{
    if (word.isEmpty())
        return false;
    for (const IndexEntry &entry : all) {
        for (qsizetype at = entry.folded.indexOf(word); at >= 0;
             at = entry.folded.indexOf(word, at + 1)) {
            if (startsWord(entry.folded, at) && endsWord(entry.folded, at + word.size()))
                return true;
        }
    }
    return false;
}

const IndexEntry *SignalIndex::entryOf(const QString &code) const
{
    for (const IndexEntry &entry : all) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

qsizetype SignalIndex::heldChars() const
{
    qsizetype chars = 0;
    for (const IndexEntry &entry : all)
        chars += entry.code.size() + entry.meaning.size() + entry.folded.size();
    return chars;
}

} // namespace finder
