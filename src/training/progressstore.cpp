// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/progressstore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMetaObject>
#include <QObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace training {

namespace {

// Keeps training progress in memory and in one JSON file that several running copies of the
// program may share. Reading is strict and all or nothing: one bad field refuses the document.
// Writing therefore clamps or leaves out what the reader would refuse. A save takes the lock file,
// merges in the file if its stamp is not the one last seen, then replaces it in one step.
// ProgressSaver runs these saves on its own thread, under one mutex and condition variable, and
// posts the outcome back through Qt's event loop.
const QString fileName = QStringLiteral("progress.json");
// How long a save waits for the other copy to finish its own.
constexpr int lockWaitMs = 300;
// The writer hands the file pieces of about this size.
constexpr qsizetype writePiece = 64 * 1024;
// Years a date in the file may have: what four digits hold.
constexpr int firstYear = 1;
constexpr int lastYear = 9999;
// The earlier format's round intervals of boxes 1-5, for its conversion.
constexpr std::array<int, boxCount> formerRoundIntervals{1, 2, 4, 8, 16};
// Keeps the round sums in the conversion far from overflow, and is small enough for a double to
// hold exactly.
constexpr qint64 formerRoundLimit = qint64(1) << 30;

QDateTime laterOf(const QDateTime &a, const QDateTime &b)
{
    // An invalid moment means "none", so it loses to any valid one. Two invalid moments give an
    // invalid result.
    if (!a.isValid())
        return b;
    if (!b.isValid())
        return a;
    return a < b ? b : a;
}

// ---- Reading ----

// An integer in [low, high], or false; the range is checked on the double,
// before any conversion.
bool readInt(const QJsonValue &value, qint64 low, qint64 high, qint64 &out)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // Written as a negated "inside the range" so that a NaN, which fails every comparison, is
    // refused too. The floor test refuses fractions such as 3.5. Converting a double that does not
    // fit the integer type would be undefined, hence the test before the cast.
    if (!(d >= double(low) && d <= double(high)) || d != std::floor(d))
        return false;
    out = qint64(d);
    return true;
}

bool readInt(const QJsonValue &value, int low, int high, int &out)
{
    qint64 wide = 0;
    if (!readInt(value, qint64(low), qint64(high), wide))
        return false;
    out = int(wide);
    return true;
}

// The caller must have checked that the text is long enough. Only ASCII digits count, not those of
// other scripts. At most four digits are asked for here, so `out` cannot overflow: "2024" goes 2,
// 20, 202, 2024.
bool digits(QStringView text, qsizetype from, qsizetype count, int &out)
{
    out = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        out = out * 10 + (c - u'0');
    }
    return true;
}

// Exactly YYYY-MM-DD.
bool parseDate(QStringView text, QDate &out)
{
    int y = 0, m = 0, d = 0;
    // The size test must stay first: the later tests index fixed positions and rely on the short
    // circuit to be within the text.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-' || !digits(text, 0, 4, y) ||
        !digits(text, 5, 2, m) || !digits(text, 8, 2, d) || y < firstYear)
        return false;
    out = QDate(y, m, d);
    // QDate knows the month lengths, so 2023-02-29 passes the digit tests and is refused here.
    return out.isValid();
}

// Exactly YYYY-MM-DDTHH:MM:SSZ.
bool parseMoment(QStringView text, QDateTime &out)
{
    QDate date;
    int h = 0, mi = 0, s = 0;
    // As in parseDate, the length goes first to guard the indexing. Hour 24 and a leap second
    // written as 60 are refused.
    if (text.size() != 20 || text[10] != u'T' || text[13] != u':' || text[16] != u':' ||
        text[19] != u'Z' || !parseDate(text.first(10), date) || !digits(text, 11, 2, h) ||
        !digits(text, 14, 2, mi) || !digits(text, 17, 2, s) || h > 23 || mi > 59 || s > 59)
        return false;
    out = QDateTime(date, QTime(h, mi, s), Qt::UTC);
    return out.isValid();
}

bool readDate(const QJsonValue &value, QDate &out)
{
    // The view points into a temporary string, which lives until the end of this full expression.
    // Do not keep the view beyond it.
    return value.isString() && parseDate(value.toString(), out);
}

bool readMoment(const QJsonValue &value, QDateTime &out)
{
    return value.isString() && parseMoment(value.toString(), out);
}

// Length is counted in UTF-16 units, as fitsKey counts it for the writer. On failure `out` may
// already hold the refused text, so callers must give up on the whole record.
bool readKey(const QJsonValue &value, QString &out)
{
    if (!value.isString())
        return false;
    out = value.toString();
    return !out.isEmpty() && out.size() <= progressKeyLimit;
}

// An optional moment: absent is no moment.
bool readOptionalMoment(const QJsonObject &object, QLatin1String name, QDateTime &out)
{
    const QJsonValue value = object.value(name);
    // When there is no moment, `out` is left as it was, so callers pass a fresh object whose
    // moment is still invalid.
    return value.isUndefined() || value.isNull() || readMoment(value, out);
}

// [date, days], or absent or null for no streak.
bool readStreak(const QJsonValue &value, Streak &out)
{
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isArray())
        return false;
    // A streak that is present must have at least one day; "no streak" is written as null, not as
    // zero days.
    const QJsonArray pair = value.toArray();
    return pair.size() == 2 && readDate(pair[0], out.last) &&
           readInt(pair[1], 1, streakLimit, out.days);
}

