// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What must hold for any bytes read as a data file, checked against a plain
// model of the line and field rules. Shared by the fuzz targets and by the
// test that replays their seed corpus, so a finding becomes a corpus file and
// thereby a regression test.
//
// Input of the lookup check: byte 0 picks the use (single letter, two flags,
// three flags, medical), byte 1 the size of the reader's pieces, byte 2 the
// length of the code, then the code in Windows-1251, then the file.
// Input of the field check: byte 0 the size of the reader's pieces, then the file.

#include "core/dataset.h"
#include "core/fieldreader.h"
#include "core/linelookup.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace fuzzchecks {

inline QString decoded(QByteArrayView bytes)
{
    return QStringDecoder("windows-1251").decode(bytes);
}

// The lines of a file by the rules alone: a LF ends a line, a CR just before
// it (or before the end of the file) belongs to the line end.
inline QList<QByteArray> modelLines(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        QByteArray line = bytes.sliced(start, (lf < 0 ? bytes.size() : lf) - start).toByteArray();
        if (line.endsWith('\r'))
            line.chop(1);
        lines << line;
        if (lf < 0)
            break;
        start = lf + 1;
    }
    return lines;
}

inline QString modelHead(const QString &line, HeadRule rule, qsizetype codeLength)
{
    switch (rule) {
    case HeadRule::Prefix:
        return line.left(codeLength);
    case HeadRule::ExactThree:
        return line.left(3);
    case HeadRule::TrimmedThree: {
        QString head = line.left(3);
        while (head.startsWith(u' '))
            head.remove(0, 1);
        while (head.endsWith(u' '))
            head.chop(1);
        return head;
    }
    }
    return {};
}

inline qsizetype pieceOf(char selector)
{
    return static_cast<unsigned char>(selector) % 8 == 0 ? 0 : static_cast<unsigned char>(selector);
}

#define FUZZ_REQUIRE(condition, what)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            return QStringLiteral(what);                                                           \
    } while (false)

// Empty when all holds, otherwise what failed.
inline QString checkLookup(QByteArrayView input)
{
    if (input.size() < 3)
        return {};
    struct Use
    {
        int bound;
        HeadRule rule;
    };
    const Use uses[] = {{dataset::singleLetterBound, HeadRule::Prefix},
                        {dataset::generalBound, HeadRule::TrimmedThree},
                        {dataset::generalBound, HeadRule::ExactThree},
                        {dataset::medicalBound, HeadRule::ExactThree}};
    const int which = static_cast<unsigned char>(input[0]) % 4;
    const Use use = uses[which];
    const qsizetype piece = pieceOf(input[1]);
    const qsizetype codeBytes = std::min<qsizetype>(input[2] & 7, input.size() - 3);
    const QString code = decoded(input.sliced(3, codeBytes));
    const QByteArrayView file = input.sliced(3 + codeBytes);
    const dataset::MeaningCut cut = which == 0   ? dataset::singleLetterCut(code)
                                    : which == 1 ? dataset::twoFlagCut(code)
                                                 : dataset::threeFlagCut;
    const qsizetype headNeed = use.rule == HeadRule::Prefix ? code.size() : 3;
    const qsizetype keep = std::max<qsizetype>(cut.keepChars(), headNeed);

    const LookupResult got =
        lineLookup(DataInput::memory(file, piece), code, use.bound, use.rule, cut.keepChars());

    // The same scan by the rules alone.
    LookupResult model;
    const QList<QByteArray> lines = modelLines(file);
    for (const QByteArray &bytes : lines) {
        if (model.lastLineNo == use.bound)
            break;
        ++model.lastLineNo;
        model.lastLine = decoded(QByteArrayView(bytes).first(std::min(keep, bytes.size())));
        model.lastHead = modelHead(model.lastLine, use.rule, headNeed);
        if (model.lastHead == code) {
            model.foundLine = model.lastLine;
            break;
        }
    }
    FUZZ_REQUIRE(got.lastLineNo == model.lastLineNo, "lookup: lines examined");
    FUZZ_REQUIRE(got.lastLine == model.lastLine, "lookup: last line");
    FUZZ_REQUIRE(got.lastHead == model.lastHead, "lookup: last head");
    FUZZ_REQUIRE(got.foundLine == model.foundLine, "lookup: found line");
    FUZZ_REQUIRE(got.lastLine.size() <= keep, "lookup: line kept beyond its bound");
    FUZZ_REQUIRE(got.lastLineNo <= use.bound, "lookup: past the line bound");

    const QString meaning =
        cutMeaning(got.foundLine, cut.startColumn, cut.greatestLength, cut.removeLeadingBlanks);
    FUZZ_REQUIRE(meaning.size() <= cut.greatestLength, "meaning: longer than its greatest length");
    FUZZ_REQUIRE(!meaning.contains(u'\r') && !meaning.contains(u'\n'), "meaning: a line break");
    FUZZ_REQUIRE(meaning.isEmpty() ||
                     loneCrShown(got.foundLine).indexOf(meaning, cut.startColumn - 1) >= 0,
                 "meaning: not a part of its line from the start column");
    FUZZ_REQUIRE(got.foundLine.size() >= cut.startColumn || meaning.isEmpty(),
                 "meaning: from a line shorter than its start column");

    // The listing hands on the same lines, each a lone CR shown as a blank.
    QStringList listed;
    listFileWhile(DataInput::memory(file, piece), [&listed](const QString &line) {
        listed << line;
        return true;
    });
    QStringList expected;
    for (const QByteArray &bytes : lines.first(std::min<qsizetype>(lines.size(), listedLinesLimit)))
        expected << loneCrShown(decoded(bytes.left(listingLineLimit)));
    FUZZ_REQUIRE(listed == expected, "listing: lines");
    return {};
}

