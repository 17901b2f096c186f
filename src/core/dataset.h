// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include "core/linelookup.h"

#include <QString>

#include <array>
#include <cstddef>

// The signal files of the data folder and how their lines are read: which file
// holds which section, how many of its lines a lookup examines, how a line's
// head is compared with a code and where in a matching line the meaning
// stands. Every reader of the signal files takes these from the table of
// sections below.

namespace dataset {

inline const QString singleLetterFile = QStringLiteral("1bukva.txt");
inline const QString generalFile = QStringLiteral("ksv1.txt");
inline const QString medicalFile = QStringLiteral("medic.txt");

// Lines a lookup examines; lines after the bound are never read.
inline constexpr int singleLetterBound = 26;
inline constexpr int generalBound = 1806;
inline constexpr int medicalBound = 969;

// Longest meaning cut from a single-letter line, and from a two- or three-flag
// line.
inline constexpr int singleLetterMeaningLength = 250;
inline constexpr int signalMeaningLength = 350;

// Where a meaning starts in its line, how long it may be, and whether the
// blanks that lead it are dropped.
struct MeaningCut
{
    int startColumn;
    int greatestLength;
    bool removeLeadingBlanks;

    // A lookup keeps no more of a line than the longest meaning it can cut.
    constexpr int keepChars() const { return startColumn - 1 + greatestLength; }
};

// A single-letter line: the phonetic word, then the meaning.
inline MeaningCut singleLetterCut(const QString &code)
{
    return {int(code.size()) + 1, singleLetterMeaningLength, true};
}
// A two-flag line: the code padded to three characters, then the meaning.
inline MeaningCut twoFlagCut(const QString &code)
{
    return {int(code.size()) + 3, signalMeaningLength, true};
}
// A three-flag line: the code and two blanks, the meaning from column 6.
inline constexpr MeaningCut threeFlagCut{6, signalMeaningLength, false};

// A three-flag line of the medical section reads as one of the general section.
inline MeaningCut fixedThreeFlagCut(const QString &)
{
    return threeFlagCut;
}

// The three sections of signals.
enum class Section { SingleLetter, General, Medical };

// The kinds of line a code is looked up in: the general section holds two-
// and three-flag lines, which differ in head rule and cut.
enum class LineKind { SingleLetter, TwoFlag, ThreeFlag, Medical };

// The table of sections: for every kind of line, its section, its file, its
// line bound, its head rule and its meaning cut (given the key the line is
// found by: the phonetic word of a single letter, else the code).
struct SectionForm
{
    LineKind kind;
    Section section;
    QString file;
    int lineBound;
    HeadRule headRule;
    MeaningCut (*cut)(const QString &key);
};
inline const std::array<SectionForm, 4> sectionForms = {{
    {LineKind::SingleLetter, Section::SingleLetter, singleLetterFile, singleLetterBound,
     HeadRule::Prefix, singleLetterCut},
    {LineKind::TwoFlag, Section::General, generalFile, generalBound, HeadRule::TrimmedThree,
     twoFlagCut},
    {LineKind::ThreeFlag, Section::General, generalFile, generalBound, HeadRule::ExactThree,
     fixedThreeFlagCut},
    {LineKind::Medical, Section::Medical, medicalFile, medicalBound, HeadRule::ExactThree,
     fixedThreeFlagCut},
}};

inline const SectionForm &formOf(LineKind kind)
{
    return sectionForms[std::size_t(kind)];
}

// The form of the lines of a section that hold codes of `codeLength`
// characters (a section's file and bound are the same for all its forms).
inline const SectionForm &formOf(Section section, qsizetype codeLength = 0)
{
    switch (section) {
    case Section::SingleLetter:
        return formOf(LineKind::SingleLetter);
    case Section::General:
        return formOf(codeLength == 2 ? LineKind::TwoFlag : LineKind::ThreeFlag);
    case Section::Medical:
        break;
    }
    return formOf(LineKind::Medical);
}

// The six supplement tables, as the meanings cite them ("дополнение из
// таблицы II", "... таблицы М-II"), their files, and how many digits a
// complement from each has.
struct SupplementTable
{
    QString name;
    QString file;
    int digits;
};
inline constexpr int supplementTableCount = 6;
inline const std::array<SupplementTable, supplementTableCount> supplementTables = {{
    {QStringLiteral("I"), QStringLiteral("tabl1.txt"), 1},
    {QStringLiteral("II"), QStringLiteral("tabl2.txt"), 1},
    {QStringLiteral("III"), QStringLiteral("tabl3.txt"), 1},
    {QStringLiteral("М-I"), QStringLiteral("tablM1.txt"), 2},
    {QStringLiteral("М-II"), QStringLiteral("tablM2.txt"), 2},
    {QStringLiteral("М-III"), QStringLiteral("tablM3.txt"), 2},
}};

// The subsection files, one signal a line, and the headings that open them:
// eight of the general section, then two of the medical one.
struct Subsection
{
    QString file;
    QString heading;
};
inline constexpr int subsectionCount = 10;
inline constexpr int generalSubsectionCount = 8;
inline const std::array<Subsection, subsectionCount> subsections = {{
    {QStringLiteral("or1.txt"), QStringLiteral("Бедствие - Авария")},
    {QStringLiteral("or2.txt"), QStringLiteral("Несчастные случаи - Повреждения")},
    {QStringLiteral("or3.txt"), QStringLiteral("СНО - Навигация - Гидрография")},
    {QStringLiteral("or4.txt"), QStringLiteral("Маневрирование")},
    {QStringLiteral("or5.txt"), QStringLiteral("Разное")},
    {QStringLiteral("or6.txt"), QStringLiteral("Метеорология - Погода")},
    {QStringLiteral("or7.txt"), QStringLiteral("Связь")},
    {QStringLiteral("or8.txt"), QStringLiteral("Санитарные правила")},
    {QStringLiteral("mr1.txt"), QStringLiteral("Требование медицинской помощи")},
    {QStringLiteral("mr2.txt"), QStringLiteral("Медицинские советы")},
}};

} // namespace dataset