bool readConfusions(const QJsonValue &value, QList<Confusion> &out)
{
    if (value.isUndefined())
        return true;
    // Unlike a streak, null is not accepted here: the list is either absent or an array. A list
    // over the limit is refused rather than cut.
    if (!value.isArray() || value.toArray().size() > confusionLimit)
        return false;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isArray())
            return false;
        const QJsonArray fields = item.toArray();
        Confusion c;
        if (fields.size() != 4 || !readKey(fields[0], c.asked) || !readKey(fields[1], c.chosen) ||
            !readInt(fields[2], 1, confusionCountLimit, c.count) || !readDate(fields[3], c.last))
            return false;
        out.append(c);
    }
    return true;
}

// A string of '1' and '0' within the bound, or absent.
bool readRecent(const QJsonValue &value, QString &out)
{
    if (value.isUndefined())
        return true;
    if (!value.isString() || value.toString().size() > recentAnswersLimit)
        return false;
    out = value.toString();
    return std::all_of(out.cbegin(), out.cend(), [](QChar c) { return c == u'0' || c == u'1'; });
}

// The order is box, due date, moment last seen, and must match what writeExercise puts out.
bool readCard(const QJsonValue &value, CardProgress &card)
{
    if (!value.isArray())
        return false;
    const QJsonArray fields = value.toArray();
    return fields.size() == 3 && readInt(fields[0], 1, boxCount, card.box) &&
           readDate(fields[1], card.due) && readMoment(fields[2], card.seen);
}

bool readExercise(const QJsonValue &value, ExerciseProgress &out, int &cardBudget)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    const QJsonValue cards = object.value(QLatin1String("cards"));
    // The cards object is required even when empty, whereas the fields read at the end of this
    // function may be absent.
    if (!cards.isObject())
        return false;
    const QJsonObject cardObject = cards.toObject();
    // The budget is shared by all exercises of one document, so it bounds the total number of
    // cards, not the number in each exercise. It is checked before anything is reserved or read,
    // and the check also makes the cast to int below lossless.
    if (cardObject.size() > cardBudget)
        return false;
    cardBudget -= int(cardObject.size());
    out.cards.reserve(cardObject.size());
    for (auto it = cardObject.begin(); it != cardObject.end(); ++it) {
        CardProgress card;
        if (it.key().isEmpty() || it.key().size() > progressKeyLimit || !readCard(it.value(), card))
            return false;
        out.cards.insert(it.key(), card);
    }
    return readStreak(object.value(QLatin1String("streak")), out.streak) &&
           readConfusions(object.value(QLatin1String("confusions")), out.confusions) &&
           readOptionalMoment(object, QLatin1String("resetAt"), out.resetAt) &&
           readRecent(object.value(QLatin1String("recent")), out.recent);
}

// The earlier format: {"rounds": n, "cards": {id: [box, round last asked]}}.
// Each card keeps its box; what it still had to wait, in rounds, becomes as
// many days (at most its box's days), so nothing learnt is lost.
bool readFormerExercise(const QJsonValue &value, ExerciseProgress &out, int &cardBudget,
                        const QDateTime &now)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    qint64 rounds = 0;
    if (!readInt(object.value(QLatin1String("rounds")), 0, formerRoundLimit, rounds))
        return false;
    const QJsonValue cards = object.value(QLatin1String("cards"));
    if (!cards.isObject())
        return false;
    const QJsonObject cardObject = cards.toObject();
    if (cardObject.size() > cardBudget)
        return false;
    cardBudget -= int(cardObject.size());
    // Answered before today, so that today's answers move the cards as usual.
    const QDateTime before = now.addDays(-1).toUTC();
    for (auto it = cardObject.begin(); it != cardObject.end(); ++it) {
        if (!it.value().isArray() || it.key().isEmpty() || it.key().size() > progressKeyLimit)
            return false;
        const QJsonArray pair = it.value().toArray();
        CardProgress card;
        qint64 lastSeen = 0;
        if (pair.size() != 2 || !readInt(pair[0], 1, boxCount, card.box) ||
            !readInt(pair[1], 0, rounds, lastSeen))
            return false;
        // The rounds left, counted from the next round. With 12 rounds played, a box 3 card
        // (interval 4) last asked in round 10 gives 10 + 4 - 13 = 1, so it is due tomorrow. A box
        // 1 card last asked in round 5 gives 5 + 1 - 13 = -7, which the clamp turns into 0: due
        // today.
        const qint64 wait =
            lastSeen + formerRoundIntervals[std::size_t(card.box - 1)] - (rounds + 1);
        card.due = now.date().addDays(std::clamp<qint64>(wait, 0, daysOfBox(card.box)));
        card.seen = before;
        out.cards.insert(it.key(), card);
    }
    return true;
}

// ---- Writing ----

// Collects the document and hands it to the device in pieces; remembers the
// first failure and writes nothing after it. Each put makes room for the
// most it can add, then writes through a plain pointer.
class Sink
{
public:
    // The buffer holds a full piece plus slack, so a record that starts just below the piece size
    // still fits without a flush in the middle.
    explicit Sink(QIODevice &out) : out(out), buffer(writePiece + slack, Qt::Uninitialized) {}

