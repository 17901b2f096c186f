// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/keylayout.h"

namespace keylayout {

QChar latinKeyOf(QChar cyrillic)
{
    // The letters of the Russian layout in the order of the Latin letters
    // that share their keys, A to Z.
    static constexpr char16_t keys[] = u"фисвуапршолдьтщзйкыегмцчня";
    const char16_t lower = cyrillic.toLower().unicode();
    for (int i = 0; i < 26; ++i) {
        if (keys[i] == lower)
            return QChar(u'A' + i);
    }
    return {};
}

} // namespace keylayout
