// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// International Morse code: the letters and figures, the distress signal and
// the procedure signals of flashing-light and sound signalling, and the
// timing that turns a text into the on/off elements a lamp or a tone sends.

namespace morse {

// The dots and dashes of a letter A-Z (either case) or a figure 0-9; empty for
// any other character.
QString codeOf(QChar c);

// A procedure signal. `letters` is the signal as written; where it is a group
// repeated (the call AA AA AA ..., the answer TTTT ...), `unit` is the group
// and `leastRepeats` how many of it make the signal. `barred` signals are
// written with a bar over the letters: each group is sent as one character,
// its letters without the gap between letters.
struct ProcedureSignal
{
    QString letters;
    QString unit;
    int leastRepeats;
    bool barred;
};

inline constexpr int procedureSignalCount = 23;
const std::array<ProcedureSignal, procedureSignalCount> &procedureSignals();

// The procedure signal that `text` writes (blanks at the ends and the case do
// not matter; a repeated group counts from its least number of repeats on),
// or none.
std::optional<ProcedureSignal> procedureSignalOf(QStringView text);

// One character as sent: the letters it stands for (one, or a barred group's
// several) and its dots and dashes.
struct Character
{
    QString letters;
    QString code;
};
using Word = QList<Character>;

// A text read for sending. Words are parted by blanks; a word that is a barred
// procedure signal, or a group written in angle brackets (<SK>), is sent as
// one character a group. Reading stops at the first character with no Morse
// (`badCharacter`, at `badPosition` counted from 0) or when `characterLimit`
// characters have been taken (`cut`: the rest is left out).
struct Text
{
    QList<Word> words;
    bool cut = false;
    std::optional<QChar> badCharacter;
    qsizetype badPosition = -1;
};

// Characters one text sends at most; a longer one is cut.
inline constexpr int characterLimit = 1000;

Text readText(QStringView text, int limit = characterLimit);

// The dots and dashes of a text: characters parted by one blank, words by
// " / ".
QString written(const Text &text);

// What is said of a text cut at `characterLimit`.
QString cutNote();

// Speeds in words per minute by the PARIS standard, and pitches in hertz.
inline constexpr int slowestWpm = 5;
inline constexpr int fastestWpm = 60;
inline constexpr int defaultWpm = 20;
inline constexpr int lowestTone = 300;
inline constexpr int highestTone = 1200;
inline constexpr int defaultTone = 700;

// How fast a text is sent. Characters go at `wpm`; `overallWpm`, when set
// lower, stretches only the gaps between characters and words so that the
// whole goes at that slower speed (Farnsworth spacing).
struct Speed
{
    int wpm = defaultWpm;
    int overallWpm = 0; // 0: the same as wpm
};

// A dot at `wpm`: PARIS, the standard word, is 50 dots long with the gap
// after it, so a minute holds 50 * wpm of them.
double dotMs(int wpm);

// The gaps in dots of the character speed, and how long one of the 19 dots of
// gap in PARIS lasts at `speed` (a dot unless spacing is stretched).
inline constexpr int dashDots = 3;
inline constexpr int elementGapDots = 1;
inline constexpr int characterGapDots = 3;
inline constexpr int wordGapDots = 7;
double gapDotMs(Speed speed);

// One element of the schedule: the tone or light on or off for `ms`.
struct Element
{
    bool on;
    double ms;
    friend bool operator==(const Element &, const Element &) = default;
};

// The elements of a text from the first on to the last off edge: no gap
// before the first element or after the last.
QList<Element> schedule(const Text &text, Speed speed);

// The sum of the elements' lengths.
double durationMs(const QList<Element> &elements);

} // namespace morse