    void put(char c)
    {
        room(1);
        buffer.data()[used++] = c;
    }
    void put(const char *text)
    {
        const auto length = qsizetype(std::strlen(text));
        room(length);
        std::memcpy(buffer.data() + used, text, std::size_t(length));
        used += length;
    }
    void number(qint64 value)
    {
        // The longest qint64 has 20 characters with its sign, so to_chars cannot run out of space.
        // The write pointer is taken only after room(), which may reset `used` or move the buffer.
        room(24);
        char *at = buffer.data() + used;
        used += std::to_chars(at, at + 24, value).ptr - at;
    }
    void string(const QString &text);
    void date(QDate date);
    void moment(const QDateTime &moment);

    // Passes on a full piece; false once a write has failed.
    bool piece()
    {
        // Called between records, so most writes reach the device here in large pieces. The
        // returned state lets the writing loops stop early after a failure.
        if (ok && used >= writePiece)
            flush();
        return ok;
    }
    bool flush()
    {
        // A short write counts as a failure. `used` is reset even then, so later puts go on
        // harmlessly into the same memory instead of growing it, and `ok` stays false to the end.
        if (ok && used > 0)
            ok = out.write(buffer.constData(), used) == used;
        used = 0;
        return ok;
    }

private:
    // More than any one put adds: a key of progressKeyLimit characters at six
    // bytes each, or a card's line.
    static constexpr qsizetype slack = 8 * 1024;

    void room(qsizetype bytes)
    {
        // After the flush the buffer is empty, so only a single put larger than the whole buffer
        // makes it grow, and no unwritten bytes depend on the resize.
        if (used + bytes > buffer.size()) {
            flush();
            if (bytes > buffer.size())
                buffer.resize(bytes);
        }
    }
    void twoDigits(char *&at, int value)
    {
        *at++ = char('0' + value / 10);
        *at++ = char('0' + value % 10);
    }
    // Takes years 1 to 9999, split into two pairs of digits: 2024 becomes 20 and 24, year 5
    // becomes 00 and 05. Callers clamp the year first.
    void civil(char *&at, int y, int m, int d)
    {
        twoDigits(at, y / 100);
        twoDigits(at, y % 100);
        *at++ = '-';
        twoDigits(at, m);
        *at++ = '-';
        twoDigits(at, d);
    }

    QIODevice &out;
    QByteArray buffer;
    qsizetype used = 0;
    bool ok = true;
};

// The proleptic Gregorian date of a day counted from 1970-01-01.
void civilFromDays(qint64 days, int &y, int &m, int &d)
{
    // Moves day 0 to 0000-03-01, so that a leap day is the last day of its year and the month
    // lengths follow one formula. For 1970-01-01 this gives 719468, era 4, day 135080 of the era,
    // year 369 of the era, day 306 of the year, and so January 1 of 369 + 1600 + 1 = 1970.
    days += 719468;
    // An era is 400 years, or 146097 days. The subtraction makes the division round down for
    // negative days too: day -1 falls in era -1, so dayOfEra stays between 0 and 146096.
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. On the era's last day this is (146096 - 100
    // + 4 - 1) / 365 = 399; without the last term it would come to exactly 400, a year too many.
    const qint64 yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months are counted from March as 0, so 10 and 11 are January and February, which belong to
    // the following civil year. That is why the year gets one more when m is at most 2.
    const qint64 mp = (5 * dayOfYear + 2) / 153;
    d = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yearOfEra + era * 400 + (m <= 2 ? 1 : 0));
}

// The Julian day of 1970-01-01.
constexpr qint64 unixEpochJulianDay = 2440588;

// Printable ASCII as it is; everything else as \uXXXX escapes of its UTF-16
// units, so that any id, even one with a lone surrogate, reads back the same.
void Sink::string(const QString &text)
{
    static constexpr char hex[] = "0123456789abcdef";
    // Room for the worst case, six bytes for each unit and two quotes, is made once so that the
    // loop can write unchecked. A character outside the basic plane is two units and takes twelve
    // bytes.
    room(text.size() * 6 + 2);
    char *at = buffer.data() + used;
    *at++ = '"';
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            *at++ = '\\';
            *at++ = char(u);
        } else if (u >= 0x20 && u < 0x7f) {
            *at++ = char(u);
        } else {
            *at++ = '\\';
            *at++ = 'u';
            *at++ = hex[(u >> 12) & 15];
            *at++ = hex[(u >> 8) & 15];
            *at++ = hex[(u >> 4) & 15];
            *at++ = hex[u & 15];
        }
    }
    *at++ = '"';
    used = at - buffer.data();
}

// Dates outside what the reader takes are written as its bounds.
void Sink::date(QDate date)
{
    // An invalid date also comes out as 0001-01-01. Clamping matters because a single date the
    // reader refuses would make the whole file unreadable.
    int y = firstYear, m = 1, d = 1;
    if (date.isValid()) {
        civilFromDays(date.toJulianDay() - unixEpochJulianDay, y, m, d);
        if (y < firstYear) {
            y = firstYear;
            m = d = 1;
        } else if (y > lastYear) {
            y = lastYear;
            m = 12;
            d = 31;
        }
    }
    // Ten characters of date and two quotes.
    room(12);
    char *at = buffer.data() + used;
    *at++ = '"';
    civil(at, y, m, d);
    *at++ = '"';
    used = at - buffer.data();
}

