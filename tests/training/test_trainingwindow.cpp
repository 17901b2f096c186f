// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/trainingwindow.h"

#include "support/datafixture.h"
#include "training/answerbutton.h"
#include "training/answers.h"
#include "training/boxchart.h"
#include "ui/messagebox.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using namespace training;

namespace {

int exerciseIndex(const TrainingWindow &w, const QString &key)
{
    for (int i = 0; i < w.exercises().size(); ++i)
        if (w.exercises()[i].key == key)
            return i;
    return -1;
}

// The answer slot (0-3) holding the right card of the current question.
int rightSlot(const TrainingWindow &w, const Exercise &e)
{
    const Question &q = w.round().current();
    return int(q.choices.indexOf(e.deck.at(q.deckPosition)));
}

QString labelText(const TrainingWindow &w, const char *name)
{
    const auto *label = w.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

} // namespace

class TestTrainingWindow : public QObject
{
    Q_OBJECT

private slots:
    void roundByKeys_data();
    void roundByKeys();
    void typedLetter();
    void reset_data();
    void reset();
    void damagedFileIsToldOnce();
    void escapeCloses();
    void tabReachesEveryControl();
    void cleanup() { setMessageBoxResponder({}); }
};

void TestTrainingWindow::roundByKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("flag to letter") << QStringLiteral("letters/flag-name");
    QTest::newRow("hoist to meaning") << QStringLiteral("general/or1/hoist-meaning");
    QTest::newRow("meaning to hoist") << QStringLiteral("medical/mr2/meaning-hoist");
}

// Keys 1-4 and Enter through a whole round to its summary: every other
// answer right. The summary and the progress saved say the same as the keys.
void TestTrainingWindow::roundByKeys()
{
    QFETCH(QString, key);
    QTemporaryDir progress;
    QStringList missed;
    {
        TrainingWindow w(realDataFolder(), progress.path(), 5);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.chooseExercise(exerciseIndex(w, key));
        const Exercise &e = w.exercises()[exerciseIndex(w, key)];
        QCOMPARE(w.round().questions.size(), shortRound);
        for (int i = 0; i < shortRound; ++i) {
            const int right = rightSlot(w, e);
            QVERIFY(right >= 0);
            const int slot = i % 2 == 0 ? right : (right + 1) % answersPerQuestion;
            const Card &card = e.card(w.round().current().deckPosition);
            if (i % 2 == 1)
                missed.append(card.id);
            QTest::keyClick(&w, char('1' + slot));
            QCOMPARE(w.round().results.size(), i + 1);
            QCOMPARE(w.round().results.last(), i % 2 == 0);
            const QString said = labelText(w, "feedback");
            QVERIFY2(
                said.startsWith(i % 2 == 0 ? QStringLiteral("Верно") : QStringLiteral("Неверно")),
                qPrintable(said));
            QVERIFY2(said.contains(card.meaning.isEmpty() ? card.label : card.meaning),
                     qPrintable(said));
            QTest::keyClick(&w, char('1' + right)); // a second answer counts for nothing
            QCOMPARE(w.round().results.size(), i + 1);
            QTest::keyClick(&w, Qt::Key_Return);
        }
        QCOMPARE(w.findChild<QStackedWidget *>(QStringLiteral("pages"))->currentIndex(), 1);
        QCOMPARE(labelText(w, "summary"), QStringLiteral("Раунд окончен. Верно: 5, неверно: 5."));
        QCOMPARE(w.findChild<QListWidget *>(QStringLiteral("again"))->count(), 5);
    }
    // After a restart: the new cards are in box 1, the right ones due after
    // that box's days, the wrong ones again today.
    ProgressStore store(progress.path());
    const Progress saved = store.load();
    QVERIFY(store.loadNote().isEmpty());
    const ExerciseProgress p = saved.exercises.value(key);
    QCOMPARE(p.cards.size(), shortRound);
    const QDate today = QDate::currentDate();
    for (auto it = p.cards.begin(); it != p.cards.end(); ++it) {
        QCOMPARE(it->box, 1);
        QCOMPARE(it->due, missed.contains(it.key()) ? today : today.addDays(daysOfBox(1)));
    }
}

