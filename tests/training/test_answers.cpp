// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/answers.h"

#include "core/flagcatalogue.h"
#include "core/hoist.h"
#include "support/datafixture.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace training;

namespace {

const Exercise *findExercise(const QList<Exercise> &all, const QString &key)
{
    for (const Exercise &e : all)
        if (e.key == key)
            return &e;
    return nullptr;
}

// How many different answer texts the cards of `group` show.
int distinctTexts(const Exercise &e, int group)
{
    QSet<QString> texts;
    for (const Card &c : e.pool->cards)
        if (c.group == group)
            texts.insert(shownText(c, e.answer));
    return int(texts.size());
}

// Every rule a question's answers must keep, checked for one draw; returns
// false (after a failed QVERIFY) on the first broken rule.
bool checkChoices(const Exercise &e, int position, const QList<int> &choices, bool sameGroup)
{
    const int right = e.deck.at(position);
    const Card &card = e.pool->cards.at(right);
    [&] {
        QCOMPARE(choices.count(right), 1);
        QSet<QString> texts;
        for (int c : choices) {
            const Card &choice = e.pool->cards.at(c);
            const QString text = shownText(choice, e.answer);
            QVERIFY2(!text.isEmpty(), qPrintable(choice.id));
            QVERIFY2(!texts.contains(text), qPrintable(e.key + u' ' + card.id + u' ' + choice.id));
            texts.insert(text);
            if (c != right && sameGroup)
                QVERIFY2(choice.group == card.group,
                         qPrintable(e.key + u' ' + card.id + u' ' + choice.id));
        }
    }();
    return !QTest::currentTestFailed();
}

} // namespace

class TestAnswers : public QObject
{
    Q_OBJECT

private slots:
    void realData_data();
    void realData();
    void realDecksHoldEverySignal();
    void sharedMeaningIsNeverAWrongAnswer();
    void smallGroupBorrowsFromNearest();
    void tooFewAnswersInAll();
    void pennantClasses();
};

void TestAnswers::realData_data()
{
    QTest::addColumn<QString>("key");
    for (const Exercise &e : buildExercises(realDataFolder()))
        QTest::newRow(qPrintable(e.key)) << e.key;
}

// Every card of every exercise over the real data set: four answers, the
// right one once, no two showing the same text, the wrong ones from the
// card's own subsection or class while it has enough.
void TestAnswers::realData()
{
    QFETCH(QString, key);
    const QList<Exercise> all = buildExercises(realDataFolder());
    const Exercise *e = findExercise(all, key);
    QVERIFY(e);
    QVERIFY2(e->deck.size() >= answersPerQuestion, qPrintable(key));
    std::mt19937 random(11);
    for (int position = 0; position < e->deck.size(); ++position) {
        const QList<int> choices = answerChoices(*e, position, random);
        QCOMPARE(choices.size(), answersPerQuestion);
        const int group = e->card(position).group;
        if (!checkChoices(*e, position, choices, distinctTexts(*e, group) >= answersPerQuestion))
            return;
    }
}

// Every line of the section files is a card of its subsection's exercises.
void TestAnswers::realDecksHoldEverySignal()
{
    int general = 0;
    int medical = 0;
    for (const Exercise &e : buildExercises(realDataFolder())) {
        if (e.key.endsWith(QLatin1String("/meaning-hoist")))
            (e.key.startsWith(QLatin1String("general/")) ? general : medical) += int(e.deck.size());
        if (e.key.startsWith(QLatin1String("single/")))
            QCOMPARE(e.deck.size(), lastLetterFlag + 1);
    }
    QCOMPARE(general, 1372);
    QCOMPARE(medical, 445);
}

