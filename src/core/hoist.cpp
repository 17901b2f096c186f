// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/hoist.h"

#include "core/flagcatalogue.h"

namespace hoist {

namespace {

// Turns a code into catalogue indexes in one pass, swapping repeated flags for substitutes.
// flagIndexOf relies on the catalogue order, with pennant 0 after 9, so '1' gives 26 and '0' gives
// 35.
constexpr int firstNumeral = lastLetterFlag + 1; // pennant 1; pennant 0 follows 9
constexpr int zeroPennant = lastNumeralFlag;

bool isLetterFlag(int index)
{
    return index >= 0 && index <= lastLetterFlag;
}

} // namespace

int flagIndexOf(QChar c)
{
    if (c >= u'A' && c <= u'Z')
        return c.unicode() - u'A';
    if (c == u'0')
        return zeroPennant;
    if (c >= u'1' && c <= u'9')
        return firstNumeral + (c.unicode() - u'1');
    return -1;
}

QList<int> hoistOf(QStringView code)
{
    QList<int> flags; // what flies
    QList<int> meant; // the flag each position stands for
    bool used[substituteCount] = {};
    qsizetype runStart = 0; // first position of the current class run
    for (qsizetype i = 0; i < code.size(); ++i) {
        const int flag = flagIndexOf(code[i]);
        if (flag < 0)
            return {};
        if (i > 0 && isLetterFlag(flag) != isLetterFlag(meant.last()))
            runStart = i;
        int shown = flag;
        // Compares with what each position means, not with what flies there, so a substitute can
        // itself be repeated: "AAA" gives 0, 37, 38. The used marks are kept when the class
        // changes, while runStart moves.
        for (int k = 0; k < substituteCount && runStart + k < i; ++k) {
            if (!used[k] && meant[runStart + k] == flag) {
                used[k] = true;
                shown = firstSubstitute + k;
                break;
            }
        }
        flags.append(shown);
        meant.append(flag);
    }
    return flags;
}

} // namespace hoist
