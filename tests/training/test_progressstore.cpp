// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/progressstore.h"

#include "../../fuzz/progresschecks.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace training;

namespace {

// Exercises saving and loading of training progress on real files in temporary folders, with
// unusual file types, process limits and locks standing in for trouble on a user's disk. The usual
// path runs from sample() through a store's save() to the load() of a newly made store, and
// compareProgress() checks the result, so nothing passes merely because it was still in memory.
// Damage cases write the file by hand and look for the copy set aside beside it. Most stores get a
// clock frozen at this moment, which keeps expected dates exact. Tests of two program copies use
// two stores on one folder, where the order of loads, answers and saves is the point.
const QDateTime morning(QDate(2027, 3, 1), QTime(9, 0), Qt::UTC);

// The moment is captured by value, so the clock outlives its argument and gives the same answer
// however often the store asks.
Clock fixedClock(const QDateTime &now)
{
    return [now] { return now; };
}

// Builds a state that fills nearly every saved field. The overall resetAt and the second
// exercise's streak and resetAt stay at their defaults, so a round trip also shows that unset
// values come back unset.
Progress sample()
{
    Progress p;
    p.roundLength = longRound;
    p.lastExercise = QStringLiteral("letters/flag-name");
    // Last day first, then the count: three days in a row ending on 1 March 2027. The exercise's
    // own streak below ends a day earlier, so mixing up the two would show.
    p.streak = {morning.date(), 3};
    ExerciseProgress &letters = p.exercises[QStringLiteral("letters/flag-name")];
    // Box, due date, moment last seen. Here that is box 3, due 8 March 2027, seen 09:00 UTC;
    // damaged_data() searches the JSON for exactly these values, so changing them means changing
    // its text too.
    letters.cards.insert(QStringLiteral("A"), {3, morning.date().addDays(7), morning});
    letters.cards.insert(QStringLiteral("Q"), {1, morning.date(), morning.addSecs(-3600)});
    // Ids that need escaping in JSON, and one outside ASCII.
    letters.cards.insert(QStringLiteral("\"\\\n"), {2, morning.date(), morning});
    letters.cards.insert(QStringLiteral("Ю"), {5, morning.date().addDays(30), morning});
    letters.streak = {morning.date().addDays(-1), 2};
    letters.confusions.append({QStringLiteral("I"), QStringLiteral("J"), 4, morning.date()});
    letters.resetAt = morning.addDays(-10);
    // An exercise and a card the program no longer knows: kept as they are.
    ExerciseProgress &old = p.exercises[QStringLiteral("general/or9/meaning-hoist")];
    old.cards.insert(QStringLiteral("ZZ9"), {5, morning.date(), morning.addDays(-40)});
    return p;
}

// A failed QCOMPARE returns from this helper, not from the test that called it: the test is marked
// as failed but goes on with its next line.
void compareProgress(const Progress &a, const Progress &b)
{
    QCOMPARE(a.roundLength, b.roundLength);
    QCOMPARE(a.lastExercise, b.lastExercise);
    QCOMPARE(a.streak.last, b.streak.last);
    QCOMPARE(a.streak.days, b.streak.days);
    QCOMPARE(a.resetAt, b.resetAt);
    // Equal key lists are settled before the loop, so each lookup in b finds a real entry rather
    // than a default one.
    QCOMPARE(a.exercises.keys(), b.exercises.keys());
    for (auto it = a.exercises.begin(); it != a.exercises.end(); ++it) {
        const ExerciseProgress &other = b.exercises[it.key()];
        // Sorted on both sides, so the order in which the container lists its cards does not
        // matter.
        QStringList ids = it->cards.keys();
        QStringList otherIds = other.cards.keys();
        ids.sort();
        otherIds.sort();
        QCOMPARE(ids, otherIds);
        for (auto c = it->cards.begin(); c != it->cards.end(); ++c) {
            QCOMPARE(c->box, other.cards[c.key()].box);
            QCOMPARE(c->due, other.cards[c.key()].due);
            QCOMPARE(c->seen, other.cards[c.key()].seen);
        }
        QCOMPARE(it->streak.last, other.streak.last);
        QCOMPARE(it->streak.days, other.streak.days);
        QCOMPARE(it->resetAt, other.resetAt);
        // Equal sizes make every index below valid in both lists. Confusions are compared by
        // position, so their order has to survive saving as well.
        QCOMPARE(it->confusions.size(), other.confusions.size());
        for (qsizetype i = 0; i < it->confusions.size(); ++i) {
            QCOMPARE(it->confusions[i].asked, other.confusions[i].asked);
            QCOMPARE(it->confusions[i].chosen, other.confusions[i].chosen);
            QCOMPARE(it->confusions[i].count, other.confusions[i].count);
            QCOMPARE(it->confusions[i].last, other.confusions[i].last);
        }
    }
}

// Gives names without the folder. The filter goes beyond plain files because a folder or a pipe
// may be set aside too; on Unix, pipes are listed under QDir::System.
QStringList damagedCopies(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("progress.json.damaged-*")},
                                  QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                      QDir::System);
}

