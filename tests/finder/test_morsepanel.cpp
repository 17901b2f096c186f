// SPDX-License-Identifier: GPL-3.0-or-later
// The finder's Morse: the code on show or the procedure signal typed, in dots
// and dashes, with what a procedure signal means; and the sending settings
// kept for the user.
#include "support/datafixture.h"

#include "core/morse.h"
#include "finder/finderwindow.h"
#include "finder/morsepanel.h"
#include "finder/resultdelegate.h"
#include "ui/morselamp.h"
#include "ui/morserow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestMorsePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shownForTheTypedText_data();
    void shownForTheTypedText();
    void everyCodeRowShowsItsMorse_data();
    void everyCodeRowShowsItsMorse();
    void sendingIsKept();
    void damagedMeaningsFile();
};

void TestMorsePanel::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
}

void TestMorsePanel::shownForTheTypedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // empty: no Morse shown
    QTest::addColumn<QString>("meaning"); // empty: no procedure signal; else its start

    QTest::newRow("a code") << "CD3"
                            << "-.-. -.. ...--"
                            << "";
    QTest::newRow("a code in lower case") << "cd"
                                          << "-.-. -.."
                                          << "";
    QTest::newRow("a medical code") << "MAA"
                                    << "-- .- .-"
                                    << "";
    QTest::newRow("distress") << "SOS"
                              << "...---..."
                              << "SOS — сигнал бедствия";
    QTest::newRow("ending, one character") << "AR"
                                           << ".-.-."
                                           << "AR — сигнал окончания";
    QTest::newRow("the answer") << "tttt"
                                << "- - - -"
                                << "TTTT — ответ на вызов";
    QTest::newRow("the call") << "AA AA AA"
                              << ".-.- / .-.- / .-.-"
                              << "AA AA AA — вызов";
    QTest::newRow("erase") << "EEEEEEEE"
                           << ". . . . . . . ."
                           << "EEEEEEEE — сигнал стирания";
    // Words: the Morse of the result chosen in the list, as it moves.
    QTest::newRow("words") << "буксир"
                           << "chosen"
                           << "";
    // Sent as far as one signal goes, and said so.
    QTest::newRow("a very long erase")
        << QString(morse::characterLimit * 3, u'E')
        << QStringList(QString(morse::characterLimit, u'.').split(QString(), Qt::SkipEmptyParts))
               .join(u' ')
        << "EEEEEEEE — сигнал стирания";
    QTest::newRow("nothing typed") << ""
                                   << ""
                                   << "";
}

void TestMorsePanel::shownForTheTypedText()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, meaning);

    FinderWindow window(realDataFolder());
    window.show();
    window.findChild<QLineEdit *>(QStringLiteral("query"))->setText(typed);
    MorsePanel *panel = window.morsePanel();
    QCOMPARE(panel->isVisible(), !written.isEmpty());
    auto *results = window.findChild<QListWidget *>(QStringLiteral("results"));
    if (written == QStringLiteral("chosen")) {
        QVERIFY(results->count() > 1);
        for (int row : {0, 1}) {
            results->setCurrentRow(row);
            const QString code = results->currentItem()->data(Qt::UserRole).toString();
            QCOMPARE(panel->row()->written(), morse::written(morse::readText(code)));
        }
    } else if (!written.isEmpty()) {
        QCOMPARE(panel->row()->written(), written);
        QVERIFY(panel->row()->soundButton()->isEnabled());
    }
    QCOMPARE(panel->row()->cutNote()->isVisible(), typed.size() > morse::characterLimit);
    QCOMPARE(panel->meaning()->isVisible(), !meaning.isEmpty());
    if (!meaning.isEmpty()) {
        QVERIFY2(panel->meaning()->text().startsWith(meaning),
                 qPrintable(panel->meaning()->text()));
        QCOMPARE(panel->meaning()->textFormat(), Qt::PlainText);
    }
}

void TestMorsePanel::everyCodeRowShowsItsMorse_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("written"); // empty: no Morse in the row
    // Distress signals made without flags have no code: nothing to send.
    QTest::newRow("a light signal, no code") << "красные звёзды" << 0 << ""
                                             << "";
    QTest::newRow("a medical code") << "красные звёзды" << 1 << "MEZ"
                                    << "-- . --..";
    QTest::newRow("a single letter") << "мне нужен лоцман" << 0 << "G"
                                     << "--.";
    QTest::newRow("two letters") << "мне нужен лоцман" << 3 << "AN"
                                 << ".- -.";
    QTest::newRow("letters and a figure") << "следите за линём" << 0 << "GT1"
                                          << "--. - .----";
}