// Two signals of a subsection share a meaning: asked for one by its hoist,
// the other's meaning must never stand among the wrong answers.
void TestAnswers::sharedMeaningIsNeverAWrongAnswer()
{
    QTemporaryDir dir;
    QVERIFY(writeDataFile(dir.path(), QStringLiteral("or1.txt"),
                          {codeLine("AA", "Same meaning."), codeLine("AB", "Same meaning."),
                           codeLine("AC", "Other one."), codeLine("AD", "Other two."),
                           codeLine("AE", "Other three."), codeLine("AE", "Repeated code."), "",
                           "??   not a code"}));
    const QList<Exercise> all = buildExercises(dir.path());
    const Exercise *e = findExercise(all, QStringLiteral("general/or1/hoist-meaning"));
    QVERIFY(e);
    QCOMPARE(e->deckIds(), (QStringList{"AA", "AB", "AC", "AD", "AE"}));
    for (quint32 seed = 0; seed < 50; ++seed) {
        std::mt19937 random(seed);
        for (int position = 0; position < e->deck.size(); ++position) {
            const QList<int> choices = answerChoices(*e, position, random);
            QCOMPARE(choices.size(), answersPerQuestion);
            if (!checkChoices(*e, position, choices, true))
                return;
        }
    }
}

// or8 has two signals: one wrong answer from itself, the rest from its
// nearest neighbour or7, never from the far or1.
void TestAnswers::smallGroupBorrowsFromNearest()
{
    QTemporaryDir dir;
    QVERIFY(writeDataFile(dir.path(), QStringLiteral("or1.txt"),
                          {codeLine("AA", "a"), codeLine("AB", "b"), codeLine("AC", "c")}));
    QVERIFY(writeDataFile(dir.path(), QStringLiteral("or7.txt"),
                          {codeLine("BA", "d"), codeLine("BB", "e"), codeLine("BC", "f")}));
    QVERIFY(writeDataFile(dir.path(), QStringLiteral("or8.txt"),
                          {codeLine("ZA", "g"), codeLine("ZB", "h")}));
    const QList<Exercise> all = buildExercises(dir.path());
    const Exercise *e = findExercise(all, QStringLiteral("general/or8/meaning-hoist"));
    QVERIFY(e);
    QCOMPARE(e->deckIds(), (QStringList{"ZA", "ZB"}));
    for (quint32 seed = 0; seed < 30; ++seed) {
        std::mt19937 random(seed);
        const QList<int> choices = answerChoices(*e, 0, random);
        QCOMPARE(choices.size(), answersPerQuestion);
        QStringList codes;
        for (int c : choices)
            codes.append(e->pool->cards.at(c).code);
        QVERIFY2(codes.contains("ZA") && codes.contains("ZB"), qPrintable(codes.join(u' ')));
        QVERIFY2(!codes.contains("AA") && !codes.contains("AB") && !codes.contains("AC"),
                 qPrintable(codes.join(u' ')));
    }
}

void TestAnswers::tooFewAnswersInAll()
{
    QTemporaryDir dir;
    QVERIFY(writeDataFile(dir.path(), QStringLiteral("mr1.txt"),
                          {codeLine("MAA", "x"), codeLine("MAB", "x"), codeLine("MAC", "y")}));
    const QList<Exercise> all = buildExercises(dir.path());
    const Exercise *e = findExercise(all, QStringLiteral("medical/mr1/hoist-meaning"));
    QVERIFY(e);
    std::mt19937 random(3);
    const QList<int> choices = answerChoices(*e, 0, random);
    QCOMPARE(choices.size(), 2); // "x" once, "y" once
    QVERIFY(checkChoices(*e, 0, choices, true));
}

// The answering pennant is a class of its own: its wrong answers come from
// the substitutes next to it; numeral pennants and substitutes keep to their
// own class.
void TestAnswers::pennantClasses()
{
    const QList<Exercise> all = buildExercises(QString());
    const Exercise *e = findExercise(all, QStringLiteral("pennants/flag-name"));
    QVERIFY(e);
    QCOMPARE(e->deck.size(), flagCount - lastLetterFlag - 1);
    const int answering = hoist::firstSubstitute - 1;
    for (int position = 0; position < e->deck.size(); ++position) {
        const Card &card = e->card(position);
        std::mt19937 random(position);
        for (int c : answerChoices(*e, position, random)) {
            const int flag = e->pool->cards.at(c).flag;
            if (card.flag == answering)
                QVERIFY2(flag == answering || flag >= hoist::firstSubstitute, qPrintable(card.id));
            else
                QCOMPARE(flag < answering, card.flag < answering);
        }
    }
}

QTEST_MAIN(TestAnswers)
#include "test_answers.moc"