QByteArray contents(const QString &path)
{
    // A file that cannot be opened yields a marker text, so a missing file is not mistaken for an
    // empty one in a comparison.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Replaces whatever the file held. The QFile closes on return, so the bytes have left its buffer
// before a store opens the path. The folder must exist already.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file-size limit of this process, lowered while it lives.
class FileSizeLimit
{
public:
    // The limit applies to the whole process, other threads included, so an object of this class
    // should live just as long as the write that is meant to fail.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Ignored before the limit drops: by default this signal ends the process, while an
        // ignored one lets the write fail with EFBIG.
        previous = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from the saved values keeps the hard limit. Only the soft one is lowered, and a
        // process may raise that again up to the hard limit without privileges.
        rlimit lowered = saved;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undoes the constructor in reverse: the limit goes up first, so the old signal handling is
    // not back in force while files are still held small.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }

private:
    rlimit saved{};
    void (*previous)(int) = nullptr;
};

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the slot of the same name. A new test has to be declared here to run at all.
class TestProgressStore : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. Test mode points the writable standard locations at a separate
    // area, away from the user's real data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void roundTrip();
    void defaultFolderIsTheUsers();
    void damaged_data();
    void damaged();
    void earlierCopyIsNeverOverwritten();
    void limits_data();
    void limits();
    void formerFormatIsConverted();
    void saveFailureIsReported();
    void fullDiskKeepsTheOldFile();
    void fullDeviceIsSaidInRussian();
    void linkIsLeftAlone();
    void pipeIsNotWaitedOn();
    void twoCopiesMerge();
    void resetWinsOverOlderAnswers();
    void lockHeldByTheOtherCopy();
    void saverReportsFailureAndRetries();
    void fuzzCorpus_data();
    void fuzzCorpus();
};

// Written, then read by a new store as after a restart.
void TestProgressStore::roundTrip()
{
    QTemporaryDir dir;
    // None of these three levels exists yet, so the save has to create the whole path.
    const QString folder = dir.filePath(QStringLiteral("not/yet/there"));
    QString error;
    Progress p = sample();
    // This store is gone at the end of the statement; the one made below can know the progress
    // only from the file.
    QVERIFY2(ProgressStore(folder, fixedClock(morning)).save(p, &error), qPrintable(error));
    compareProgress(p, sample()); // nothing to merge: saved as it was
    ProgressStore again(folder, fixedClock(morning));
    compareProgress(again.load(), sample());
    QVERIFY(again.loadNote().isEmpty());
    QVERIFY(damagedCopies(folder).isEmpty());
    // A folder that is not there loads as empty progress.
    QVERIFY(ProgressStore(dir.filePath(QStringLiteral("empty"))).load().exercises.isEmpty());
}

