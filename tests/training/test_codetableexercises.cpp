// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/codetableexercises.h"

#include "core/bytesource.h"
#include "core/codetables.h"
#include "support/datafixture.h"
#include "training/answers.h"

#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace training;

namespace {

// Returns a pointer into `all`, so it is good only while the caller keeps that list alive and
// unchanged. An unknown key gives nullptr, which the callers check with QVERIFY before they use
// it.
const Exercise *exerciseOf(const QList<Exercise> &all, const QString &key)
{
    for (const Exercise &e : all)
        if (e.key == key)
            return &e;
    return nullptr;
}

} // namespace

class TestCodeTableExercises : public QObject
{
    Q_OBJECT

private slots:
    void icebreakerDecks_data();
    void icebreakerDecks();
    void distressAmongNearMisses();
    void missingFiles();
};

void TestCodeTableExercises::icebreakerDecks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("fromIcebreaker");
    // Two directions times two ships make four rows. The key ends in the direction, while the flag
    // picks which meaning to expect, so both directions of one ship must ask the same signals.
    for (const char *way : {"meaning-hoist", "hoist-meaning"}) {
        QTest::addRow("icebreaker %s", way)
            << QStringLiteral("icebreaker/from-icebreaker/") + QLatin1String(way) << true;
        QTest::addRow("assisted ship %s", way)
            << QStringLiteral("icebreaker/from-ship/") + QLatin1String(way) << false;
    }
}

// Each ship's exercises ask every signal it makes, with the meaning it has
// when that ship makes it.
void TestCodeTableExercises::icebreakerDecks()
{
    QFETCH(QString, key);
    QFETCH(bool, fromIcebreaker);
    const QList<Exercise> all = buildExercises(realDataFolder());
    const Exercise *e = exerciseOf(all, key);
    QVERIFY(e);
    QStringList expected;
    // The expected list keeps the file's order and leaves out a signal that has no meaning for
    // this ship. Comparing lists compares order too, so the right cards in another order fail.
    for (const codetables::IcebreakerSignal &s : codetables::readIcebreakerSignals(
             DataInput::file(realDataFolder() + u'/' + codetables::icebreakerFile))) {
        const QString meaning = fromIcebreaker ? s.fromIcebreaker : s.fromAssisted;
        if (!meaning.isEmpty())
            expected.append(s.code + u' ' + meaning);
    }
    QStringList asked;
    for (int i = 0; i < e->deck.size(); ++i)
        asked.append(e->card(i).code + u' ' + e->card(i).meaning);
    QCOMPARE(asked, expected);
}

// Every signal of distress is asked once, and its wrong answers are signals
// that do not mean distress.
void TestCodeTableExercises::distressAmongNearMisses()
{
    const QList<Exercise> all = buildExercises(realDataFolder());
    const Exercise *e = exerciseOf(all, QStringLiteral("distress/which"));
    QVERIFY(e);
    int distress = 0;
    for (const codetables::DistressSignal &s : codetables::readDistressSignals(
             DataInput::file(realDataFolder() + u'/' + codetables::distressFile)))
        distress += s.distress ? 1 : 0;
    QCOMPARE(e->deck.size(), distress);
    // The fixed seed makes a failure repeatable, and the generator runs on through the five rounds
    // instead of starting again in each.
    std::mt19937 random(5);
    for (int round = 0; round < 5; ++round) {
        for (int position = 0; position < e->deck.size(); ++position) {
            QCOMPARE(e->card(position).label, distressLabel);
            const QList<int> choices = answerChoices(*e, position, random);
            QCOMPARE(choices.size(), answersPerQuestion);
            // Choices are indices into the pool, not positions in the deck, so the right one is
            // known by comparing with deck.at(position) and the others are looked up in
            // pool->cards.
            for (int c : choices) {
                if (c != e->deck.at(position))
                    QCOMPARE(e->pool->cards.at(c).label, notDistressLabel);
            }
        }
    }
}

// Without their files the exercises are there with no cards to ask.
void TestCodeTableExercises::missingFiles()
{
    // The new folder is empty, so neither data file is found. The count is checked before the
    // loop, which would pass over an empty list without testing anything.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ExerciseBuilder builder{dir.path(), {}, {}};
    addIcebreakerExercises(builder);
    addDistressExercises(builder);
    QCOMPARE(builder.exercises.size(), 5);
    for (const Exercise &e : builder.exercises)
        QVERIFY2(e.deck.isEmpty(), qPrintable(e.key));
}

QTEST_MAIN(TestCodeTableExercises)
#include "test_codetableexercises.moc"
