// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/lookalikes.h"

#include "core/flagcatalogue.h"
#include "core/hoist.h"

#include <utility>

namespace training {

namespace {

constexpr int letter(char c)
{
    return c - 'A';
}

constexpr int pennant(int digit)
{
    return lastLetterFlag + (digit == 0 ? 10 : digit);
}

constexpr int answering = hoist::firstSubstitute - 1;

constexpr int substitute(int n)
{
    return hoist::firstSubstitute + n - 1;
}

constexpr std::pair<int, int> pairs[] = {
    // Swallow-tailed.
    {letter('A'), letter('B')},
    // Horizontal stripes of blue, white, red and yellow.
    {letter('C'), letter('D')},
    {letter('C'), letter('J')},
    {letter('D'), letter('J')},
    {letter('C'), letter('E')},
    {letter('E'), letter('J')},
    // Upright halves and stripes.
    {letter('H'), letter('K')},
    {letter('H'), letter('T')},
    {letter('K'), letter('G')},
    {letter('G'), letter('D')},
    {letter('K'), letter('T')},
    // Quarters and chequers.
    {letter('L'), letter('U')},
    {letter('L'), letter('N')},
    {letter('U'), letter('N')},
    // A saltire, a cross.
    {letter('M'), letter('V')},
    {letter('R'), letter('X')},
    {letter('F'), letter('V')},
    // A square within a field.
    {letter('P'), letter('S')},
    {letter('P'), letter('W')},
    {letter('S'), letter('W')},
    // Divided corner to corner in red and yellow; yellow fields.
    {letter('O'), letter('Y')},
    {letter('I'), letter('Q')},
    // Pennants: a disc, a cross, halves one above the other, upright stripes.
    {pennant(1), pennant(2)},
    {pennant(4), pennant(8)},
    {pennant(6), pennant(7)},
    {pennant(3), answering},
    {pennant(0), answering},
    {pennant(5), substitute(1)},
    {pennant(6), substitute(3)},
    {pennant(2), substitute(2)},
};

} // namespace

QList<int> lookAlikeFlags(int flag)
{
    QList<int> result;
    for (const auto &[a, b] : pairs) {
        if (a == flag)
            result.append(b);
        else if (b == flag)
            result.append(a);
    }
    return result;
}

} // namespace training