void Sink::moment(const QDateTime &moment)
{
    // 0001-01-01T00:00:00Z and 9999-12-31T23:59:59Z in seconds from 1970.
    constexpr qint64 first = -62135596800;
    constexpr qint64 last = 253402300799;
    // Milliseconds are dropped, so a moment read back can be slightly earlier than the one in
    // memory, and two moments of one second become equal.
    const qint64 seconds =
        moment.isValid() ? std::clamp(moment.toSecsSinceEpoch(), first, last) : first;
    // Rounds down for moments before 1970. One second before the epoch gives (-1 - 86399) / 86400
    // = -1 day and 86399 seconds within it, that is 1969-12-31T23:59:59Z.
    const qint64 days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const qint64 inDay = seconds - days * 86400;
    int y = 0, m = 0, d = 0;
    civilFromDays(days, y, m, d);
    room(24);
    char *at = buffer.data() + used;
    *at++ = '"';
    civil(at, y, m, d);
    *at++ = 'T';
    twoDigits(at, int(inDay / 3600));
    *at++ = ':';
    twoDigits(at, int(inDay / 60 % 60));
    *at++ = ':';
    twoDigits(at, int(inDay % 60));
    *at++ = 'Z';
    *at++ = '"';
    used = at - buffer.data();
}

// The rule readKey applies to stored keys. The writer uses it to leave out a single unfit entry,
// which would otherwise make the reader refuse the whole document.
bool fitsKey(const QString &key)
{
    return !key.isEmpty() && key.size() <= progressKeyLimit;
}

void writeStreak(Sink &sink, const Streak &streak)
{
    // The reader demands a valid date and at least one day, so anything less is written as null,
    // which it takes as no streak.
    if (!streak.last.isValid() || streak.days < 1) {
        sink.put("null");
        return;
    }
    sink.put('[');
    sink.date(streak.last);
    sink.put(',');
    sink.number(std::min(streak.days, streakLimit));
    sink.put(']');
}

void writeExercise(Sink &sink, const ExerciseProgress &exercise, int &cardBudget)
{
    sink.put("{\"cards\":{");
    bool first = true;
    // The budget runs across all exercises of the document, as in the reader. Once it is spent,
    // the remaining cards are left out. An unfit key is skipped before it costs any budget.
    for (auto c = exercise.cards.begin(); c != exercise.cards.end() && cardBudget > 0; ++c) {
        if (!fitsKey(c.key()))
            continue;
        --cardBudget;
        // A flag rather than a position decides on the comma, since the first entries may have
        // been skipped.
        if (!first)
            sink.put(',');
        first = false;
        sink.string(c.key());
        sink.put(":[");
        sink.number(std::clamp(c->box, 1, boxCount));
        sink.put(',');
        sink.date(c->due);
        sink.put(',');
        sink.moment(c->seen);
        sink.put(']');
        // Leaves the JSON unfinished, which is harmless: the failure is remembered in the sink, so
        // writeProgress returns false and save discards the file.
        if (!sink.piece())
            return;
    }
    sink.put("},\"streak\":");
    writeStreak(sink, exercise.streak);
    sink.put(",\"confusions\":[");
    int written = 0;
    for (const Confusion &c : exercise.confusions) {
        // Skipped pairs do not count towards the limit, so later fitting ones can still take their
        // place. mergeProgress sorts the strongest pairs first, so after a merge the limit cuts
        // the weakest.
        if (written >= confusionLimit || !fitsKey(c.asked) || !fitsKey(c.chosen))
            continue;
        if (written++ > 0)
            sink.put(',');
        sink.put('[');
        sink.string(c.asked);
        sink.put(',');
        sink.string(c.chosen);
        sink.put(',');
        sink.number(std::clamp(c.count, 1, confusionCountLimit));
        sink.put(',');
        sink.date(c.last);
        sink.put(']');
    }
    sink.put(']');
    if (exercise.resetAt.isValid()) {
        sink.put(",\"resetAt\":");
        sink.moment(exercise.resetAt);
    }
    if (!exercise.recent.isEmpty()) {
        sink.put(",\"recent\":");
        // Takes the tail of the text when it is longer than the reader allows.
        sink.string(exercise.recent.right(recentAnswersLimit));
    }
    sink.put('}');
}

// ---- Files ----

ProgressStore::Stamp stampOf(const struct stat &info)
{
    // Size, modification time in nanoseconds and inode together tell whether the file is still the
    // one last read or written. Saving replaces the file instead of rewriting it, so the inode can
    // reveal a change that the size and time miss.
    return {qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
            quint64(info.st_ino)};
}

void mergeStreak(Streak &ours, const Streak &theirs)
{
    // The later day wins, and on the same day the longer run. Days are not added up, because both
    // copies may have counted the same ones.
    if (theirs.last > ours.last || (theirs.last == ours.last && theirs.days > ours.days))
        ours = theirs;
}

// Gives an invalid moment when there are no cards.
QDateTime latestAnswer(const ExerciseProgress &exercise)
{
    QDateTime latest;
    for (const CardProgress &card : exercise.cards)
        if (!latest.isValid() || card.seen > latest)
            latest = card.seen;
    return latest;
}

void dropBefore(ExerciseProgress &exercise, const QDateTime &cutoff)
{
    // An invalid cutoff means there was no reset, so nothing is dropped.
    if (!cutoff.isValid())
        return;
    // A reset wins over the answers of its own second.
    exercise.cards.removeIf([&](const auto &card) { return card.value().seen <= cutoff; });
    exercise.confusions.removeIf([&](const Confusion &c) { return c.last < cutoff.date(); });
    if (exercise.streak.last < cutoff.date())
        exercise.streak = {};
    // The recent answers carry no dates and cannot be filtered one by one, so they stay as long as
    // any card does.
    if (exercise.cards.isEmpty())
        exercise.recent.clear();
}

} // namespace

