// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/progressstore.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace training;

namespace {

Progress sample()
{
    Progress p;
    p.roundLength = longRound;
    ExerciseProgress &letters = p.exercises[QStringLiteral("letters/flag-name")];
    letters.rounds = 4;
    letters.cards.insert(QStringLiteral("A"), {3, 4});
    letters.cards.insert(QStringLiteral("Q"), {1, 2});
    // An exercise and a card the program no longer knows: kept as they are.
    ExerciseProgress &old = p.exercises[QStringLiteral("general/or9/meaning-hoist")];
    old.rounds = 1;
    old.cards.insert(QStringLiteral("ZZ9"), {5, 1});
    return p;
}

void compareProgress(const Progress &a, const Progress &b)
{
    QCOMPARE(a.roundLength, b.roundLength);
    QCOMPARE(a.exercises.keys(), b.exercises.keys());
    for (auto it = a.exercises.begin(); it != a.exercises.end(); ++it) {
        const ExerciseProgress &other = b.exercises[it.key()];
        QCOMPARE(it->rounds, other.rounds);
        QCOMPARE(it->cards.keys(), other.cards.keys());
        for (auto c = it->cards.begin(); c != it->cards.end(); ++c) {
            QCOMPARE(c->box, other.cards[c.key()].box);
            QCOMPARE(c->lastSeen, other.cards[c.key()].lastSeen);
        }
    }
}

QStringList damagedCopies(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("progress.json.damaged-*")},
                                  QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class TestProgressStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void roundTrip();
    void defaultFolderIsTheUsers();
    void damaged_data();
    void damaged();
    void earlierCopyIsNeverOverwritten();
    void saveFailureIsReported();
};

// Written, then read by a new store as after a restart.
void TestProgressStore::roundTrip()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("not/yet/there"));
    QString error;
    QVERIFY2(ProgressStore(folder).save(sample(), &error), qPrintable(error));
    ProgressStore again(folder);
    compareProgress(again.load(), sample());
    QVERIFY(again.loadNote().isEmpty());
    QVERIFY(damagedCopies(folder).isEmpty());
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
    QTest::addColumn<QString>("kind");
    const QByteArray good = progressToJson(sample());
    QTest::newRow("truncated") << QString::fromLatin1(good.left(good.size() / 2));
    QTest::newRow("not JSON") << QStringLiteral("box 3 for A");
    QTest::newRow("array at the top") << QStringLiteral("[1, 2, 3]");
    QTest::newRow("box as text") << QString::fromLatin1(good).replace("[3,4]", "[\"3\",4]");
    QTest::newRow("box 6") << QString::fromLatin1(good).replace("[3,4]", "[6,4]");
    QTest::newRow("seen after the last round")
        << QString::fromLatin1(good).replace("[3,4]", "[3,5]");
    QTest::newRow("round length 15")
        << QString::fromLatin1(good).replace("\"roundLength\":20", "\"roundLength\":15");
    QTest::newRow("rounds as an object")
        << QString::fromLatin1(good).replace("\"rounds\":4", "\"rounds\":{}");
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
    ProgressStore store(dir.path());
    const Progress loaded = store.load();
    QVERIFY(loaded.exercises.isEmpty());
    QCOMPARE(loaded.roundLength, shortRound);
    QVERIFY(!store.loadNote().isEmpty());
    const QStringList copies = damagedCopies(dir.path());
    QCOMPARE(copies.size(), 1);
    QVERIFY2(store.loadNote().contains(copies.first()), qPrintable(store.loadNote()));
    const QString kept = dir.filePath(copies.first());
    if (kind == QLatin1String("@folder")) {
        QVERIFY(QFileInfo(kept + QStringLiteral("/inside")).isDir());
    } else if (kind == QLatin1String("@huge")) {
        QCOMPARE(QFileInfo(kept).size(), qint64(1) << 30);
    } else {
        QFile copy(kept);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), original);
    }
    QVERIFY(store.save(sample()));
    ProgressStore restarted(dir.path());
    compareProgress(restarted.load(), sample());
    QVERIFY(restarted.loadNote().isEmpty());
}

void TestProgressStore::earlierCopyIsNeverOverwritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.json"));
    for (const QByteArray &bytes :
         {QByteArray("first"), QByteArray("second"), QByteArray("third")}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ProgressStore(dir.path()).load();
    }
    QStringList contents;
    for (const QString &name : damagedCopies(dir.path())) {
        QFile copy(dir.filePath(name));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        contents.append(QString::fromLatin1(copy.readAll()));
    }
    contents.sort();
    QCOMPARE(contents, (QStringList{"first", "second", "third"}));
}

// A file where the folder should be: the save says it failed.
void TestProgressStore::saveFailureIsReported()
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("blocked"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    QVERIFY(!ProgressStore(blocker).save(sample(), &error));
    QVERIFY(error.startsWith(QStringLiteral("Прогресс не сохранён")));
}

QTEST_GUILESS_MAIN(TestProgressStore)
#include "test_progressstore.moc"