inline QString checkFields(QByteArrayView input)
{
    if (input.isEmpty())
        return {};
    const qsizetype piece = pieceOf(input[0]);
    const QByteArrayView file = input.sliced(1);
    const QString text = tableText(DataInput::memory(file, piece));

    QString expected;
    int fields = 0;
    bool full = false;
    const QList<QByteArray> lines = modelLines(file);
    for (const QByteArray &bytes :
         lines.first(std::min<qsizetype>(lines.size(), listedLinesLimit))) {
        const QString line = decoded(bytes.left(listingLineLimit));
        const QStringList parts = lineFields(line);
        const qsizetype commas = line.count(u',');
        // Every field is accounted for: one per comma and one more, unless a
        // quoted field took some commas in.
        FUZZ_REQUIRE(!parts.isEmpty(), "fields: none from a line");
        FUZZ_REQUIRE(parts.size() <= commas + 1, "fields: more than the commas allow");
        if (!line.contains(u'"')) {
            FUZZ_REQUIRE(parts.size() == commas + 1, "fields: a comma lost");
            const QStringList pieces = line.split(u',');
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                QString plain = pieces[i];
                while (plain.startsWith(u' '))
                    plain.remove(0, 1);
                while (plain.endsWith(u' '))
                    plain.chop(1);
                FUZZ_REQUIRE(parts[i] == plain, "fields: a plain field changed");
            }
        }
        for (const QString &field : parts) {
            FUZZ_REQUIRE(line.contains(field), "fields: a field that is no part of its line");
            if (full || fields >= tableFieldLimit ||
                expected.size() + field.size() + 2 > tableTextLimit) {
                full = true;
                break;
            }
            expected += loneCrShown(field) + QStringLiteral("\r\n");
            ++fields;
        }
        if (full)
            break;
    }
    FUZZ_REQUIRE(text == expected, "table: text");
    FUZZ_REQUIRE(text.size() <= tableTextLimit, "table: beyond its text limit");
    FUZZ_REQUIRE(text.count(QStringLiteral("\r\n")) <= tableFieldLimit,
                 "table: beyond its field limit");
    FUZZ_REQUIRE(text.count(u'\r') == text.count(QStringLiteral("\r\n")), "table: a lone CR");
    return {};
}

#undef FUZZ_REQUIRE

// A fuzz target's answer to a check: a failure is a finding, which stops the run.
inline int stopOnFailure(const QString &failed)
{
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(failed));
        std::abort();
    }
    return 0;
}

} // namespace fuzzchecks