void recordAnswer(Progress &progress, const QString &exerciseKey, const QString &cardId, bool right,
                  const QString &chosenId, const QDateTime &now)
{
    // Creates the exercise on its first answer.
    ExerciseProgress &exercise = progress.exercises[exerciseKey];
    const auto found = exercise.cards.constFind(cardId);
    // A card not answered before is passed as a null pointer. The result is computed before the
    // insert below, while the pointer into the card table is still good.
    const CardProgress after =
        cardAfter(found == exercise.cards.constEnd() ? nullptr : &*found, right, now);
    exercise.cards.insert(cardId, after);
    exercise.streak = streakAfter(exercise.streak, now.date());
    progress.streak = streakAfter(progress.streak, now.date());
    // A pair is noted only when a different card was chosen by mistake. A wrong answer with no
    // choice, an empty chosenId, leaves no pair.
    if (!right && !chosenId.isEmpty() && chosenId != cardId)
        noteConfusion(exercise, cardId, chosenId, now.date());
}

void resetExercise(Progress &progress, const QString &exerciseKey, const QDateTime &now)
{
    // An empty exercise with a reset moment replaces the old one instead of the entry being
    // removed. Without that moment the next merge would bring the old cards back from the file or
    // from another copy.
    ExerciseProgress fresh;
    fresh.resetAt = now.toUTC();
    progress.exercises.insert(exerciseKey, fresh);
}

void resetAll(Progress &progress, const QDateTime &now)
{
    // The single moment for the whole progress now stands in for each exercise's own. The round
    // length and the last exercise are kept.
    progress.exercises.clear();
    progress.streak = {};
    progress.resetAt = now.toUTC();
}

Progress mergeProgress(const Progress &ours, const Progress &theirs)
{
    // Starts from our copy, so the round length and the last exercise are ours whatever the other
    // copy holds. Merging the same data again changes nothing, which ProgressSaver::write relies
    // on.
    Progress merged = ours;
    merged.resetAt = laterOf(ours.resetAt, theirs.resetAt);
    // Streaks and confused pairs carry days only: theirs count when from a
    // day after the reset; ours are dropped when from a day before it.
    auto afterReset = [](QDate day, const QDateTime &reset) {
        // On the day of the reset itself a bare date cannot show which side of it an answer fell.
        // With a reset on 10 May, their streak of 10 May is passed over and one of 11 May is
        // taken.
        return !reset.isValid() || day > reset.date();
    };
    if (afterReset(theirs.streak.last, merged.resetAt))
        mergeStreak(merged.streak, theirs.streak);
    if (merged.streak.last.isValid() && merged.resetAt.isValid() &&
        merged.streak.last < merged.resetAt.date())
        merged.streak = {};
    for (auto e = theirs.exercises.begin(); e != theirs.exercises.end(); ++e) {
        // Creates the exercise if only the other copy has it. The recent answers must be chosen
        // before the cards are merged, since taking over their cards changes what latestAnswer(m)
        // returns.
        ExerciseProgress &m = merged.exercises[e.key()];
        // The latest answers are those of the copy that answered last.
        if (latestAnswer(*e) > latestAnswer(m))
            m.recent = e->recent;
        m.resetAt = laterOf(m.resetAt, e->resetAt);
        const QDateTime cutoff = laterOf(merged.resetAt, m.resetAt);
        // For each card the state with the later answer wins, and a tie keeps ours. Cards from
        // before a reset may be copied here too; dropBefore removes them at the end.
        for (auto c = e->cards.begin(); c != e->cards.end(); ++c) {
            const auto mine = m.cards.find(c.key());
            if (mine == m.cards.end())
                m.cards.insert(c.key(), *c);
            else if (mine->seen < c->seen)
                *mine = *c;
        }
        if (afterReset(e->streak.last, cutoff))
            mergeStreak(m.streak, e->streak);
        for (const Confusion &c : e->confusions) {
            if (!afterReset(c.last, cutoff))
                continue;
            auto same =
                std::find_if(m.confusions.begin(), m.confusions.end(), [&](const Confusion &x) {
                    return x.asked == c.asked && x.chosen == c.chosen;
                });
            if (same == m.confusions.end()) {
                m.confusions.append(c);
            } else {
                // The larger count is taken, not the sum, because both copies usually started from
                // the same file. If the file had 3, we have 5 and they have 4, the result is 5; a
                // sum would count the shared answers twice and grow with each merge.
                same->count = std::max(same->count, c.count);
                same->last = std::max(same->last, c.last);
            }
        }
        // Keep the strongest pairs within the bound.
        std::stable_sort(m.confusions.begin(), m.confusions.end(),
                         [](const Confusion &a, const Confusion &b) {
                             // Higher count first, then the more recent pair; the stable sort
                             // keeps the order of complete ties. The cut below then loses the
                             // weakest pairs.
                             return a.count != b.count ? a.count > b.count : a.last > b.last;
                         });
        if (m.confusions.size() > confusionLimit)
            m.confusions.resize(confusionLimit);
    }
    // Runs over every merged exercise, also those only we have, because the other copy's reset of
    // everything must reach them as well.
    for (auto e = merged.exercises.begin(); e != merged.exercises.end(); ++e)
        dropBefore(*e, laterOf(merged.resetAt, e->resetAt));
    // An exercise left with nothing, and no reset of its own after the whole
    // one, is no exercise at all.
    merged.exercises.removeIf([&](const auto &e) {
        const ExerciseProgress &x = e.value();
        // An empty exercise whose own reset is later than the whole one has to stay: its moment
        // still keeps older answers out of later merges. One at or before the whole reset adds
        // nothing to it.
        return x.cards.isEmpty() && x.confusions.isEmpty() && !x.streak.last.isValid() &&
               (!x.resetAt.isValid() || (merged.resetAt.isValid() && x.resetAt <= merged.resetAt));
    });
    return merged;
}