void TestProgressStore::defaultFolderIsTheUsers()
{
    QCOMPARE(ProgressStore::defaultFolder(),
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QVERIFY(!ProgressStore::defaultFolder().startsWith(QCoreApplication::applicationDirPath()));
}

void TestProgressStore::damaged_data()
{
    // Holds either the file's full text or a marker, "@huge" or "@folder", for the two cases that
    // damaged() builds itself.
    QTest::addColumn<QString>("kind");
    const QString good = QString::fromUtf8(progressToJson(sample()));
    const QString a = QStringLiteral("\"A\":[3,\"2027-03-08\",\"2027-03-01T09:00:00Z\"]");
    // Without this check a change in the written format would make withCard() replace nothing, and
    // its rows would carry an intact file.
    QVERIFY(good.contains(a));
    // Works on a copy, since QString::replace() changes the string in place and the later rows
    // still need the good text.
    auto withCard = [&](const char *card) {
        return QString(good).replace(a, QStringLiteral("\"A\":") + QLatin1String(card));
    };
    QTest::newRow("truncated") << good.left(good.size() / 2);
    QTest::newRow("not JSON") << QStringLiteral("box 3 for A");
    QTest::newRow("array at the top") << QStringLiteral("[1, 2, 3]");
    QTest::newRow("box as text") << withCard("[\"3\",\"2027-03-08\",\"2027-03-01T09:00:00Z\"]");
    QTest::newRow("box 6") << withCard("[6,\"2027-03-08\",\"2027-03-01T09:00:00Z\"]");
    QTest::newRow("box 2.5") << withCard("[2.5,\"2027-03-08\",\"2027-03-01T09:00:00Z\"]");
    // Far beyond what an int can hold. Converting such a double to int is undefined in C++, so
    // this row tests more than a box just past the last one.
    QTest::newRow("box far out of range")
        << withCard("[2.22222e121,\"2027-03-08\",\"2027-03-01T09:00:00Z\"]");
    QTest::newRow("30 February") << withCard("[3,\"2027-02-30\",\"2027-03-01T09:00:00Z\"]");
    QTest::newRow("date with time")
        << withCard("[3,\"2027-03-08T00:00\",\"2027-03-01T09:00:00Z\"]");
    QTest::newRow("moment without zone") << withCard("[3,\"2027-03-08\",\"2027-03-01T09:00:00\"]");
    // ISO 8601 readers may take 24:00 as midnight of the next day; here it has to count as damage.
    QTest::newRow("hour 24") << withCard("[3,\"2027-03-08\",\"2027-03-01T24:00:00Z\"]");
    QTest::newRow("card without date") << withCard("[3]");
    // The replacements from here on have no check of their own. If one missed its text, the file
    // would load normally and damaged() would fail on finding exercises.
    QTest::newRow("version 3") << QString(good).replace("\"version\":2", "\"version\":3");
    QTest::newRow("round length 15")
        << QString(good).replace("\"roundLength\":20", "\"roundLength\":15");
    // The key that follows is part of the match, so it is the overall streak that becomes 0 and
    // not the one of an exercise.
    QTest::newRow("streak of 0 days")
        << QString(good).replace(",3],\"exercises\"", ",0],\"exercises\"");
    QTest::newRow("confusion counted 0") << QString(good).replace("\"J\",4,", "\"J\",0,");
    QTest::newRow("1 GB") << QStringLiteral("@huge");
    QTest::newRow("folder") << QStringLiteral("@folder");
}

// Each damaged file: a fresh start, one note, and the file kept beside
// byte for byte; then saving works again.
void TestProgressStore::damaged()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.json"));
    QByteArray original;
    if (kind == QLatin1String("@folder")) {
        // The inner folder shows later that the whole tree was moved aside, not just an empty
        // folder made anew.
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("@huge")) {
            QVERIFY(file.resize(qint64(1) << 30)); // sparse: no real space taken
        } else {
            original = kind.toUtf8();
            file.write(original);
        }
    }
    ProgressStore store(dir.path(), fixedClock(morning));
    const Progress loaded = store.load();
    QVERIFY(loaded.exercises.isEmpty());
    // A fresh start also means the default round length; the sample's is the long one, so a value
    // leaking from a half-read file would show.
    QCOMPARE(loaded.roundLength, shortRound);
    QVERIFY(!store.loadNote().isEmpty());
    const QStringList copies = damagedCopies(dir.path());
    QCOMPARE(copies.size(), 1);
    // The note has to name the copy, so the user can find the old file.
    QVERIFY2(store.loadNote().contains(copies.first()), qPrintable(store.loadNote()));
    const QString kept = dir.filePath(copies.first());
    if (kind == QLatin1String("@folder"))
        QVERIFY(QFileInfo(kept + QStringLiteral("/inside")).isDir());
    else if (kind == QLatin1String("@huge"))
        QCOMPARE(QFileInfo(kept).size(), qint64(1) << 30);
    else
        QCOMPARE(contents(kept), original);
    // A file too large is told as such, not read as a damaged one.
    if (kind == QLatin1String("@huge"))
        QVERIFY2(store.loadNote().contains(QStringLiteral("файл слишком велик")),
                 qPrintable(store.loadNote()));
    // The same store that met the damage must be able to save, and the next start must read that
    // file without a note.
    Progress p = sample();
    QVERIFY(store.save(p));
    ProgressStore restarted(dir.path(), fixedClock(morning));
    compareProgress(restarted.load(), sample());
    QVERIFY(restarted.loadNote().isEmpty());
}

