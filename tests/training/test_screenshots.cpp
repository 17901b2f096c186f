// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the trainer for the documentation, on the real data with a
// fixed seed. Skipped unless KRYU71_SCREENSHOT_DIR names the folder to write
// them to, e.g. under Xvfb:
//   KRYU71_SCREENSHOT_DIR=docs QT_QPA_PLATFORM=xcb build/tests/training_test_screenshots
#include "training/trainingwindow.h"

#include "support/datafixture.h"
#include "support/skipping.h"
#include "training/keyingpad.h"
#include "training/morseexercises.h"
#include "training/morseprompt.h"
#include "ui/morselamp.h"
#include "ui/windowplacement.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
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

namespace {

int rightSlot(const TrainingWindow &w)
{
    const Question &q = w.round().current();
    return int(q.choices.indexOf(w.exercises()[q.exercise].deck.at(q.deckPosition)));
}

int indexOf(const TrainingWindow &w, const QString &key)
{
    for (int i = 0; i < w.exercises().size(); ++i)
        if (w.exercises()[i].key == key)
            return i;
    return -1;
}

} // namespace

void TestScreenshots::pictures()
{
    const QString out = qEnvironmentVariable("KRYU71_SCREENSHOT_DIR");
    // A virtual display has no sound: the Morse question says so.
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse");
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(WindowPlacement::settingsPath());
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 71);
    w.show();
    w.resize(820, 700);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow(); // there may be no window manager to do it
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto shoot = [&](const char *name) {
        QTest::qWait(150);
        QVERIFY(w.grab().save(QDir(out).filePath(QLatin1String(name))));
    };

    // Rounds of letters and of two subsections, every third answer wrong, so
    // that the start page and the chart have something to show.
    const QStringList practised = {QStringLiteral("general/or4/meaning-hoist"),
                                   QStringLiteral("medical/mr1/hoist-meaning"),
                                   QStringLiteral("letters/flag-name")};
    for (const QString &key : practised) {
        w.chooseExercise(indexOf(w, key));
        for (int asked = 0; !w.round().finished(); ++asked) {
            const int right = rightSlot(w);
            const int slot =
                asked % 3 == 2 ? (right + 1) % int(w.round().current().choices.size()) : right;
            QTest::keyClick(&w, Qt::Key(Qt::Key_F1 + slot));
            QTest::keyClick(&w, Qt::Key_Return);
        }
    }
    shoot("training-summary.png");
    w.findChild<QPushButton *>(QStringLiteral("startPageButton"))->click();
    shoot("training-start.png");

    // A question of the subsection, answered wrong to show the reply.
    w.chooseExercise(indexOf(w, QStringLiteral("general/or4/meaning-hoist")));
    QTest::keyClick(&w, Qt::Key(Qt::Key_F1 + (rightSlot(w) + 2) % 4));
    shoot("training-question.png");

    // A procedure signal keyed by hand, one dash a little short: the strip
    // shows it outside its band and the keyer says so.
    const int sending = indexOf(w, QStringLiteral("send/signals/key"));
    QVERIFY(sending >= 0);
    w.keyingPad()->toneBox()->setChecked(false); // the picture is taken without sound
    w.chooseExercise(sending);
    const Exercise &signalsToKey = w.exercises()[sending];
    for (int p = 0; p < signalsToKey.deck.size(); ++p)
        if (signalsToKey.card(p).id == QStringLiteral("AR"))
            w.askCards(sending, {p});
    KeyingPad *pad = w.keyingPad();
    double ms = 0;
    pad->setClock([&ms] { return ms; });
    const QList<double> dots = {1.1, 0.9, 3.2, 1.1, 0.8, 1, 1.7, 1.2, 1.1};
    for (qsizetype i = 0; i < dots.size(); ++i) {
        if (i % 2 == 0)
            pad->press();
        ms += dots[i] * morse::dotMs(pad->wpm());
        if (i % 2 == 0)
            pad->release();
    }
    pad->finish();
    shoot("trainer-sending.png");

    w.findChild<QTabWidget *>()->setCurrentIndex(1);
    shoot("training-progress.png");

    // Receiving Morse by light and sound: the first character answered,
    // the second chosen wrong, the lamp caught lit while it is sent again.
    w.findChild<QTabWidget *>()->setCurrentIndex(0);
    w.chooseExercise(indexOf(w, morseCharactersKey + QStringLiteral("sound-light")));
    QTest::keyClick(&w, Qt::Key(Qt::Key_F1 + rightSlot(w)));
    QTest::keyClick(&w, Qt::Key_Return);
    QTest::keyClick(&w, Qt::Key(Qt::Key_F1 + (rightSlot(w) + 1) % 4));
    QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(w.morseQuestion()->lamp()->isLit());
    QVERIFY(w.grab().save(QDir(out).filePath(QStringLiteral("trainer-morse.png"))));
}

KRYU71_TEST_MAIN_WITH(TestScreenshots, "KRYU71_SCREENSHOT_DIR")
#include "test_screenshots.moc"
