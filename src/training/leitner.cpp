// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/leitner.h"

#include <algorithm>

namespace training {

namespace {

int intervalOf(int box)
{
    return boxIntervals[std::size_t(std::clamp(box, 1, boxCount) - 1)];
}

struct Candidate
{
    QString id;
    CardProgress progress;
    int overdue; // rounds past the card's interval; negative while it waits
};

} // namespace

int boxAfter(int box, bool right)
{
    return right ? std::min(std::clamp(box, 1, boxCount) + 1, boxCount) : 1;
}

bool isDue(const CardProgress &card, int round)
{
    return round - card.lastSeen >= intervalOf(card.box);
}

QStringList drawRound(const QStringList &deck, const ExerciseProgress &progress, int round,
                      int length, std::mt19937 &random)
{
    QList<Candidate> due;
    QList<Candidate> fresh;
    QList<Candidate> waiting;
    for (const QString &id : deck) {
        const auto found = progress.cards.constFind(id);
        if (found == progress.cards.constEnd()) {
            fresh.append({id, {}, 0});
            continue;
        }
        const int overdue = round - found->lastSeen - intervalOf(found->box);
        (overdue >= 0 ? due : waiting).append({id, *found, overdue});
    }
    // Shuffled first, so that the stable sorts leave ties in random order.
    std::shuffle(due.begin(), due.end(), random);
    std::shuffle(fresh.begin(), fresh.end(), random);
    std::shuffle(waiting.begin(), waiting.end(), random);
    std::stable_sort(due.begin(), due.end(), [](const Candidate &a, const Candidate &b) {
        if (a.overdue != b.overdue)
            return a.overdue > b.overdue;
        return a.progress.box < b.progress.box;
    });
    std::stable_sort(waiting.begin(), waiting.end(), [](const Candidate &a, const Candidate &b) {
        return a.progress.lastSeen < b.progress.lastSeen;
    });

    QStringList drawn;
    for (const QList<Candidate> *part : {&due, &fresh, &waiting}) {
        for (const Candidate &c : *part) {
            if (drawn.size() >= length)
                return drawn;
            drawn.append(c.id);
        }
    }
    return drawn;
}

int DeckCounts::total() const
{
    int sum = fresh;
    for (int count : boxes)
        sum += count;
    return sum;
}

int DeckCounts::topTwoPercent() const
{
    const int all = total();
    return all > 0 ? (boxes[boxCount - 2] + boxes[boxCount - 1]) * 100 / all : 0;
}

DeckCounts countBoxes(const QStringList &deck, const ExerciseProgress &progress)
{
    DeckCounts counts;
    for (const QString &id : deck) {
        const auto found = progress.cards.constFind(id);
        if (found == progress.cards.constEnd())
            ++counts.fresh;
        else
            ++counts.boxes[std::size_t(std::clamp(found->box, 1, boxCount) - 1)];
    }
    return counts;
}

} // namespace training