// All three loads see the same frozen time, so a copy named by the time alone would collide with
// the one before it.
void TestProgressStore::earlierCopyIsNeverOverwritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.json"));
    for (const QByteArray &bytes :
         {QByteArray("first"), QByteArray("second"), QByteArray("third")}) {
        QVERIFY(writeFile(path, bytes));
        // Called for its effect: the text is not JSON, so loading moves it aside and frees the
        // name for the next round.
        ProgressStore(dir.path(), fixedClock(morning)).load();
    }
    QStringList kept;
    for (const QString &name : damagedCopies(dir.path()))
        kept.append(QString::fromLatin1(contents(dir.filePath(name))));
    kept.sort();
    QCOMPARE(kept, (QStringList{"first", "second", "third"}));
}

// What the writer is given beyond the reader's bounds is written at the
// bound, so that what was saved is always read back.
void TestProgressStore::limits_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("past");
    // Five values with two rows each. limits() expects the same result from both rows of a pair,
    // which shows that a value past the bound is cut to it and one at the bound is left alone.
    for (const char *what : {"streak", "confusion count", "box", "date", "cards"}) {
        QTest::addRow("%s at the limit", what) << QString::fromLatin1(what) << false;
        QTest::addRow("%s past the limit", what) << QString::fromLatin1(what) << true;
    }
}

