// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include <QChar>

// The Russian keyboard layout over the Latin one: which Latin letter shares
// its key with a Cyrillic letter, so that a code typed with the wrong layout
// on is still understood.
namespace keylayout {

// The Latin letter (in capitals) on whose key a Cyrillic letter lies in the
// Russian layout; a null character for a key that holds no Latin letter.
QChar latinKeyOf(QChar cyrillic);

} // namespace keylayout
