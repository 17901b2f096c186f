// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/finder.h"

#include "core/flagcatalogue.h"
#include "finder/codetableentries.h"

namespace finder {

// Both callbacks capture this and are kept in the context, so they hold only while the object
// stays where it was built; a copied or moved Finder would still call into the old one. They use
// signalIndex and decoder, which are initialised before the body runs.
Finder::Finder(const QString &dataFolder)
    : folder(dataFolder), signalIndex(dataFolder), decoder(dataFolder)
{
    // A code typed on the Russian layout counts when the data knows it: a
    // signal of its own, or one that a complement or numeral rule explains.
    context.codeKnown = [this](const QString &code) {
        // The index is asked first, and the decoder runs only for a code with no entry of its own,
        // such as one made of a signal and a table digit.
        return signalIndex.entryOf(code) != nullptr || decoder.decode(code).found;
    };
    context.wholeWord = [this](const QString &word) { return signalIndex.holdsWholeWord(word); };
}

// Parses the text with the callbacks of the constructor, then fills only the parts of the outcome
// that its kind needs. An empty query leaves the resolution and the results at their defaults.
FindOutcome Finder::find(QStringView text) const
{
    FindOutcome outcome;
    outcome.query = parseQuery(text, context);
    if (outcome.query.kind == Query::Kind::Code) {
        outcome.resolution = decoder.decode(outcome.query.code);
        for (const QString &code : outcome.query.alsoCodes)
            outcome.also.append(decoder.decode(code));
        // The icebreaker table is consulted for the main reading only, and only when that reading
        // was found.
        if (outcome.resolution.found)
            outcome.icebreaker = icebreakerMeanings(folder, outcome.resolution.code);
        // Latin letters that spell no signal but a word of the meanings
        // («MAYDAY», «SOS») are searched for as that word.
        const QString word = folded(outcome.query.code);
        // All three conditions must hold: a code that is found, or one with further readings,
        // stays a code even if it is also a word.
        if (!outcome.resolution.found && outcome.query.alsoCodes.isEmpty() &&
            signalIndex.holdsWholeWord(word)) {
            // Changing the kind makes found() and the callers look at the results; the resolution
            // keeps its not-found text.
            outcome.query.kind = Query::Kind::Words;
            outcome.query.words = QStringList{word};
            outcome.results = signalIndex.search(outcome.query.words);
        }
    } else if (outcome.query.kind == Query::Kind::Words)
        outcome.results = signalIndex.search(outcome.query.words, outcome.query.lastWordCut);
    return outcome;
}

// The texts keep the order of the hoist, and an empty hoist gives an empty list, which the command
// line prints as a blank line.
QStringList hoistTexts(const QList<int> &hoist)
{
    QStringList texts;
    for (int flag : hoist)
        texts.append(flagEntry(flag).selectorItem);
    return texts;
}

// Meant for a query already known to be capped, as it does not check this itself. The limits come
// from the parser's constants, so the message follows them if they change.
QString cappedNote(const Query &query)
{
    if (query.kind == Query::Kind::Empty)
        return QStringLiteral("Запрос слишком длинный: в первых %1 знаках нет ни букв, ни цифр.")
            .arg(queryCharLimit);
    QString note = QStringLiteral("Запрос сокращён: учтены первые %1 знаков и %2 слов")
                       .arg(queryCharLimit)
                       .arg(queryWordLimit);
    if (query.lastWordCut)
        note += QStringLiteral("; обрезанное последнее слово ищется как начало слова");
    return note + QLatin1Char('.');
}

QString unreadableNote(const QStringList &files)
{
    // Three names are taken to be all the signal files, so this wording leaves out the promise
    // that the others are searched.
    if (files.size() >= 3)
        return QStringLiteral("Не удалось прочитать сигналы ни из одного файла: %1.")
            .arg(files.join(QStringLiteral(", ")));
    if (files.size() == 1)
        return QStringLiteral("Не удалось прочитать сигналы из файла %1; поиск идёт по остальным.")
            .arg(files.first());
    // Two names end here, but so would an empty list; callers check that there are names first.
    return QStringLiteral("Не удалось прочитать сигналы из файлов %1; поиск идёт по остальным.")
        .arg(files.join(QStringLiteral(", ")));
}

} // namespace finder