void TestProgressStore::limits()
{
    QFETCH(QString, what);
    QFETCH(bool, past);
    const int over = past ? 1 : 0;
    Progress p;
    ExerciseProgress &e = p.exercises[QStringLiteral("x")];
    // This card counts towards the limit. The loop in the last case therefore starts at 1: it adds
    // one card fewer than the limit, or exactly the limit when over is 1, which makes one too many
    // in all.
    e.cards.insert(QStringLiteral("A"), {1, morning.date(), morning});
    if (what == u"streak")
        p.streak = {morning.date(), streakLimit + over};
    else if (what == u"confusion count")
        e.confusions.append(
            {QStringLiteral("A"), QStringLiteral("B"), confusionCountLimit + over, morning.date()});
    else if (what == u"box")
        e.cards[QStringLiteral("A")].box = boxCount + over;
    else if (what == u"date")
        e.cards[QStringLiteral("A")].due = QDate(9999 + over, 12, 31);
    else
        for (int i = 1; i < progressCardLimit + over; ++i)
            e.cards.insert(QString::number(i), {1, morning.date(), morning});

    // Goes straight through the JSON functions without a store, so no merge or file handling takes
    // part. For the date case the value past the limit is 31 December 10000, whose year no longer
    // fits four digits.
    Progress read;
    QVERIFY(progressFromJson(progressToJson(p), read, morning));
    const ExerciseProgress &r = read.exercises[QStringLiteral("x")];
    if (what == u"streak")
        QCOMPARE(read.streak.days, streakLimit);
    else if (what == u"confusion count")
        QCOMPARE(r.confusions.value(0).count, confusionCountLimit);
    else if (what == u"box")
        QCOMPARE(r.cards.value(QStringLiteral("A")).box, boxCount);
    else if (what == u"date")
        QCOMPARE(r.cards.value(QStringLiteral("A")).due, QDate(9999, 12, 31));
    else
        QCOMPARE(r.cards.size(), progressCardLimit);
}

// A file of the earlier format, counted in rounds: every card is kept in its
// box, due today when its rounds had come, otherwise within its box's days.
void TestProgressStore::formerFormatIsConverted()
{
    // Each card holds its box and the round in which it was last asked; "rounds" is the number of
    // rounds done in that exercise. The third exercise has no cards and still has to be kept.
    const QByteArray former =
        "{\"version\":1,\"roundLength\":20,\"exercises\":{"
        "\"letters/flag-name\":{\"rounds\":9,\"cards\":{\"A\":[3,9],\"B\":[1,9],\"C\":[4,0],"
        "\"D\":[2,3],\"E\":[5,8]}},"
        "\"general/or9/meaning-hoist\":{\"rounds\":1073741824,\"cards\":{\"ZZ9\":[4,1073741824]}},"
        "\"numbers/flag-name\":{\"rounds\":0,\"cards\":{}}}}";
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("progress.json")), former));
    ProgressStore store(dir.path(), fixedClock(morning));
    Progress p = store.load();
    QVERIFY2(store.loadNote().contains(QStringLiteral("все карточки")),
             qPrintable(store.loadNote()));
    // Conversion is not damage: the user gets a note, but no copy is set aside.
    QVERIFY(damagedCopies(dir.path()).isEmpty());
    QCOMPARE(p.roundLength, longRound);
    QCOMPARE(p.exercises.keys(),
             (QStringList{"general/or9/meaning-hoist", "letters/flag-name", "numbers/flag-name"}));
    const auto &letters = p.exercises[QStringLiteral("letters/flag-name")].cards;
    const QDate today = morning.date();
    struct Expected
    {
        const char *id;
        int box;
        // Round last asked plus the box's rounds, less the coming round, gives the days left. A: 9
        // + 4 - 10 = 3. E: 8 + 16 - 10 = 14. A result of zero or less means today.
        QDate due;
    };
    // Round 10 comes next. A: box 3 (4 rounds) asked in round 9, so 3 more;
    // B (box 1) is due; C and D are overdue; E (box 5, 16 rounds) has 14 to go.
    for (const Expected &x :
         {Expected{"A", 3, today.addDays(3)}, Expected{"B", 1, today}, Expected{"C", 4, today},
          Expected{"D", 2, today}, Expected{"E", 5, today.addDays(14)}}) {
        QVERIFY2(letters.contains(QLatin1String(x.id)), x.id);
        QCOMPARE(letters[QLatin1String(x.id)].box, x.box);
        QCOMPARE(letters[QLatin1String(x.id)].due, x.due);
        // The old format has no time of the last answer, so the converted one has to lie before
        // today; any answer given today then counts as newer.
        QVERIFY(letters[QLatin1String(x.id)].seen.date() < today);
    }
    const auto &old = p.exercises[QStringLiteral("general/or9/meaning-hoist")].cards;
    QCOMPARE(old.value(QStringLiteral("ZZ9")).box, 4);
    // Asked in the very last round, with 8 rounds for box 4: 8 - 1 = 7 days, and the huge round
    // number does not disturb the sum.
    QCOMPARE(old.value(QStringLiteral("ZZ9")).due, today.addDays(7));
    // Saved in the new format and read again as it was converted.
    QVERIFY(store.save(p));
    ProgressStore again(dir.path(), fixedClock(morning));
    compareProgress(again.load(), p);
    QVERIFY(again.loadNote().isEmpty());
}

