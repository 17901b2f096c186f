// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What must hold for any text typed into the finder: the query parser's
// bounds, the search's ranges and order, and that a text and its NFC form
// are read alike. Input: byte 0 bit 0 says whether the rest is UTF-16 (else
// UTF-8); bit 1 asks for the last word cut at the limit. A small data folder
// is written once for the search.

#include "core/dataset.h"
#include "core/flagcatalogue.h"
#include "finder/query.h"
#include "finder/signalindex.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringEncoder>
#include <QStringList>

#include <cstring>

namespace querychecks {

// Writes a few signals with words of many forms into `folder`, as the build
// writes the data files (Windows-1251, CR LF); false when it cannot.
inline bool writeSmallData(const QString &folder)
{
    const auto write = [&folder](const QString &name, const QStringList &lines) {
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QStringEncoder encode("windows-1251");
        const QByteArray bytes =
            encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        return file.write(bytes) == bytes.size();
    };
    QStringList letters;
    for (int i = 0; i <= lastLetterFlag; ++i)
        letters << flagEntry(i).combo1Item.leftJustified(10, QLatin1Char(' ')) +
                       QStringLiteral("Мне нужен буксир; у меня пожар, %1.").arg(i);
    return write(dataset::singleLetterFile, letters) &&
           write(dataset::generalFile,
                 {QStringLiteral("CB   Мне нужна немедленная помощь."),
                  QStringLiteral(
                      "CD   Мне нужна помощь следующего рода: ... (дополнение из таблицы II)."),
                  QStringLiteral("KF   Мне нужен буксир (или ... (число) буксиров)."),
                  QStringLiteral("KF1  Буксирный трос оборвался; ёлка, ель и ёж."),
                  QStringLiteral("IT   У меня пожар."),
                  QStringLiteral("XP   Я стою без хода в густом тумане.")}) &&
           write(dataset::medicalFile,
                 {QStringLiteral("MAA  Прошу срочной медицинской консультации врача."),
                  QStringLiteral("MQB  Не могу понять ваш сигнал.")}) &&
           write(dataset::subsections[dataset::generalSubsectionCount].file,
                 {QStringLiteral("MAA  Прошу срочной медицинской консультации врача.")});
}

inline QString checkQuery(QByteArrayView input, const finder::SignalIndex &index)
{
    if (input.isEmpty())
        return {};
    const bool utf16 = input[0] & 1;
    const QByteArrayView rest = input.sliced(1);
    QString text;
    if (utf16) {
        // Copied, as the bytes need not be aligned for char16_t.
        text.resize(rest.size() / 2);
        std::memcpy(text.data(), rest.data(), std::size_t(text.size()) * 2);
    } else {
        text = QString::fromUtf8(rest);
    }
    finder::QueryContext context;
    context.codeKnown = [&index](const QString &code) { return index.entryOf(code) != nullptr; };
    context.wholeWord = [&index](const QString &word) { return index.holdsWholeWord(word); };

    const finder::Query query = finder::parseQuery(text, context);
    using Kind = finder::Query::Kind;
    if ((query.kind == Kind::Words) != !query.words.isEmpty())
        return QStringLiteral("words and kind disagree");
    if (query.kind == Kind::Code &&
        (query.code.isEmpty() || query.code.size() > finder::codeCharLimit))
        return QStringLiteral("code of length %1").arg(query.code.size());
    if (query.words.size() > finder::queryWordLimit)
        return QStringLiteral("%1 words").arg(query.words.size());
    qsizetype letters = 0;
    for (const QString &word : query.words) {
        letters += word.size();
        if (word.isEmpty() || word != finder::folded(word))
            return QStringLiteral("word not folded: %1").arg(word);
    }
    if (letters > finder::queryCharLimit)
        return QStringLiteral("%1 letters taken").arg(letters);
    if (query.lastWordCut && !query.capped)
        return QStringLiteral("a word cut without the text being cut");
    // The composed text is read as the text itself.
    const finder::Query composed =
        finder::parseQuery(text.normalized(QString::NormalizationForm_C), context);
    if (composed.kind != query.kind || composed.code != query.code ||
        composed.words != query.words || composed.alsoCodes != query.alsoCodes)
        return QStringLiteral("the NFC form reads otherwise");

    const QList<finder::SearchResult> results =
        index.search(query.words, query.lastWordCut || (input[0] & 2));
    for (qsizetype i = 0; i < results.size(); ++i) {
        const finder::SearchResult &result = results[i];
        if (i > 0 && finder::rankedBefore(result, results[i - 1]))
            return QStringLiteral("results out of order at %1").arg(i);
        if (result.matchedWords < 1 || result.matchedWords > query.words.size() ||
            result.wholeWords > result.matchedWords)
            return QStringLiteral("%1 of %2 words matched")
                .arg(result.matchedWords)
                .arg(query.words.size());
        qsizetype end = 0;
        for (const finder::MatchRange &range : result.ranges) {
            if (range.length <= 0 || range.start < end ||
                range.start + range.length > result.entry->meaning.size())
                return QStringLiteral("range %1+%2 in %3")
                    .arg(range.start)
                    .arg(range.length)
                    .arg(result.entry->code);
            end = range.start + range.length;
        }
    }
    return {};
}

} // namespace querychecks