void TestTrainingWindow::typedLetter()
{
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 9);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const Exercise &e = w.exercises()[exerciseIndex(w, QStringLiteral("letters/flag-name"))];
    w.chooseExercise(exerciseIndex(w, e.key));
    auto *edit = w.findChild<QLineEdit *>(QStringLiteral("typedEdit"));
    QVERIFY(edit && edit->isVisible());
    const QString letter = e.card(w.round().current().deckPosition).typed;
    edit->setFocus();
    QTest::keyClicks(edit, letter.toLower());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(w.round().results, QList<bool>{true});
    QTest::keyClick(&w, Qt::Key_Return);
    const QString other = e.card(w.round().current().deckPosition).typed == "Q" ? "W" : "Q";
    edit->setFocus();
    QTest::keyClicks(edit, other);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(w.round().results, (QList<bool>{true, false}));
}

void TestTrainingWindow::reset_data()
{
    QTest::addColumn<int>("answerCode");
    QTest::newRow("yes") << int(answerYes);
    QTest::newRow("no") << int(answerNo);
}

void TestTrainingWindow::reset()
{
    QFETCH(int, answerCode);
    const auto answer = MessageBoxAnswer(answerCode);
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 3);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_1);
    QVERIFY(!w.progress().exercises.isEmpty());
    QString asked;
    MessageBoxStyles askedStyle;
    setMessageBoxResponder([&](const QString &prompt, MessageBoxStyles style, const QString &) {
        asked = prompt;
        askedStyle = style;
        return answer;
    });
    w.findChild<QPushButton *>(QStringLiteral("resetButton"))->click();
    QVERIFY(asked.startsWith(QStringLiteral("Сбросить прогресс")));
    QVERIFY(askedStyle.testFlag(mbYesNo));
    QCOMPARE(w.progress().exercises.isEmpty(), answer == answerYes);
    w.waitForSaves();
    ProgressStore store(progress.path());
    QCOMPARE(store.load().exercises.isEmpty(), answer == answerYes);
    const auto *chart = w.findChild<BoxChart *>();
    QVERIFY(chart);
    QCOMPARE(chart->boxCounts()[0] + chart->boxCounts()[1], answer == answerYes ? 0 : 1);
}

void TestTrainingWindow::damagedFileIsToldOnce()
{
    QTemporaryDir progress;
    QFile file(progress.filePath(QStringLiteral("progress.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"version\": 1, \"roundLength\": ");
    file.close();
    {
        TrainingWindow w(realDataFolder(), progress.path(), 1);
        QVERIFY(labelText(w, "statusLine").contains(QStringLiteral("начинаем заново")));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_1);
    }
    TrainingWindow again(realDataFolder(), progress.path(), 1);
    QCOMPARE(labelText(again, "statusLine"), QString());
    QVERIFY(!again.progress().exercises.isEmpty());
}

void TestTrainingWindow::escapeCloses()
{
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 1);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

// Tab, from wherever the focus starts, reaches every control of the question
// page a user works with: the exercise and round-length choosers, the tabs,
// the four answers and the typed answer.
void TestTrainingWindow::tabReachesEveryControl()
{
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 1);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QList<QWidget *> wanted;
    for (QComboBox *chooser : w.findChildren<QComboBox *>())
        wanted.append(chooser);
    for (QTabBar *tabs : w.findChildren<QTabBar *>())
        wanted.append(tabs);
    for (AnswerButton *answer : w.findChildren<AnswerButton *>())
        wanted.append(answer);
    wanted.append(w.findChild<QLineEdit *>());
    QCOMPARE(wanted.size(), 2 + 1 + 4 + 1);
    QSet<QWidget *> reached{QApplication::focusWidget()};
    for (int n = 0; n < 40 && QApplication::focusWidget(); ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    for (QWidget *widget : std::as_const(wanted))
        QVERIFY2(widget && reached.contains(widget),
                 widget ? widget->metaObject()->className() : "missing");
}

QTEST_MAIN(TestTrainingWindow)
#include "test_trainingwindow.moc"
