// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QSize>
#include <QString>

// The 41 flags the program knows, by flag index: 0-25 the letters A-Z, 26-35
// the numeral pennants 1-9 and 0, 36 the answering pennant, 37-40 the four
// substitutes.
inline constexpr int flagCount = 41;
inline constexpr int lastLetterFlag = 25;
inline constexpr int lastNumeralFlag = 35; // pennant 0, after pennants 1 to 9

struct FlagEntry
{
    QString combo1Item;   // item of the single-letter selector
    QString selectorItem; // item of the five selectors of two- and three-flag signals
    QString name;         // spoken name, shown as a picture slot's tooltip
    QString picture;      // resource path of the SVG master
    QSize pictureSize;    // in pixels
};

const FlagEntry &flagEntry(int index);

// The flag's name as the finder and the trainer write it: the catalogue's
// name (which the main window shows as designed) without blanks around it, a
// Latin letter inside the Cyrillic word in its Cyrillic form, and ordinals
// with the short ending («1-й заменяющий»).
QString flagCaption(int index);