bool writeProgress(QIODevice &out, const Progress &progress)
{
    Sink sink(out);
    sink.put("{\"version\":");
    sink.number(progressVersion);
    sink.put(",\"roundLength\":");
    // The reader accepts only these two lengths, so any other value is written as the short one.
    sink.number(progress.roundLength == longRound ? longRound : shortRound);
    if (fitsKey(progress.lastExercise)) {
        sink.put(",\"lastExercise\":");
        sink.string(progress.lastExercise);
    }
    sink.put(",\"streak\":");
    writeStreak(sink, progress.streak);
    if (progress.resetAt.isValid()) {
        sink.put(",\"resetAt\":");
        sink.moment(progress.resetAt);
    }
    sink.put(",\"exercises\":{");
    int cardBudget = progressCardLimit;
    int exercises = 0;
    for (auto e = progress.exercises.begin();
         e != progress.exercises.end() && exercises < progressExerciseLimit; ++e) {
        if (!fitsKey(e.key()))
            continue;
        // Counts only the exercises written, so skipped keys neither use up the limit nor leave a
        // stray comma.
        if (exercises++ > 0)
            sink.put(',');
        sink.string(e.key());
        sink.put(':');
        writeExercise(sink, *e, cardBudget);
        if (!sink.piece())
            return false;
    }
    sink.put("}}\n");
    // Returns false also for a write that failed earlier, since the sink remembers it.
    return sink.flush();
}

// Uses the same writer as save, so the text has the same clamping and limits as the file.
QByteArray progressToJson(const Progress &progress)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeProgress(buffer, progress);
    return bytes;
}

bool progressFromJson(const QByteArray &json, Progress &progress, const QDateTime &now,
                      int *readVersion)
{
    // Checked before parsing, so an oversized text costs no parsing work.
    if (json.size() > progressFileLimit)
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject root = document.object();
    int version = 0;
    // Everything is gathered here and handed over at the end, so on failure the caller's
    // `progress` is untouched.
    Progress read;
    // A version above the current one is refused, not read in part. For the round length the range
    // alone is not enough: the values between the two lengths are refused by the last test.
    if (!readInt(root.value(QLatin1String("version")), 1, progressVersion, version) ||
        !readInt(root.value(QLatin1String("roundLength")), shortRound, longRound,
                 read.roundLength) ||
        (read.roundLength != shortRound && read.roundLength != longRound))
        return false;
    const QJsonValue exercises = root.value(QLatin1String("exercises"));
    if (!exercises.isObject() || exercises.toObject().size() > progressExerciseLimit)
        return false;
    if (version >= 2) {
        const QJsonValue last = root.value(QLatin1String("lastExercise"));
        if ((!last.isUndefined() && !readKey(last, read.lastExercise)) ||
            !readStreak(root.value(QLatin1String("streak")), read.streak) ||
            !readOptionalMoment(root, QLatin1String("resetAt"), read.resetAt))
            return false;
    }
    int cardBudget = progressCardLimit;
    // Held in a variable because begin and end must come from the same living object; two calls of
    // toObject() would give two temporaries.
    const QJsonObject exerciseObject = exercises.toObject();
    for (auto it = exerciseObject.begin(); it != exerciseObject.end(); ++it) {
        ExerciseProgress exercise;
        if (!fitsKey(it.key()))
            return false;
        const bool ok = version >= 2 ? readExercise(it.value(), exercise, cardBudget)
                                     : readFormerExercise(it.value(), exercise, cardBudget, now);
        if (!ok)
            return false;
        read.exercises.insert(it.key(), exercise);
    }
    progress = read;
    if (readVersion)
        *readVersion = version;
    return true;
}

ProgressStore::ProgressStore(const QString &folder, Clock clock)
    : folder(folder), clock(std::move(clock))
{
}

QString ProgressStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString ProgressStore::path() const
{
    return QDir(folder).filePath(fileName);
}

QString ProgressStore::lockPath() const
{
    // A file of its own, because progress.json is replaced by another file at each save and could
    // not carry a lasting lock.
    return path() + QStringLiteral(".lock");
}

Progress ProgressStore::load()
{
    // Forgets everything from an earlier load, which also allows saving again after a file that
    // could not be read. With `known` empty, a file that appears later differs from it and is
    // merged by the next save.
    note.clear();
    writable = true;
    known = {};
    Progress progress;
    QString why;
    if (!readFile(progress, why) && !why.isEmpty())
        setAside(why);
    return progress;
}