// A file where the folder should be: the save says it failed.
void TestProgressStore::saveFailureIsReported()
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("blocked"));
    QVERIFY(writeFile(blocker, {}));
    QString error;
    Progress p = sample();
    // The path names an ordinary file, so nothing can be created beneath it. Only the start of the
    // message is checked, as the rest depends on the reason.
    QVERIFY(!ProgressStore(blocker).save(p, &error));
    QVERIFY(error.startsWith(QStringLiteral("Прогресс не сохранён")));
}

// A save that passes the file-size limit fails with EFBIG (the signal
// ignored, as the program does): said in Russian, the old file untouched and
// no temporary file left; the next save, with room again, succeeds.
void TestProgressStore::fullDiskKeepsTheOldFile()
{
    QTemporaryDir dir;
    ProgressStore store(dir.path(), fixedClock(morning));
    Progress small = sample();
    QVERIFY(store.save(small));
    const QByteArray before = contents(store.path());
    Progress big = sample();
    // Makes the new file many times the size of the old one, well past the limit set below.
    for (int i = 0; i < 20000; ++i)
        big.exercises[QStringLiteral("x")].cards.insert(QString::number(i),
                                                        {1, morning.date(), morning});
    QString error;
    {
        // Set relative to the old file, so the limit holds even if the format grows a little. The
        // inner block ends it before the retry.
        const FileSizeLimit limit(rlim_t(before.size()) * 4);
        QVERIFY(!store.save(big, &error));
    }
    QCOMPARE(error, QStringLiteral("Прогресс не сохранён: ") + fileErrorText(EFBIG));
    QCOMPARE(contents(store.path()), before);
    // Hidden files are listed too, so a leftover temporary or lock file would appear here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"progress.json"}));
    QVERIFY(store.save(big, &error));
    QCOMPARE(ProgressStore(dir.path()).load().exercises[QStringLiteral("x")].cards.size(), 20000);
}

// The write to a device with no room left fails, and the reason given is
// the one for a full disk.
void TestProgressStore::fullDeviceIsSaidInRussian()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full on this system");
    // A QFile: a QSaveFile would write its temporary file beside it in /dev.
    QFile full(QStringLiteral("/dev/full"));
    // Unbuffered, so the device's refusal reaches writeProgress() itself instead of a later flush.
    QVERIFY(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Cleared first, so the value read below comes from this write. It must be read before other
    // calls can change it.
    errno = 0;
    QVERIFY(!writeProgress(full, sample()));
    QCOMPARE(fileErrorText(errno), QStringLiteral("на диске нет места"));
}

// progress.json as a symbolic link: neither read nor written through; the
// file it points to stays as it is, and both the load and the save say why.
void TestProgressStore::linkIsLeftAlone()
{
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.json"));
    const QByteArray target = progressToJson(sample());
    QVERIFY(writeFile(elsewhere, target));
    // The first argument is the existing file, the second the link to be made.
    QVERIFY(QFile::link(elsewhere, dir.filePath(QStringLiteral("progress.json"))));
    ProgressStore store(dir.path(), fixedClock(morning));
    Progress p = store.load();
    QVERIFY(p.exercises.isEmpty());
    QVERIFY2(store.loadNote().contains(QStringLiteral("символическая ссылка")),
             qPrintable(store.loadNote()));
    QString error;
    QVERIFY(!store.save(p, &error));
    QVERIFY(error.startsWith(QStringLiteral("Прогресс не сохранён")));
    QCOMPARE(contents(elsewhere), target);
    // A save that renames a new file into place would have replaced the link with a plain file,
    // leaving the target intact but the link lost.
    QVERIFY(QFileInfo(store.path()).isSymLink());
    QVERIFY(damagedCopies(dir.path()).isEmpty());
}

