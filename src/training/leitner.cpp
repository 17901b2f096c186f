// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/leitner.h"

#include <algorithm>

namespace training {

namespace {

// Works out how cards move between boxes, how streaks grow, which mix-ups are kept, and what a
// round or a deck count holds. No state lives here: progress and the day or moment come in as
// arguments. cardAfter() and streakAfter() return new values for the caller to store, while
// noteConfusion() edits the progress in place. drawRound() and countBoxes() then read the stored
// cards by id, take a missing id as never answered, and share isDue() for the rest.
struct Candidate
{
    QString id;
    int box;
    qint64 overdue; // days past the due date; negative while it waits
    QDateTime seen;
};

// The calendar day of `moment` in the time zone of `now`.
QDate dayLike(const QDateTime &moment, const QDateTime &now)
{
    // Stored moments are in UTC, so they are converted before the day is taken: at UTC+3, an
    // answer at 01:00 is stored as 22:00 of the previous day. An invalid moment gives a null date,
    // which equals no real day.
    return moment.isValid() ? moment.toTimeSpec(now.timeSpec()).date() : QDate();
}

} // namespace

Clock systemClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

int daysOfBox(int box)
{
    // Boxes count from 1 and the array from 0, so box 3 reads index 2, 7 days. The clamp keeps the
    // index inside the array for a box such as 0 or 9.
    return boxDays[std::size_t(std::clamp(box, 1, boxCount) - 1)];
}

// A right answer ahead of the due date, on a later day than the last one, matches no branch below:
// only `seen` changes.
CardProgress cardAfter(const CardProgress *before, bool right, const QDateTime &now)
{
    const QDate today = now.date();
    CardProgress after = before ? *before : CardProgress{};
    after.box = std::clamp(after.box, 1, boxCount);
    after.seen = now.toUTC();
    if (!right) {
        after.box = 1;
        after.due = today;
    } else if (!before) {
        // A first right answer does not climb: the card stays in box 1 and is due tomorrow.
        after.due = today.addDays(daysOfBox(1));
    } else if (dayLike(before->seen, now) == today) {
        // Answered today already: right answers then moved it as far as today
        // goes; a card missed today waits one day in box 1.
        after.due = std::max(after.due, today.addDays(daysOfBox(after.box)));
    } else if (!before->due.isValid() || before->due <= today) {
        // A due card in box 2 goes to box 3 and returns in 7 days; one in box 5 stays there and
        // waits another 30.
        after.box = std::min(after.box + 1, boxCount);
        after.due = today.addDays(daysOfBox(after.box));
    }
    return after;
}

bool isDue(const CardProgress &card, QDate today)
{
    // A card without a valid date counts as due, so it is asked rather than left waiting for ever.
    return !card.due.isValid() || card.due <= today;
}

Streak streakAfter(const Streak &streak, QDate today)
{
    if (streak.last == today)
        return streak;
    // Only a review on the very next day extends the run; a gap, a first review or a last day
    // later than today starts again at 1.
    if (streak.last.isValid() && streak.last.addDays(1) == today)
        return {today, streak.days + 1};
    return {today, 1};
}

int streakOn(const Streak &streak, QDate today)
{
    if (!streak.last.isValid())
        return 0;
    // Yesterday's streak still stands, since today's review may yet extend it. Four days ending on
    // Monday read 4 on Monday and Tuesday, and 0 on Wednesday.
    return streak.last == today || streak.last.addDays(1) == today ? streak.days : 0;
}

void noteConfusion(ExerciseProgress &progress, const QString &asked, const QString &chosen,
                   QDate today)
{
    for (Confusion &c : progress.confusions) {
        if (c.asked == asked && c.chosen == chosen) {
            c.count = std::min(c.count + 1, confusionCountLimit);
            c.last = today;
            return;
        }
    }
    // Room is made only for a new pair, before it is appended, so the newcomer with its count of 1
    // is never the one removed.
    if (progress.confusions.size() >= confusionLimit) {
        const auto weakest =
            std::min_element(progress.confusions.begin(), progress.confusions.end(),
                             [](const Confusion &a, const Confusion &b) {
                                 return a.count != b.count ? a.count < b.count : a.last < b.last;
                             });
        progress.confusions.erase(weakest);
    }
    progress.confusions.append({asked, chosen, 1, today});
}

QStringList confusedWith(const ExerciseProgress &progress, const QString &asked)
{
    // The pointers refer into the progress list, which must not change while they are in use.
    QList<const Confusion *> found;
    for (const Confusion &c : progress.confusions)
        if (c.asked == asked)
            found.append(&c);
    std::stable_sort(found.begin(), found.end(), [](const Confusion *a, const Confusion *b) {
        return a->count != b->count ? a->count > b->count : a->last > b->last;
    });
    QStringList ids;
    for (const Confusion *c : found)
        ids.append(c->chosen);
    return ids;
}

QStringList drawRound(const QStringList &deck, const ExerciseProgress &progress, QDate today,
                      int length, std::mt19937 &random)
{
    QList<Candidate> due;
    QList<Candidate> fresh;
    QList<Candidate> waiting;
    for (const QString &id : deck) {
        const auto found = progress.cards.constFind(id);
        if (found == progress.cards.constEnd()) {
            fresh.append({id, 1, 0, {}});
            continue;
        }
        // Due three days ago gives 3, due tomorrow gives -1, and no date gives 0.
        const qint64 overdue = found->due.isValid() ? found->due.daysTo(today) : 0;
        (isDue(*found, today) ? due : waiting).append({id, found->box, overdue, found->seen});
    }
    // Shuffled first, so that the stable sorts leave ties in random order.
    std::shuffle(due.begin(), due.end(), random);
    std::shuffle(fresh.begin(), fresh.end(), random);
    std::shuffle(waiting.begin(), waiting.end(), random);
    std::stable_sort(due.begin(), due.end(), [](const Candidate &a, const Candidate &b) {
        if (a.overdue != b.overdue)
            return a.overdue > b.overdue;
        return a.box < b.box;
    });
    std::stable_sort(waiting.begin(), waiting.end(),
                     [](const Candidate &a, const Candidate &b) { return a.seen < b.seen; });

    QStringList drawn;
    // Each group only fills what the one before left: with length 10, 7 due and 5 fresh cards give
    // 7 due, 3 fresh and none waiting. A length of zero or less draws nothing.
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
    // `dueToday` is left out because those cards are already counted in their boxes.
    int sum = fresh;
    for (int count : boxes)
        sum += count;
    return sum;
}

int DeckCounts::masteryPercent() const
{
    const int all = total();
    int mastered = 0;
    for (int box = masteredFromBox; box <= boxCount; ++box)
        mastered += boxes[std::size_t(box - 1)];
    // The division rounds down, so 2 of 3 gives 66; an empty deck gives 0.
    return all > 0 ? mastered * 100 / all : 0;
}

DeckCounts countBoxes(const QStringList &deck, const ExerciseProgress &progress, QDate today)
{
    DeckCounts counts;
    for (const QString &id : deck) {
        const auto found = progress.cards.constFind(id);
        if (found == progress.cards.constEnd()) {
            ++counts.fresh;
            continue;
        }
        // Each deck entry lands either in `fresh` or in one box, which keeps total() equal to the
        // deck's size.
        ++counts.boxes[std::size_t(std::clamp(found->box, 1, boxCount) - 1)];
        if (isDue(*found, today))
            ++counts.dueToday;
    }
    return counts;
}

} // namespace training
