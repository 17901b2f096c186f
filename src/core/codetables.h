// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QList>
#include <QString>

class DataInput;

// The Code's tables that no selector reaches: the signals between an
// icebreaker and the ships it assists, the signals of distress, and the
// spelling tables of letters and figures. Each file holds one record a line,
// its fields read by the table field reader (`lineFields`), and each is read
// within the bounds of the line reading. A line that does not make a whole
// record is passed over, so a damaged file gives the records it still holds
// and a missing one none.

namespace codetables {

inline const QString icebreakerFile = QStringLiteral("icebreaker.txt");
inline const QString distressFile = QStringLiteral("distress.txt");
inline const QString phoneticFile = QStringLiteral("phonetic.txt");

// A reader keeps at most this many records of a file and passes over a line
// that has a field longer than `fieldLengthLimit`; the real files have a few
// dozen lines of at most about two hundred characters.
inline constexpr int recordLimit = 200;
inline constexpr qsizetype fieldLengthLimit = 400;

// A code of the icebreaker table is a hoist of at most this many flags.
inline constexpr qsizetype icebreakerCodeLength = 2;

// `code, meaning from the icebreaker[, meaning from the assisted ship]`. The
// two-letter signals are made by the icebreaker alone and have no second
// meaning.
struct IcebreakerSignal
{
    QString code;
    QString fromIcebreaker;
    QString fromAssisted; // empty for a signal the icebreaker alone makes
};
QList<IcebreakerSignal> readIcebreakerSignals(const DataInput &input);

// How a signal of distress is made: the tag in the file and the word shown.
enum class Means { Sound, Light, Flag, Smoke, Radio, Other };
struct MeansName
{
    Means means;
    QString tag;
    QString shown;
};
inline const QList<MeansName> meansNames = {
    {Means::Sound, QStringLiteral("sound"), QStringLiteral("звук")},
    {Means::Light, QStringLiteral("light"), QStringLiteral("свет")},
    {Means::Flag, QStringLiteral("flag"), QStringLiteral("флаги")},
    {Means::Smoke, QStringLiteral("smoke"), QStringLiteral("дым")},
    {Means::Radio, QStringLiteral("radio"), QStringLiteral("радио")},
    {Means::Other, QStringLiteral("other"), QStringLiteral("другое")},
};
QString meansShown(Means means);

// `yes|no, means, text[, code]`. The file lists the signals of distress and,
// marked `no`, signals that are easily taken for one but do not mean
// distress (a learner is asked to tell them apart). The code is the group
// the signal spells (NC, SOS, MAYDAY, a flag), for finding it.
struct DistressSignal
{
    bool distress = false;
    Means means = Means::Other;
    QString text;
    QString code;
};
QList<DistressSignal> readDistressSignals(const DataInput &input);

// `letter|figure|sign, character, Latin word, Russian word, stressed vowel[,
// other spelling]`, and one `rule, text` line: how figures are spelled. The stressed vowel is
// counted from 1 among the vowels of the Russian word; 0 says that every
// syllable is stressed alike, as in the figure words.
enum class SpokenKind { Letter, Figure, Sign };
struct SpokenWord
{
    SpokenKind kind = SpokenKind::Letter;
    QString character; // a letter, a figure, or what a sign stands for
    QString latin;
    QString russian;
    int stressedVowel = 0;
    QString otherSpelling; // the word as Russian texts also write it («Альфа»)
};
struct PhoneticTable
{
    QList<SpokenWord> words;
    QString figureRule;
};
PhoneticTable readPhoneticTable(const DataInput &input);

// The Russian word with an acute accent after its stressed vowel; the word
// itself when the vowel is 0 or beyond the word's vowels.
QString stressedRussian(const SpokenWord &word);
// How many vowels the Russian word has.
int russianVowelCount(const QString &word);

} // namespace codetables
