// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/datafiles.h"
#include "core/dataset.h"
#include "finder/signalindex.h"

#include <QList>
#include <QString>

#include <optional>

// The meaning of a typed code, read as a decode reads it:
// - a single letter: its line of the single-letter file, found by the letter's
//   phonetic word;
// - a letter with digits: the rule of the single-letter file's lines with
//   numerals that names the letter and that many digits ("A с тремя
//   цифрами"), with the table item when the rule cites a table;
// - two flags, three flags, a medical code: the signal's own line;
// - otherwise a general signal citing table I, II or III followed by one digit
//   gives its meaning and the table's item for the digit, a medical signal
//   citing М-I, М-II or М-III followed by two digits likewise;
// - anything else: «Сигнал CQ9 не найден.»

namespace finder {

struct Resolution
{
    QString code;
    QList<int> hoist; // catalogue indexes from the top down, substitutes in place
    bool found = false;
    QString text; // the meaning, lines joined by "\n"; or the not-found message
};

// A single letter with so many digits, as a line of the single-letter file
// states it.
struct NumeralRule
{
    QChar letter;
    QList<int> digitCounts; // the counts it names
    bool anyCount = false;  // "с одной или несколькими цифрами"
    QString line;           // the whole line, shown as the meaning
};

// The rule a line states; nothing for a line that states none.
std::optional<NumeralRule> numeralRuleOf(const QString &line);

// Where the main window decodes a code: the single-letter selector, the
// general selectors or the medical ones.
Section sectionOf(const QString &code);

class CodeResolver
{
public:
    // Reads the numeral rules of the single-letter file of `dataFolder`.
    explicit CodeResolver(const QString &dataFolder);

    Resolution resolve(const QString &code) const;
    const QList<NumeralRule> &numeralRules() const { return rules; }

private:
    // The meaning cut from the code's line; nothing when no line matched.
    std::optional<QString> lookUp(const QString &fileName, const QString &code, int lineBound,
                                  HeadRule rule, const dataset::MeaningCut &cut) const;
    std::optional<QString> numeralMeaning(const QString &code) const;

    QString folder;
    QList<NumeralRule> rules;
};

} // namespace finder