void TestProgressStore::pipeIsNotWaitedOn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.json"));
    // Opening a pipe for reading waits until someone opens it for writing, and nobody does here.
    // The result 0 means the pipe was made.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    ProgressStore store(dir.path(), fixedClock(morning));
    QVERIFY(store.load().exercises.isEmpty()); // would block here on a pipe opened for reading
    QCOMPARE(damagedCopies(dir.path()).size(), 1);
    Progress p = sample();
    QVERIFY(store.save(p));
    // The pipe was moved aside by the load, so an ordinary file can now take its name.
    QVERIFY(QFileInfo(path).isFile());
}

// Two copies on one folder, each with what it loaded at its start: every
// answer of both survives, and for a card both answered the newer answer wins.
void TestProgressStore::twoCopiesMerge()
{
    QTemporaryDir dir;
    ProgressStore first(dir.path(), fixedClock(morning));
    ProgressStore second(dir.path(), fixedClock(morning));
    // Both load before either saves, so each starts empty and learns of the other's answers only
    // through the file when it saves.
    Progress a = first.load();
    Progress b = second.load();
    const QString key = QStringLiteral("letters/flag-name");
    recordAnswer(a, key, QStringLiteral("A"), true, {}, morning);
    QVERIFY(first.save(a));
    recordAnswer(b, key, QStringLiteral("B"), false, QStringLiteral("C"), morning.addSecs(60));
    // Card A was answered correctly at 09:00 in the first copy and wrongly at 09:02 here; the
    // later answer has to win although it is the worse one.
    recordAnswer(b, key, QStringLiteral("A"), false, QStringLiteral("D"), morning.addSecs(120));
    QVERIFY(second.save(b));
    recordAnswer(a, key, QStringLiteral("E"), true, {}, morning.addSecs(180));
    QVERIFY(first.save(a));

    const Progress saved = ProgressStore(dir.path()).load();
    const auto &cards = saved.exercises[key].cards;
    QStringList ids = cards.keys();
    ids.sort();
    QCOMPARE(ids, (QStringList{"A", "B", "E"}));
    QCOMPARE(cards[QStringLiteral("A")].seen, morning.addSecs(120)); // the second copy's, later
    QCOMPARE(cards[QStringLiteral("A")].due, morning.date());        // wrong: due today
    // B taken for C and A taken for D. The correct answers add none.
    QCOMPARE(saved.exercises[key].confusions.size(), 2);
    // Both copies counted the same day, and merging must not add the two up.
    QCOMPARE(saved.streak.days, 1);
    // The first copy's state took the merge in.
    compareProgress(a, saved);
}

// A reset in one copy is not undone by the other copy's older answers.
void TestProgressStore::resetWinsOverOlderAnswers()
{
    QTemporaryDir dir;
    ProgressStore first(dir.path(), fixedClock(morning));
    ProgressStore second(dir.path(), fixedClock(morning));
    Progress a = first.load();
    Progress b = second.load();
    const QString key = QStringLiteral("letters/flag-name");
    // B is answered at 09:00, the reset follows at 09:01 and C at 09:02. The second copy still
    // holds B in memory when it saves again, so only the moment of the reset can keep B out.
    recordAnswer(b, key, QStringLiteral("B"), true, {}, morning);
    QVERIFY(second.save(b));
    resetExercise(a, key, morning.addSecs(60));
    QVERIFY(first.save(a));
    recordAnswer(b, key, QStringLiteral("C"), true, {}, morning.addSecs(120));
    QVERIFY(second.save(b));
    const Progress saved = ProgressStore(dir.path()).load();
    QCOMPARE(saved.exercises[key].cards.keys(), QStringList{"C"});
}

