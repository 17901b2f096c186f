// SPDX-License-Identifier: GPL-3.0-or-later
// finder: finding signals by code or by words, its window and its command line.
#pragma once

#include "core/decoder.h"
#include "finder/query.h"
#include "finder/signalindex.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The finder behind its window and the command line: the data folder's
// signal files read once, and a typed text answered as a code or as words.

namespace finder {

struct FindOutcome
{
    Query query;
    Resolution resolution;       // a code
    QList<Resolution> also;      // the code's further readings (look-alike letters)
    QList<SearchResult> results; // words, best first
    QString icebreaker;          // a code's meanings in the icebreaker table, if it has some

    bool found() const
    {
        return query.kind == Query::Kind::Code ? resolution.found : !results.isEmpty();
    }
};

class Finder
{
public:
    explicit Finder(const QString &dataFolder);

    FindOutcome find(QStringView text) const;

    const SignalIndex &index() const { return signalIndex; }
    // The signal files that could not be read; the others are searched.
    const QStringList &unreadableFiles() const { return signalIndex.unreadableFiles(); }

private:
    QString folder;
    SignalIndex signalIndex;
    Decoder decoder;
    QueryContext context;
};

// The texts a hoist shows: the selector item of each flag ("C",
// "1 заменяющий").
QStringList hoistTexts(const QList<int> &hoist);

// «Запрос сокращён: учтены первые 200 знаков и 16 слов.», and that a cut word
// is searched for as the start of a word; «Запрос слишком длинный: …» when
// what was taken holds nothing to search.
QString cappedNote(const Query &query);
// «Не удалось прочитать сигналы из файла ksv1.txt; поиск идёт по остальным.»
QString unreadableNote(const QStringList &files);

} // namespace finder
