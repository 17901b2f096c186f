// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/answers.h"

#include <QSet>

#include <algorithm>

namespace training {

namespace {

// Group indexes from `group` outwards: itself, next, previous, then further.
QList<int> groupsOutwards(int group, int groupCount)
{
    QList<int> order{group};
    for (int d = 1; d < groupCount; ++d) {
        if (group + d < groupCount)
            order.append(group + d);
        if (group - d >= 0)
            order.append(group - d);
    }
    return order;
}

} // namespace

QList<int> answerChoices(const Exercise &exercise, int deckPosition, std::mt19937 &random)
{
    const Pool &pool = *exercise.pool;
    const int right = exercise.deck.at(deckPosition);
    const Card &rightCard = pool.cards.at(right);
    QList<int> choices{right};
    QSet<QString> shown{shownText(rightCard, exercise.answer)};

    QList<QList<int>> members(qMax(1, int(pool.groups.size())));
    for (int i = 0; i < pool.cards.size(); ++i)
        members[qBound(0, pool.cards[i].group, int(members.size()) - 1)].append(i);

    for (int group : groupsOutwards(rightCard.group, int(members.size()))) {
        QList<int> candidates = members[group];
        std::shuffle(candidates.begin(), candidates.end(), random);
        for (int candidate : std::as_const(candidates)) {
            if (choices.size() == answersPerQuestion)
                break;
            const QString text = shownText(pool.cards[candidate], exercise.answer);
            if (text.isEmpty() || shown.contains(text))
                continue;
            shown.insert(text);
            choices.append(candidate);
        }
        if (choices.size() == answersPerQuestion)
            break;
    }
    std::shuffle(choices.begin(), choices.end(), random);
    return choices;
}

} // namespace training