// Reads progress.json into `out`. False when there is nothing to take: no
// file (`why` empty, a fresh start), a file that is not progress (`why`
// says what is wrong with it, to be set aside), or a file that is not read
// at all (a link, an unreadable file: `note` says so and nothing is written).
bool ProgressStore::readFile(Progress &out, QString &why)
{
    why.clear();
    // Unreadable but possibly sound: start afresh, but never write over it.
    auto unreadable = [this](int error) {
        // Stays off until the next load(), so every save in between fails without touching the
        // file.
        writable = false;
        note = QStringLiteral("Прогресс тренировки не удалось прочитать (%1); он не будет "
                              "сохраняться, пока файл %2 недоступен.")
                   .arg(fileErrorText(error), QDir::toNativeSeparators(path()));
        return false;
    };
    const QByteArray name = QFile::encodeName(path());
    struct stat info
    {
    };
    // lstat looks at the link itself, where stat would report on its target.
    if (::lstat(name.constData(), &info) != 0) {
        // No file yet is the normal first start: saving stays allowed and there is nothing to tell
        // the user.
        if (errno == ENOENT)
            return false;
        return unreadable(errno);
    }
    if (S_ISLNK(info.st_mode)) {
        writable = false;
        note = QStringLiteral("Прогресс тренировки не прочитан: %1 — символическая ссылка. Ссылка "
                              "оставлена как есть, прогресс сохраняться не будет.")
                   .arg(QDir::toNativeSeparators(path()));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        why = QStringLiteral("на его месте не файл");
        return false;
    }
    // Spares opening and reading a file that would be refused anyway. The size is tested again
    // after the read, since the file may have grown by then.
    if (info.st_size > progressFileLimit) {
        why = QStringLiteral("файл слишком велик");
        return false;
    }
    // No link followed and no wait on a pipe put there after the look above.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // Copied first, because ::close may change errno. The descriptor is closed here by hand,
        // since QFile closes it only once it has taken it over.
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        return unreadable(error);
    }
    // Asks the opened file rather than the path, so type and stamp belong to the very bytes read
    // below, even if the path now leads to another file.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = QStringLiteral("на его месте не файл");
        return false;
    }
    // Taken before the read: if the file changes afterwards, its stamp no longer matches and the
    // next save reads it again.
    const Stamp stamp = stampOf(info);
    // One byte more than allowed is enough to notice a file over the limit without reading all of
    // it.
    const QByteArray bytes = file.read(progressFileLimit + 1);
    file.close();
    Progress progress;
    int version = 0;
    if (bytes.size() > progressFileLimit || !progressFromJson(bytes, progress, clock(), &version)) {
        why = QStringLiteral("файл повреждён");
        return false;
    }
    if (version < progressVersion)
        note = QStringLiteral("Прогресс тренировки переведён из прежнего счёта по раундам в счёт "
                              "по дням: все карточки и их ящики сохранены.");
    // Set only once the content was accepted, so a refused file is not taken for one already
    // merged.
    known = stamp;
    out = progress;
    return true;
}

QString ProgressStore::damagedCopyPath() const
{
    const QString base =
        path() + QStringLiteral(".damaged-") + clock().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString candidate = base;
    // exists() follows links and reports a dangling one as missing, so links are tested
    // separately. Within the same second the names go on with -2, -3 and so on.
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = base + u'-' + QString::number(n);
    return candidate;
}

void ProgressStore::setAside(const QString &why)
{
    const QString copy = damagedCopyPath();
    // A rename keeps the old bytes as they are and frees the path for a new file.
    if (QDir().rename(path(), copy)) {
        known = {};
        note = QStringLiteral("Прогресс тренировки не прочитан (%1): начинаем заново. Прежний файл "
                              "сохранён как %2.")
                   .arg(why, QDir::toNativeSeparators(copy));
        return;
    }
    // The unread file is still at the path, so saving is switched off rather than writing over it.
    writable = false;
    note =
        QStringLiteral("Прогресс тренировки не прочитан (%1), и файл %2 не удалось переименовать: "
                       "начинаем заново, но прогресс сохраняться не будет.")
            .arg(why, QDir::toNativeSeparators(path()));
}

