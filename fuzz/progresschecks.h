// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What must hold for any bytes read as the trainer's progress file: the
// reader either refuses them or gives progress within the file's bounds,
// which the writer writes back as a file the reader takes again, to the same
// progress and the same bytes. Shared by the fuzz target and by the test that
// replays its seed corpus.

#include "training/progressstore.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

namespace progresschecks {

// The day conversions of the earlier format are made on.
inline QDateTime conversionMoment()
{
    return QDateTime(QDate(2027, 3, 1), QTime(9, 30), Qt::UTC);
}

inline QString checkBounds(const training::Progress &p)
{
    using namespace training;
    if (p.roundLength != shortRound && p.roundLength != longRound)
        return QStringLiteral("round length %1").arg(p.roundLength);
    if (p.exercises.size() > progressExerciseLimit)
        return QStringLiteral("%1 exercises").arg(p.exercises.size());
    qsizetype cards = 0;
    for (auto e = p.exercises.begin(); e != p.exercises.end(); ++e) {
        cards += e->cards.size();
        if (e->confusions.size() > confusionLimit)
            return QStringLiteral("%1 confusions").arg(e->confusions.size());
        for (const CardProgress &c : e->cards)
            if (c.box < 1 || c.box > boxCount || !c.due.isValid() || !c.seen.isValid())
                return QStringLiteral("card out of bounds in %1").arg(e.key());
        for (const Confusion &c : e->confusions)
            if (c.count < 1 || c.count > confusionCountLimit)
                return QStringLiteral("confusion counted %1").arg(c.count);
        if (e->streak.days < 0 || e->streak.days > streakLimit)
            return QStringLiteral("streak of %1 days").arg(e->streak.days);
    }
    if (cards > progressCardLimit)
        return QStringLiteral("%1 cards").arg(cards);
    return {};
}

// Empty when both hold the same, otherwise the first difference.
inline QString sameProgress(const training::Progress &a, const training::Progress &b)
{
    using namespace training;
    if (a.roundLength != b.roundLength || a.lastExercise != b.lastExercise ||
        a.streak.last != b.streak.last || a.streak.days != b.streak.days || a.resetAt != b.resetAt)
        return QStringLiteral("the settings or the streak differ");
    if (a.exercises.keys() != b.exercises.keys())
        return QStringLiteral("the exercises differ");
    for (auto e = a.exercises.begin(); e != a.exercises.end(); ++e) {
        const ExerciseProgress &o = b.exercises[e.key()];
        if (e->cards.size() != o.cards.size() || e->confusions.size() != o.confusions.size() ||
            e->streak.last != o.streak.last || e->streak.days != o.streak.days ||
            e->resetAt != o.resetAt)
            return QStringLiteral("exercise %1 differs").arg(e.key());
        for (auto c = e->cards.begin(); c != e->cards.end(); ++c) {
            const auto other = o.cards.constFind(c.key());
            if (other == o.cards.constEnd() || other->box != c->box || other->due != c->due ||
                other->seen != c->seen)
                return QStringLiteral("card %1 of %2 differs").arg(c.key(), e.key());
        }
        for (qsizetype i = 0; i < e->confusions.size(); ++i) {
            const Confusion &x = e->confusions[i];
            const Confusion &y = o.confusions[i];
            if (x.asked != y.asked || x.chosen != y.chosen || x.count != y.count ||
                x.last != y.last)
                return QStringLiteral("confusion %1 of %2 differs").arg(i).arg(e.key());
        }
    }
    return {};
}

// Empty when the input holds to the rules, otherwise what broke.
inline QString checkProgress(QByteArrayView input)
{
    using namespace training;
    const QByteArray bytes = input.toByteArray();
    Progress first;
    if (!progressFromJson(bytes, first, conversionMoment()))
        return {};
    if (const QString broken = checkBounds(first); !broken.isEmpty())
        return QStringLiteral("read: ") + broken;
    const QByteArray written = progressToJson(first);
    Progress second;
    if (!progressFromJson(written, second, conversionMoment()))
        return QStringLiteral("the reader refuses what the writer wrote: ") +
               QString::fromUtf8(written.left(200));
    return sameProgress(first, second);
}

} // namespace progresschecks