// Each row of the list carries its code's Morse, drawn on a line of its own
// and said by a screen reader; «Свет» acts on the chosen row, and on a row
// with no code it does nothing.
void TestMorsePanel::everyCodeRowShowsItsMorse()
{
    QFETCH(QString, typed);
    QFETCH(int, row);
    QFETCH(QString, code);
    QFETCH(QString, written);

    FinderWindow window(realDataFolder());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *query = window.findChild<QLineEdit *>(QStringLiteral("query"));
    query->setText(typed);
    auto *results = window.findChild<QListWidget *>(QStringLiteral("results"));
    QVERIFY(results->count() > row);
    QListWidgetItem *item = results->item(row);
    QCOMPARE(item->data(Qt::UserRole).toString(), code);

    QCOMPARE(item->data(ResultDelegate::morseRole).toString(), written);
    const QString said = item->data(Qt::AccessibleTextRole).toString();
    QVERIFY2(said.startsWith(item->text()), qPrintable(said));
    QCOMPARE(said.endsWith(written), true);
    QCOMPARE(said == item->text(), written.isEmpty());

    // From a row with a code: nothing of its Morse is left to send.
    results->setCurrentRow(row == 0 ? 1 : 0);
    results->setCurrentRow(row);
    MorsePanel *panel = window.morsePanel();
    QCOMPARE(panel->isVisible(), !written.isEmpty());
    QCOMPARE(panel->row()->lightButton()->isEnabled(), !written.isEmpty());
    // A button's shortcut presses it as a click would, the click coming
    // when the button is let go a moment later.
    QSignalSpy clicked(panel->row()->lightButton(), &QPushButton::clicked);
    QTest::keyClick(query, Qt::Key_L, Qt::ControlModifier);
    if (written.isEmpty()) {
        QTest::qWait(300);
        QCOMPARE(clicked.size(), 0);
        QVERIFY(!panel->row()->lamp()->isRunning());
    } else {
        QTRY_COMPARE(clicked.size(), 1);
        QVERIFY(panel->row()->lamp()->isRunning());
    }
    if (!written.isEmpty())
        QCOMPARE(panel->row()->written(), written);
}

// What the settings row is set to is what the next window starts with, and a
// stored value out of its range is brought into it.
void TestMorsePanel::sendingIsKept()
{
    {
        MorseSendingRow row;
        auto boxes = row.findChildren<QSpinBox *>();
        QCOMPARE(boxes.size(), 4);
        boxes[0]->setValue(25);
        boxes[1]->setValue(12);
        boxes[2]->setValue(650);
        boxes[3]->setValue(40);
        const MorseSending s = row.sending();
        QCOMPARE(s.wpm, 25);
        QCOMPARE(s.overallWpm, 12);
        QCOMPARE(s.hz, 650);
        QCOMPARE(s.volumePercent, 40);
    }
    {
        QSettings settings;
        const MorseSending s = MorseSending::load(settings);
        QCOMPARE(s.wpm, 25);
        QCOMPARE(s.overallWpm, 12);
        QCOMPARE(s.hz, 650);
        QCOMPARE(s.volumePercent, 40);
        settings.setValue(QStringLiteral("morse/wpm"), 500);
        settings.setValue(QStringLiteral("morse/tone"), QStringLiteral("высокий"));
        settings.setValue(QStringLiteral("morse/overallWpm"), 2);
    }
    QSettings settings;
    const MorseSending s = MorseSending::load(settings);
    QCOMPARE(s.wpm, morse::fastestWpm);
    QCOMPARE(s.hz, morse::defaultTone);
    QCOMPARE(s.overallWpm, morse::slowestWpm);
    QSettings().clear();
}

// Without the meanings' file the signal is still named and sent.
void TestMorsePanel::damagedMeaningsFile()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("morse.txt")), QByteArray(3000, '\x01')));
    MorsePanel panel(dir.path());
    panel.show();
    panel.showFor(QStringLiteral("AR"), QString());
    QVERIFY(panel.meaning()->isVisible());
    QVERIFY(panel.meaning()->text().startsWith(QStringLiteral("AR — служебный сигнал")));
    QCOMPARE(panel.row()->written(), QStringLiteral(".-.-."));
}

QTEST_MAIN(TestMorsePanel)
#include "test_morsepanel.moc"
