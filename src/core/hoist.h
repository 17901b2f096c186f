// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QList>
#include <QStringView>

// A hoist: the flags of a signal from the top down, as they fly. A flag that
// repeats one of its own class (letters, or numeral pennants) flies as a
// substitute instead: the first substitute repeats the uppermost flag of the
// class run just above it, the second the second, the third the third, and no
// substitute flies twice in one group.

namespace hoist {

// Catalogue indexes of the three substitutes of the international Code.
inline constexpr int firstSubstitute = 37;
inline constexpr int substituteCount = 3;

// The catalogue index of a letter A-Z or digit 0-9 (capital letters only); -1
// for any other character.
int flagIndexOf(QChar c);

// The hoist of a code of capital letters and digits. Empty when the code is
// empty or holds any other character. A repeat that no free substitute can
// stand for flies as the flag itself.
QList<int> hoistOf(QStringView code);

} // namespace hoist
