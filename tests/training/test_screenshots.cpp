// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the trainer for the documentation, on the real data with a
// fixed seed. Skipped unless KRYU71_SCREENSHOT_DIR names the folder to write
// them to, e.g. under Xvfb:
//   KRYU71_SCREENSHOT_DIR=docs QT_QPA_PLATFORM=xcb build/tests/training_test_screenshots
#include "training/trainingwindow.h"

#include "support/datafixture.h"
#include "support/skipping.h"

#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace training;

class TestScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void pictures();
};

void TestScreenshots::pictures()
{
    const QString out = qEnvironmentVariable("KRYU71_SCREENSHOT_DIR");
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 71);
    w.resize(780, 640);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow(); // there may be no window manager to do it
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // Rounds of letters and of one subsection, every third answer wrong, so
    // that the chart has something to show.
    const QStringList practised = {QStringLiteral("general/or4/meaning-hoist"),
                                   QStringLiteral("letters/flag-name")};
    int index = 0;
    for (const QString &key : practised) {
        index = 0;
        while (w.exercises()[index].key != key)
            ++index;
        w.chooseExercise(index);
        const Exercise &e = w.exercises()[index];
        for (int round = 0; round < 9; ++round) {
            for (int asked = 0; !w.round().finished(); ++asked) {
                const Question &q = w.round().current();
                const int right = int(q.choices.indexOf(e.deck.at(q.deckPosition)));
                const int slot = asked % 3 == 2 ? (right + 1) % int(q.choices.size()) : right;
                QTest::keyClick(&w, char('1' + slot));
                QTest::keyClick(&w, Qt::Key_Return);
            }
            QTest::keyClick(&w, Qt::Key_Return); // from the summary to a new round
        }
    }
    // The new round's first question, answered wrong to show the feedback.
    const Question &q = w.round().current();
    const int right = int(q.choices.indexOf(w.exercises()[index].deck.at(q.deckPosition)));
    QTest::keyClick(&w, char('1' + (right + 2) % 4));
    QTest::qWait(100);
    QVERIFY(w.grab().save(QDir(out).filePath(QStringLiteral("training-question.png"))));

    w.findChild<QTabWidget *>()->setCurrentIndex(1);
    QTest::qWait(100);
    QVERIFY(w.grab().save(QDir(out).filePath(QStringLiteral("training-progress.png"))));
}

KRYU71_TEST_MAIN_WITH(TestScreenshots, "KRYU71_SCREENSHOT_DIR")
#include "test_screenshots.moc"
