// SPDX-License-Identifier: GPL-3.0-or-later
// The classroom's ways in from the main window: «Печать…» in the window's
// actions, and the finder drawing a typed text that is no code as hoists,
// whose «Печать…» opens the print window with those hoists chosen.
#include "app/learningwindows.h"
#include "classroom/printwindow.h"
#include "finder/finderwindow.h"
#include "support/datafixture.h"
#include "support/testwindow.h"
#include "training/trainingwindow.h"
#include "ui/hoistpanel.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Drives the main window through its own actions and looks at the print window that results.
// LearningWindows is the meeting point: its actions open the finder, the trainer and the print
// window, and its accessors return the open window or null. The tests check which item the print
// window has chosen, so they cover the hand-over from trainer and finder rather than the printing.
class ClassroomWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // Test mode makes QStandardPaths answer with separate test locations, so what is stored
    // through it stays out of the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void printActionOpensOneWindow()
    {
        TestWindow w;
        QVERIFY(w.loadAndShow());
        LearningWindows &learning = w.form->learningWindows();
        QVERIFY(w.form->actions().contains(learning.printerAction()));
        QCOMPARE(learning.printerAction()->shortcut(), QKeySequence(QKeySequence::Print));
        learning.printerAction()->trigger();
        classroom::PrintWindow *window = learning.printWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        learning.printerAction()->trigger();
        // The second trigger must yield the same pointer: an open print window is reused, not
        // doubled.
        QCOMPARE(learning.printWindow(), window);
        learning.closeAll();
        // Waits with the event loop running, because the window may go away only after closeAll()
        // has returned.
        QTRY_VERIFY(!learning.printWindow());
    }

    void trainerPrintsItsCards()
    {
        TestWindow w;
        QVERIFY(w.loadAndShow());
        LearningWindows &learning = w.form->learningWindows();
        learning.trainerAction()->trigger();
        TrainingWindow *trainer = learning.trainingWindow();
        QVERIFY(trainer);
        // Exercise 1 is chosen below, so there must be at least two; taking the second also tells
        // a real hand-over from a default of the first.
        QVERIFY(trainer->exercises().size() > 1);
        trainer->chooseExercise(1);
        QAction *print = trainer->findChild<QAction *>(QStringLiteral("printCardsAction"));
        QVERIFY(print && trainer->actions().contains(print));
        QCOMPARE(print->shortcut(), QKeySequence(QKeySequence::Print));
        print->trigger();
        QVERIFY(learning.printWindow());
        QCOMPARE(learning.printWindow()->chosenKey(),
                 classroom::PrintWindow::cardsKey(trainer->exercises().at(1).key));
    }

    void finderDrawsText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("a ship's name") << "kruzenshtern" << true;
        QTest::newRow("a call sign with figures") << "UBCD 7" << true;
        QTest::newRow("a known code") << "CD3" << false;
        // Looks like a code just as CD3 does, but the data file written by the test holds CD3
        // alone. The text therefore matches no signal and is drawn as hoists.
        QTest::newRow("a code of no signal") << "CD4" << true;
        QTest::newRow("Russian words") << QStringLiteral("буксир") << false;
    }
    void finderDrawsText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, drawn);
        TestWindow w;
        // Written before loadAndShow(), so that the signal is there when the window loads its
        // data.
        QVERIFY(w.writeDataFile(QStringLiteral("ksv1.txt"),
                                {codeLine(QStringLiteral("CD3"), QStringLiteral("Смысл CD3"))}));
        QVERIFY(w.loadAndShow());
        LearningWindows &learning = w.form->learningWindows();
        learning.finderAction()->trigger();
        FinderWindow *finder = learning.finderWindow();
        QVERIFY(finder);
        finder->findChild<QLineEdit *>(QStringLiteral("query"))->setText(typed);
        HoistPanel *panel = finder->hoistPanel();
        // Checked straight after setText(), without waiting: the panel has to appear or stay
        // hidden within the text change itself.
        QCOMPARE(panel->isVisible(), drawn);
        if (!drawn)
            return;
        QCOMPARE(panel->text(), typed);
        // The button is found by its accessible name. If none bears it, nothing is clicked and the
        // check for a print window below fails.
        for (QPushButton *b : panel->findChildren<QPushButton *>())
            if (b->accessibleName() == QStringLiteral("Печать подъёмов"))
                b->click();
        classroom::PrintWindow *window = learning.printWindow();
        QVERIFY(window);
        QCOMPARE(window->chosenKey(), classroom::PrintWindow::hoistKey);
        // The panel keeps the text as typed, while the printout's title is in capitals:
        // "kruzenshtern" becomes "KRUZENSHTERN".
        QCOMPARE(window->printout()->title(), typed.toUpper());
    }
};

QTEST_MAIN(ClassroomWindowsTest)
#include "test_classroomwindows.moc"
