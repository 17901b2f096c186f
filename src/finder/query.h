// SPDX-License-Identifier: GPL-3.0-or-later
// finder: finding signals by code or by words, its window and its command line.
#pragma once

#include "core/keylayout.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// What the user typed into the finder: a signal's code or words of a meaning.
//
// The text is first made safe: composed as Unicode NFC (an «и» followed by a
// combining breve is «й»), control characters count as blanks, a run of
// blanks as one, and only the first `queryCharLimit` characters and
// `queryWordLimit` words are used; a word cut at the limit is kept and
// searched for as the start of a word (when it is the only word or not too
// short). Then:
// - Latin letters and digits only, blanks anywhere, at most `codeCharLimit`
//   characters without the blanks ("cd 3", "MQE 32"): a code, in capitals.
// - Cyrillic letters (with digits and blanks) that are the keys of a Latin
//   letter on the Russian keyboard layout («СВ» on the keys of C and D) are a
//   code only when the Latin code they give is known to the data, and the text
//   is not itself a whole word of some meaning («да», «я», «в» stay words).
// - Latin letters, digits and the Cyrillic letters drawn like Latin ones
//   (А В Е К М Н О Р С Т У Х, either case), with at least one of those: read
//   as the Latin code they look like («МАА» → MAA, «СD3» → CD3) when the data
//   knows it, under the same whole-word rule.
//   When both readings give a known code («СВ»: CD on the keys, CB by
//   looks), both are kept, the keys' reading first.
//   Anything else, «буксир» among it, is words.
// - Everything else: words, folded (lower case, ё as е), each one once.

namespace finder {

inline constexpr qsizetype queryCharLimit = 200;
inline constexpr int queryWordLimit = 16;
// The longest hoist the finder takes for a code: D with six digits.
inline constexpr qsizetype codeCharLimit = 7;
// A word cut at the limit shorter than this is left out, unless it is the
// only word: a letter or two would find anything.
inline constexpr qsizetype cutWordShortest = 4;

struct Query
{
    enum class Kind { Empty, Code, Words };
    Kind kind = Kind::Empty;
    QString code;             // Code: capitals and digits, no blanks
    QStringList alsoCodes;    // Code: the text's further readings, known to the data
    QStringList words;        // Words: folded, in the order typed, no repeats
    bool capped = false;      // part of the text was left out for its length
    bool lastWordCut = false; // the last word was cut at the limit
};

// Lower case one character at a time, so that positions stay the same, and
// ё as е.
QString folded(QStringView text);

// The Latin letter on whose key a Cyrillic letter lies (shared with the
// trainer's typed answers).
using keylayout::latinKeyOf;

// The Latin capital a Cyrillic letter is drawn like (А → A, Н → H, Р → P,
// У → Y, Х → X); a null character for the others.
QChar latinLookAlikeOf(QChar cyrillic);

struct QueryContext
{
    std::function<bool(const QString &)> codeKnown; // a code the data can resolve
    std::function<bool(const QString &)> wholeWord; // a folded word some meaning holds
};

Query parseQuery(QStringView text, const QueryContext &context);

} // namespace finder