void TestProgressStore::lockHeldByTheOtherCopy()
{
    QTemporaryDir dir;
    ProgressStore store(dir.path(), fixedClock(morning));
    Progress p = sample();
    QVERIFY(store.save(p));
    const QByteArray before = contents(store.path());
    QString error;
    {
        // Stands in for the other copy of the program. tryLock(0) does not wait, and the lock is
        // released at the end of the block.
        QLockFile other(store.lockPath());
        QVERIFY(other.tryLock(0));
        // Gives the refused save something new to write, so the unchanged file below proves that
        // nothing got through.
        recordAnswer(p, QStringLiteral("x"), QStringLiteral("A"), true, {}, morning);
        QVERIFY(!store.save(p, &error));
    }
    QCOMPARE(error, QStringLiteral("Прогресс не сохранён: файл занят другой копией программы"));
    QCOMPARE(contents(store.path()), before);
    QVERIFY(store.save(p, &error));
    QVERIFY(ProgressStore(dir.path()).load().exercises.contains(QStringLiteral("x")));
}

// The saver's thread: a failed save comes back as the message, the old file
// stays, and the next answer's save writes everything.
void TestProgressStore::saverReportsFailureAndRetries()
{
    QTemporaryDir dir;
    ProgressStore store(dir.path(), fixedClock(morning));
    // Declared before the saver along with the store and the list, and so destroyed after it: what
    // the saver and its callback refer to outlives them.
    QObject context;
    QStringList reports;
    ProgressSaver saver(store, &context,
                        [&](const QString &error, const Progress *) { reports.append(error); });
    Progress p = sample();
    QVERIFY(saver.saveNow(p));
    const QByteArray before = contents(store.path());
    for (int i = 0; i < 5000; ++i)
        recordAnswer(p, QStringLiteral("x"), QString::number(i), true, {}, morning);
    {
        const FileSizeLimit limit(rlim_t(before.size()) * 2);
        saver.saveLater(p);
        // Has to stay inside the block, or the limit could be lifted before the saver's thread has
        // written.
        saver.waitUntilWritten();
    }
    // Handles events while it waits, so a report handed over from the other thread can arrive. The
    // count of 1 also shows that the successful saveNow() above reported nothing.
    QTRY_COMPARE(reports.size(), 1);
    QCOMPARE(reports.first(), QStringLiteral("Прогресс не сохранён: ") + fileErrorText(EFBIG));
    QCOMPARE(contents(store.path()), before);
    recordAnswer(p, QStringLiteral("x"), QStringLiteral("last"), true, {}, morning);
    saver.saveLater(p);
    QTRY_COMPARE(reports.size(), 2);
    // Success is reported as well, as an empty message.
    QCOMPARE(reports.last(), QString());
    // The 5000 cards of the failed save and the one answered after it.
    QCOMPARE(ProgressStore(dir.path()).load().exercises[QStringLiteral("x")].cards.size(), 5001);
}

// The fuzz target's seed corpus through the very check the target runs.
void TestProgressStore::fuzzCorpus_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(KRYU71_SOURCE_DIR "/fuzz/corpus/progress"));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    // A wrong path or an empty folder must fail here, not pass for want of rows.
    QVERIFY2(!names.isEmpty(), qPrintable(dir.path()));
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void TestProgressStore::fuzzCorpus()
{
    QFETCH(QString, path);
    // An empty result means that the check passed; otherwise the text tells what went wrong.
    const QString failed = progresschecks::checkProgress(contents(path));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

// Gives the tests an event loop without needing a display. The include after it is required
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestProgressStore)
#include "test_progressstore.moc"
