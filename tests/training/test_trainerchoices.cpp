// SPDX-License-Identifier: GPL-3.0-or-later
// What the trainer window keeps of the learner's choices, and the answer keys
// of a question with fewer answers than keys.
#include "training/trainingwindow.h"

#include "support/datafixture.h"
#include "training/progressstore.h"

#include <QComboBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace training;

namespace {

// The chooser of the round's length: the one that offers both lengths.
QComboBox *lengthChooser(const TrainingWindow &w)
{
    for (QComboBox *box : w.findChildren<QComboBox *>()) {
        if (box->findData(shortRound) >= 0 && box->findData(longRound) >= 0)
            return box;
    }
    return nullptr;
}

int exerciseIndex(const TrainingWindow &w, const QString &key)
{
    for (int i = 0; i < w.exercises().size(); ++i)
        if (w.exercises()[i].key == key)
            return i;
    return -1;
}

} // namespace

class TestTrainerChoices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void roundLengthKept_data();
    void roundLengthKept();
    void keysBeyondTheAnswersDoNothing_data();
    void keysBeyondTheAnswersDoNothing();
};

void TestTrainerChoices::roundLengthKept_data()
{
    QTest::addColumn<int>("chosen");
    QTest::newRow("the long round") << longRound;
    QTest::newRow("back to the short round") << shortRound;
}

// The length chosen is what the chooser shows when the trainer opens again.
void TestTrainerChoices::roundLengthKept()
{
    QFETCH(int, chosen);
    QTemporaryDir progress;
    const int other = chosen == longRound ? shortRound : longRound;
    for (const int length : {other, chosen}) {
        TrainingWindow w(realDataFolder(), progress.path(), 1);
        QComboBox *box = lengthChooser(w);
        QVERIFY(box);
        const int index = box->findData(length);
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    TrainingWindow reopened(realDataFolder(), progress.path(), 1);
    QCOMPARE(reopened.progress().roundLength, chosen);
    QCOMPARE(lengthChooser(reopened)->currentData().toInt(), chosen);
    // The next round is as long (the 26 letters are more than either length).
    reopened.chooseExercise(exerciseIndex(reopened, QStringLiteral("letters/flag-name")));
    QCOMPARE(reopened.round().questions.size(), chosen);
}

void TestTrainerChoices::keysBeyondTheAnswersDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("F3") << int(Qt::Key_F3);
    QTest::newRow("F4") << int(Qt::Key_F4);
    QTest::newRow("3") << int(Qt::Key_3);
    QTest::newRow("4") << int(Qt::Key_4);
}

// A data folder whose only section has two signals gives questions of two
// answers: the keys of the third and fourth answer answer nothing.
void TestTrainerChoices::keysBeyondTheAnswersDoNothing()
{
    QFETCH(int, key);
    QTemporaryDir data;
    QVERIFY(writeDataFile(data.path(), QStringLiteral("or1.txt"),
                          {codeLine(QStringLiteral("KL"), QStringLiteral("первое")),
                           codeLine(QStringLiteral("KM"), QStringLiteral("второе"))}));
    QTemporaryDir progress;
    TrainingWindow w(data.path(), progress.path(), 5);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int exercise = exerciseIndex(w, QStringLiteral("general/or1/meaning-hoist"));
    QVERIFY(exercise >= 0);
    w.askCards(exercise, {0, 1});
    QCOMPARE(w.page(), int(TrainingWindow::QuestionPage));
    QCOMPARE(w.round().current().choices.size(), 2);

    QTest::keyClick(&w, Qt::Key(key));
    QCOMPARE(w.round().results.size(), 0);
    QTest::keyClick(&w, Qt::Key_F2);
    QCOMPARE(w.round().results.size(), 1);
}

QTEST_MAIN(TestTrainerChoices)
#include "test_trainerchoices.moc"
