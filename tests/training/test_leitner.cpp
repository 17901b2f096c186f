// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/leitner.h"

#include <QTest>

using namespace training;

class TestLeitner : public QObject
{
    Q_OBJECT

private slots:
    void boxMoves_data();
    void boxMoves();
    void due_data();
    void due();
    void drawOrder();
    void drawFillsWithLeastRecent();
    void sameSeedSameRound();
    void counts();
};

void TestLeitner::boxMoves_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("after");
    for (int box = 1; box <= boxCount; ++box) {
        QTest::addRow("box %d right", box) << box << true << qMin(box + 1, boxCount);
        QTest::addRow("box %d wrong", box) << box << false << 1;
    }
}

void TestLeitner::boxMoves()
{
    QFETCH(int, box);
    QFETCH(bool, right);
    QFETCH(int, after);
    QCOMPARE(boxAfter(box, right), after);
}

void TestLeitner::due_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("since"); // rounds since the card was last asked
    QTest::addColumn<bool>("due");
    for (int box = 1; box <= boxCount; ++box) {
        const int interval = boxIntervals[std::size_t(box - 1)];
        QTest::addRow("box %d one round early", box) << box << interval - 1 << false;
        QTest::addRow("box %d on time", box) << box << interval << true;
        QTest::addRow("box %d late", box) << box << interval + 3 << true;
    }
}

void TestLeitner::due()
{
    QFETCH(int, box);
    QFETCH(int, since);
    QFETCH(bool, due);
    const int round = 40;
    QCOMPARE(isDue(CardProgress{box, round - since}, round), due);
}

// Round 20. Due: d1 (box 1, 5 rounds over), d2 (box 3, 2 over), d3 and d4
// (both 0 over, boxes 2 and 1: the lower box first). Waiting: w1 (seen in
// round 19), w2 (seen in 12, box 5). New: n1, n2, n3.
namespace {

ExerciseProgress mixedProgress()
{
    ExerciseProgress p;
    p.rounds = 19;
    p.cards.insert(QStringLiteral("d1"), {1, 14});
    p.cards.insert(QStringLiteral("d2"), {3, 14});
    p.cards.insert(QStringLiteral("d3"), {2, 18});
    p.cards.insert(QStringLiteral("d4"), {1, 19});
    p.cards.insert(QStringLiteral("w1"), {2, 19});
    p.cards.insert(QStringLiteral("w2"), {5, 12});
    return p;
}

const QStringList mixedDeck = {QStringLiteral("n1"), QStringLiteral("w1"), QStringLiteral("d3"),
                               QStringLiteral("n2"), QStringLiteral("d1"), QStringLiteral("w2"),
                               QStringLiteral("d4"), QStringLiteral("n3"), QStringLiteral("d2")};

} // namespace

void TestLeitner::drawOrder()
{
    std::mt19937 random(7);
    const QStringList drawn = drawRound(mixedDeck, mixedProgress(), 20, 7, random);
    QCOMPARE(drawn.size(), 7);
    QCOMPARE(drawn.mid(0, 4), (QStringList{"d1", "d2", "d4", "d3"}));
    QStringList fresh = drawn.mid(4, 3);
    fresh.sort();
    QCOMPARE(fresh, (QStringList{"n1", "n2", "n3"}));
}

void TestLeitner::drawFillsWithLeastRecent()
{
    std::mt19937 random(7);
    const QStringList drawn = drawRound(mixedDeck, mixedProgress(), 20, 20, random);
    QCOMPARE(drawn.size(), mixedDeck.size());
    QCOMPARE(drawn.mid(7), (QStringList{"w2", "w1"}));
    std::mt19937 again(7);
    QCOMPARE(drawRound(mixedDeck, mixedProgress(), 20, 8, again).last(), QStringLiteral("w2"));
}

void TestLeitner::sameSeedSameRound()
{
    QStringList deck;
    for (int i = 0; i < 60; ++i)
        deck.append(QString::number(i));
    ExerciseProgress p;
    p.rounds = 3;
    for (int i = 0; i < 30; ++i)
        p.cards.insert(QString::number(i), {1 + i % 3, i % 4});
    QSet<QString> orders;
    for (quint32 seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 a(seed);
        std::mt19937 b(seed);
        const QStringList first = drawRound(deck, p, 4, 20, a);
        QCOMPARE(drawRound(deck, p, 4, 20, b), first);
        orders.insert(first.join(u','));
    }
    // Ties are broken by the generator, so other seeds give other rounds.
    QVERIFY(orders.size() > 1);
}

void TestLeitner::counts()
{
    const DeckCounts c = countBoxes(mixedDeck + QStringList{"gone"}, mixedProgress());
    QCOMPARE(c.fresh, 4); // n1-n3 and an id the progress does not know
    QCOMPARE(c.boxes, (std::array<int, boxCount>{2, 2, 1, 0, 1}));
    QCOMPARE(c.topTwoPercent(), 1 * 100 / 10);
}

QTEST_GUILESS_MAIN(TestLeitner)
#include "test_leitner.moc"
