// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/codetableentries.h"

#include "core/bytesource.h"
#include "core/codetables.h"
#include "finder/query.h"

namespace finder {

namespace {

QString pathOf(const QString &dataFolder, const QString &file)
{
    return dataFolder + QLatin1Char('/') + file;
}

// The part for the assisted ship is added only when the table has one. The fixed label at the
// start keeps the result from ever being empty, so icebreakerMeanings can use an empty string for
// "no such code".
QString bothMeanings(const codetables::IcebreakerSignal &s)
{
    QString text = QStringLiteral("От ледокола: ") + s.fromIcebreaker;
    if (!s.fromAssisted.isEmpty())
        text += QStringLiteral(" От проводимого судна: ") + s.fromAssisted;
    return text;
}

// The folded text is made from the whole meaning, labels included, so the words the callers put in
// front can be searched for as well as the table's own.
IndexEntry entry(const QString &code, const QString &meaning)
{
    IndexEntry e;
    e.code = code;
    e.meaning = meaning;
    e.folded = folded(meaning);
    e.fromCodeTable = true;
    return e;
}

} // namespace

// Reads the three tables one after another and turns each row into an index entry whose meaning
// opens with the name of its table. That opening tells the reader where a result comes from and
// supplies search words the row itself may lack.
QList<IndexEntry> codeTableEntries(const QString &dataFolder)
{
    QList<IndexEntry> entries;
    const auto icebreaker = codetables::readIcebreakerSignals(
        DataInput::file(pathOf(dataFolder, codetables::icebreakerFile)));
    // The heading is added here and not in bothMeanings, because icebreakerMeanings returns the
    // same text without it.
    for (const codetables::IcebreakerSignal &s : icebreaker)
        entries.append(entry(s.code, QStringLiteral("Ледокольная проводка. ") + bothMeanings(s)));
    const auto distress = codetables::readDistressSignals(
        DataInput::file(pathOf(dataFolder, codetables::distressFile)));
    for (const codetables::DistressSignal &s : distress) {
        if (s.distress)
            entries.append(entry(s.code, QStringLiteral("Сигнал бедствия (%1): %2.")
                                             .arg(codetables::meansShown(s.means), s.text)));
    }
    const auto spelling = codetables::readPhoneticTable(
        DataInput::file(pathOf(dataFolder, codetables::phoneticFile)));
    for (const codetables::SpokenWord &w : spelling.words) {
        // Signs are left out, so only the other kinds of spoken word become entries.
        if (w.kind == codetables::SpokenKind::Sign)
            continue;
        // The three values go into one arg() call, which fills all places in a single pass; a "%1"
        // inside a value would not be filled again.
        QString text = QStringLiteral("Фонетический алфавит: %1 — %2, «%3»")
                           .arg(w.character, w.latin, w.russian);
        // The second spelling is put into the meaning before the entry is made, so it reaches the
        // folded text and either form can be searched for.
        if (!w.otherSpelling.isEmpty())
            text += QStringLiteral(" (пишут и «%1»)").arg(w.otherSpelling);
        entries.append(entry(w.character, text + QLatin1Char('.')));
    }
    return entries;
}

// Reads the table anew on each call and returns the first row whose code is exactly equal. The
// comparison does no folding, so the code must already be in the table's form.
QString icebreakerMeanings(const QString &dataFolder, const QString &code)
{
    const auto icebreaker = codetables::readIcebreakerSignals(
        DataInput::file(pathOf(dataFolder, codetables::icebreakerFile)));
    for (const codetables::IcebreakerSignal &s : icebreaker) {
        if (s.code == code)
            return bothMeanings(s);
    }
    return {};
}

} // namespace finder
