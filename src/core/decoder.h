// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include "core/dataset.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The one decoder of codes, used by every window that shows a meaning. A code
// is read as the main window decodes it:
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

struct Resolution
{
    QString code;
    QList<int> hoist; // catalogue indexes from the top down, substitutes in place
    bool found = false;
    QString text; // the meaning, lines joined by the decoder's line break; or the not-found message
};

// One line of a section, looked up as a selector of the main window looks it
// up.
struct SignalLine
{
    QString line;     // the line that matched, as far as it was kept; empty if none
    QString meaning;  // cut from it by the section's cut
    QString lastHead; // the head of the last line read; empty if none was read
    bool found() const { return !line.isEmpty(); }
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
dataset::Section sectionOf(const QString &code);

class Decoder
{
public:
    // Decodes from the signal files of `dataFolder`; the lines of a meaning
    // with a complement are joined by `lineBreak`.
    explicit Decoder(const QString &dataFolder, const QString &lineBreak = QStringLiteral("\n"));

    // A whole code: its meaning, its hoist, whether it was found.
    Resolution decode(const QString &code) const;

    // The line of `key` among the lines of `kind`: the phonetic word for a
    // single letter, the code otherwise.
    SignalLine lookUp(dataset::LineKind kind, const QString &key) const;

    // A two-flag signal followed by the digit of a complement: its meaning and
    // the item of the table it cites; nothing when the signal does not exist,
    // cites no table or the table has no such item.
    std::optional<QString> complementedTwoFlag(const QString &twoFlags, QStringView digits) const;

    // The numeral rules of the single-letter file, read at the first call.
    const QList<NumeralRule> &numeralRules() const;

    const QString &dataFolder() const { return folder; }

private:
    std::optional<QString> numeralMeaning(const QString &code) const;
    // The meaning of a found line without its leading blanks; nothing when
    // no line matched.
    std::optional<QString> meaningOf(dataset::LineKind kind, const QString &key) const;

    QString folder;
    QString lineBreak;
    mutable std::optional<QList<NumeralRule>> rules;
};