bool ProgressStore::save(Progress &progress, QString *error, bool *tookOtherCopy)
{
    if (tookOtherCopy)
        *tookOtherCopy = false;
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("Прогресс не сохранён: %1").arg(why);
        return false;
    };
    // `writable` is off after a load or a merge that could not read the file or move it aside.
    if (!writable)
        return fail(QStringLiteral("прежний файл %1 оставлен нетронутым")
                        .arg(QDir::toNativeSeparators(path())));
    // Must come before the lock, whose file lies in this folder.
    if (!QDir().mkpath(folder))
        return fail(
            QStringLiteral("не удалось создать папку %1").arg(QDir::toNativeSeparators(folder)));

    // Released by its destructor on every return. It has to be held from the comparison of stamps
    // to the last lstat, otherwise another copy could write in between and its answers would be
    // lost.
    QLockFile lock(lockPath());
    if (!lock.tryLock(lockWaitMs)) {
        return fail(lock.error() == QLockFile::LockFailedError
                        ? QStringLiteral("файл занят другой копией программы")
                        : QStringLiteral("файл блокировки %1 не создать")
                              .arg(QDir::toNativeSeparators(lockPath())));
    }

    // What another copy wrote since this one last read or wrote is merged in.
    struct stat info
    {
    };
    const QByteArray name = QFile::encodeName(path());
    const bool exists = ::lstat(name.constData(), &info) == 0;
    if (exists && S_ISLNK(info.st_mode))
        return fail(QStringLiteral("%1 — символическая ссылка, она оставлена как есть")
                        .arg(QDir::toNativeSeparators(path())));
    // Equal stamps mean the file is what this store last read or wrote, so there is nothing to
    // merge. The caller's `progress` is changed in place and then holds both copies' answers.
    if (exists && !(stampOf(info) == known)) {
        Progress theirs;
        QString why;
        if (readFile(theirs, why)) {
            progress = mergeProgress(progress, theirs);
            if (tookOtherCopy)
                *tookOtherCopy = true;
        } else if (!why.isEmpty())
            setAside(why);
        // readFile fails with an empty `why` in two cases: the file has vanished meanwhile, and
        // saving goes on, or it could not be read, and saving ends here with the note as the
        // reason.
        if (!writable)
            return fail(note);
    }

    // Unbuffered: the writer's pieces go straight to the file, and a write
    // that fails says so at once, with its errno.
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(fileErrorText(errno));
    // Cleared so that a value left by some earlier call is not reported as the cause of this
    // failure.
    errno = 0;
    if (!writeProgress(file, progress) || !file.flush()) {
        // Kept before cancelWriting, which may change errno. Until the commit the data is in a
        // temporary file, so the old progress is still whole.
        const int systemError = errno;
        file.cancelWriting();
        return fail(fileErrorText(systemError));
    }
    if (!file.commit())
        return fail(fileErrorText(errno));
    // Remembers our own write, so the next save does not merge it back. If lstat fails, the old
    // stamp stays and the next save merely merges once more than needed.
    if (::lstat(name.constData(), &info) == 0)
        known = stampOf(info);
    return true;
}

// The thread starts inside the constructor and uses the other members at once. Members are
// initialised in the order the class declares them, not the order given here, so `worker` must be
// declared after everything run() touches.
ProgressSaver::ProgressSaver(ProgressStore &store, QObject *context, Report report)
    : store(store), context(context), report(std::move(report)),
      worker([this](std::stop_token stop) { run(std::move(stop)); })
{
}

ProgressSaver::~ProgressSaver()
{
    // A snapshot still waiting is written before the thread ends, because run() looks for pending
    // work before it gives up.
    worker.request_stop();
    changed.notify_all();
}

void ProgressSaver::saveLater(const Progress &progress)
{
    {
        const std::lock_guard lock(mutex);
        // Replaces a snapshot that has not been taken yet: of several calls during one save only
        // the last is written. The lock is held just for this copy, not for the disk work.
        pending = progress;
    }
    // The thread and those waiting for it share one condition variable, so all of them are woken.
    changed.notify_all();
}

void ProgressSaver::waitUntilWritten()
{
    std::unique_lock lock(mutex);
    // `pending` is emptied before the write begins, so `busy` is needed to cover the write itself.
    // The end of the wait does not mean that the save succeeded.
    changed.wait(lock, [this] { return !pending && !busy; });
}

bool ProgressSaver::saveNow(Progress &progress, QString *error)
{
    // The lock is kept during the write, so the thread cannot start a save of its own and
    // saveLater blocks until this one is done.
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !pending && !busy; });
    QString why;
    bool tookOtherCopy = false;
    const bool saved = write(progress, why, tookOtherCopy);
    // Also clears the caller's text after a success, since `why` is then still empty.
    if (error)
        *error = why;
    return saved;
}

// Called with the store to itself: by the thread, or by saveNow while the
// thread is idle and the lock held.
bool ProgressSaver::write(Progress &progress, QString &error, bool &tookOtherCopy)
{
    // A new snapshot may lack what an earlier save took from another copy. If that save brought in
    // card X, the file's stamp is now known, so the store would not read it again and X would be
    // overwritten; merging the last written state keeps it.
    if (haveWritten)
        progress = mergeProgress(progress, written);
    const bool saved = store.save(progress, &error, &tookOtherCopy);
    if (saved) {
        written = progress;
        haveWritten = true;
    }
    return saved;
}

void ProgressSaver::run(std::stop_token stop)
{
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, stop, [this] { return pending.has_value(); });
        // Tests for work rather than for the stop request, so a last snapshot is still saved after
        // a stop.
        if (!pending)
            return; // stopped with nothing left to write
        Progress progress = std::move(*pending);
        // A moved-from optional still holds a value, so it must be emptied explicitly or the loop
        // would run again on it.
        pending.reset();
        // Set before the lock is released, so that no waiter finds the saver idle between taking
        // the snapshot and writing it.
        busy = true;
        lock.unlock();
        QString error;
        bool tookOtherCopy = false;
        write(progress, error, tookOtherCopy);
        if (context && report) {
            std::optional<Progress> merged;
            // The merged state is passed on only when another copy's answers came in; otherwise
            // the report gets a null pointer.
            if (tookOtherCopy)
                merged = progress;
            // The call runs later, in the thread of `context`, so the lambda owns copies of all it
            // needs and does not refer to this saver. The pointer given to the report is good only
            // during that call.
            QMetaObject::invokeMethod(
                context,
                [report = report, error, merged = std::move(merged)] {
                    report(error, merged ? &*merged : nullptr);
                },
                Qt::QueuedConnection);
        }
        lock.lock();
        // Cleared after the report is queued, so whoever waits for the write knows that its report
        // has already been posted.
        busy = false;
        changed.notify_all();
    }
}

} // namespace training
