// SPDX-License-Identifier: GPL-3.0-or-later
// finder: finding signals by code or by words, its window and its command line.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// What the user typed into the finder: a signal's code or words of a meaning.
//
// The text is first made safe: control characters count as blanks, and only
// the first `queryCharLimit` characters and `queryWordLimit` words are used.
// Then:
// - Latin letters and digits only, blanks anywhere, at most `codeCharLimit`
//   characters without the blanks ("cd 3", "MQE 32"): a code, in capitals.
// - Cyrillic letters (with digits and blanks) that are the keys of a Latin
//   letter on the Russian keyboard layout («СВ» on the keys of C and D) are a
//   code only when the Latin code they give is known to the data, and the text
//   is not itself a whole word of some meaning («да», «я», «в» stay words).
//   Anything else, «буксир» among it, is words.
// - Everything else: words, folded (lower case, ё as е), each one once.

namespace finder {

inline constexpr qsizetype queryCharLimit = 200;
inline constexpr int queryWordLimit = 16;
// The longest hoist the finder takes for a code: D with six digits.
inline constexpr qsizetype codeCharLimit = 7;

struct Query
{
    enum class Kind { Empty, Code, Words };
    Kind kind = Kind::Empty;
    QString code;        // Code: capitals and digits, no blanks
    QStringList words;   // Words: folded, in the order typed, no repeats
    bool capped = false; // part of the text was left out for its length
};

// Lower case one character at a time, so that positions stay the same, and
// ё as е.
QString folded(QStringView text);

// The Latin letter (in capitals) on whose key a Cyrillic letter lies in the
// Russian layout; a null character for a key that holds no Latin letter.
QChar latinKeyOf(QChar cyrillic);

struct QueryContext
{
    std::function<bool(const QString &)> codeKnown; // a code the data can resolve
    std::function<bool(const QString &)> wholeWord; // a folded word some meaning holds
};

Query parseQuery(QStringView text, const QueryContext &context);

} // namespace finder
