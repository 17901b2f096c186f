// SPDX-License-Identifier: GPL-3.0-or-later
#include "handbook/handbookwindow.h"

#include "core/bytesource.h"
#include "core/codetables.h"
#include "core/hoist.h"
#include "core/morse.h"
#include "support/datafixture.h"
#include "ui/hoistview.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString dataPath(const QString &name)
{
    return realDataFolder() + u'/' + name;
}

// The row of `table` whose first cell is looked up by `query`; -1 if none.
int rowFor(const QTableWidget *table, const QString &query)
{
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 0)->data(HandbookWindow::queryRole).toString() == query)
            return r;
    }
    return -1;
}

} // namespace

// «Справочник» over the real data set, driven from the keyboard.
class HandbookWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HandbookWindow> window;

private slots:
    void init()
    {
        window = std::make_unique<HandbookWindow>(realDataFolder());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
    }
    void cleanup() { window.reset(); }

    // Every control a user can reach has a name a screen reader says.
    void namedControls()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Справочник"));
        for (int tab = 0; tab < window->tabs()->count(); ++tab) {
            window->tabs()->setCurrentIndex(tab);
            for (QWidget *child : window->findChildren<QWidget *>()) {
                if (child->focusPolicy() != Qt::NoFocus && child->isVisibleTo(window.get()))
                    QVERIFY2(!child->accessibleName().isEmpty(), child->metaObject()->className());
            }
        }
    }

    // The icebreaker tab: every signal of the file, drawn as its hoist, with
    // both meanings.
    void icebreakerRows()
    {
        const QList<codetables::IcebreakerSignal> read = codetables::readIcebreakerSignals(
            DataInput::file(dataPath(codetables::icebreakerFile)));
        QTableWidget *table = window->table(HandbookWindow::IcebreakerTab);
        QVERIFY(!read.isEmpty());
        QCOMPARE(table->rowCount(), read.size());
        for (int r = 0; r < read.size(); ++r) {
            QCOMPARE(table->item(r, 0)->data(Qt::AccessibleTextRole).toString(), read[r].code);
            const HoistView *view = table->cellWidget(r, 0)->findChild<HoistView *>();
            QVERIFY2(view, qPrintable(read[r].code));
            QCOMPARE(view->flags(), hoist::hoistOf(read[r].code));
            QCOMPARE(table->item(r, 1)->text(), read[r].fromIcebreaker);
            if (!read[r].fromAssisted.isEmpty())
                QCOMPARE(table->item(r, 2)->text(), read[r].fromAssisted);
        }
    }

    // The distress tab lists the signals of distress and none of the
    // near-misses; each says how it is made.
    void distressRows()
    {
        const QList<codetables::DistressSignal> read =
            codetables::readDistressSignals(DataInput::file(dataPath(codetables::distressFile)));
        QTableWidget *table = window->table(HandbookWindow::DistressTab);
        QStringList shown;
        for (int r = 0; r < table->rowCount(); ++r)
            shown.append(table->item(r, 1)->text());
        QStringList distress;
        for (const codetables::DistressSignal &s : read) {
            if (s.distress) {
                distress.append(s.text);
                QCOMPARE(table->item(int(distress.size()) - 1, 0)->text(),
                         codetables::meansShown(s.means));
            }
        }
        QVERIFY(distress.size() < read.size());
        QCOMPARE(shown, distress);
    }

    // The spelling tab gives each word with its stress and, under the
    // table, the rule for figures.
    void spellingRows()
    {
        const codetables::PhoneticTable read =
            codetables::readPhoneticTable(DataInput::file(dataPath(codetables::phoneticFile)));
        QTableWidget *table = window->table(HandbookWindow::SpellingTab);
        QCOMPARE(table->rowCount(), read.words.size());
        for (int r = 0; r < read.words.size(); ++r)
            QCOMPARE(table->item(r, 2)->text(), codetables::stressedRussian(read.words[r]));
        const int alfa = rowFor(table, QStringLiteral("A"));
        QVERIFY(alfa >= 0);
        QVERIFY(table->item(alfa, 2)->text().contains(QChar(0x0301)));
        QCOMPARE(table->item(alfa, 3)->text(), QStringLiteral("1-й слог"));
        auto *rule = window->findChild<QLabel *>(QStringLiteral("figureRule"));
        QVERIFY(rule);
        QCOMPARE(rule->text(), read.figureRule);
        QCOMPARE(rule->textFormat(), Qt::PlainText);
    }

    // The Morse tab: every letter and figure, then every procedure signal.
    void morseRows()
    {
        QTableWidget *table = window->table(HandbookWindow::MorseTab);
        QCOMPARE(table->rowCount(), 36 + morse::procedureSignalCount);
        const int n = rowFor(table, QStringLiteral("N"));
        QVERIFY(n >= 0);
        QCOMPARE(table->item(n, 1)->text(), QStringLiteral("–·"));
        const int ar = rowFor(table, QStringLiteral("AR"));
        QVERIFY(ar >= 0);
        QVERIFY(!table->item(ar, 2)->text().isEmpty());
    }

    // A row chosen with Enter, or with the button, is handed on for the
    // finder by its code or words.
    void chooseRow_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("byButton");
        QTest::newRow("icebreaker WM") << int(HandbookWindow::IcebreakerTab) << "WM" << false;
        QTest::newRow("icebreaker figure") << int(HandbookWindow::IcebreakerTab) << "4" << true;
        QTest::newRow("distress NC") << int(HandbookWindow::DistressTab) << "NC" << false;
        QTest::newRow("spelling letter") << int(HandbookWindow::SpellingTab) << "Q" << true;
        QTest::newRow("procedure signal") << int(HandbookWindow::MorseTab) << "AR" << false;
    }
    void chooseRow()
    {
        QFETCH(int, tab);
        QFETCH(QString, query);
        QFETCH(bool, byButton);
        QSignalSpy spy(window.get(), &HandbookWindow::lookUp);
        window->tabs()->setCurrentIndex(tab);
        QTableWidget *table = window->table(HandbookWindow::Tab(tab));
        const int row = rowFor(table, query);
        QVERIFY(row >= 0);
        table->setFocus();
        table->setCurrentCell(row, 1);
        if (byButton)
            window->findChild<QPushButton *>(QStringLiteral("findButton"))->click();
        else
            QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), query);
    }

    // A distress signal with no group of its own is looked up by its words.
    void chooseSignalWithoutCode()
    {
        QSignalSpy spy(window.get(), &HandbookWindow::lookUp);
        window->tabs()->setCurrentIndex(HandbookWindow::DistressTab);
        QTableWidget *table = window->table(HandbookWindow::DistressTab);
        table->setCurrentCell(0, 0);
        QTest::keyClick(table, Qt::Key_Enter);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), table->item(0, 1)->text());
    }

    void escapeCloses()
    {
        window->table(HandbookWindow::IcebreakerTab)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    // Text from the files is shown as it stands; a folder without the files
    // gives empty tables and the Morse table, which the program knows.
    void fixtureFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString marked = QStringLiteral("<b>Идите</b> &amp; вперёд.");
        QVERIFY(writeDataFile(dir.path(), codetables::icebreakerFile,
                              {QStringLiteral("A, \"%1\", Иду.").arg(marked)}));
        HandbookWindow fixture(dir.path());
        QCOMPARE(fixture.table(HandbookWindow::IcebreakerTab)->item(0, 1)->text(), marked);
        QCOMPARE(fixture.table(HandbookWindow::DistressTab)->rowCount(), 0);
        QCOMPARE(fixture.table(HandbookWindow::SpellingTab)->rowCount(), 0);
        QVERIFY(fixture.table(HandbookWindow::MorseTab)->rowCount() > 0);
    }
};

QTEST_MAIN(HandbookWindowTest)
#include "test_handbookwindow.moc"
