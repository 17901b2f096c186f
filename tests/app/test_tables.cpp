// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form1.h"
#include "reference/tables.h"
#include "support/testwindow.h"
#include "ui/controls.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QtTest>

// Clicks the table buttons of the main window and compares Text1 with the text expected from each
// button's file. One shared list ties button, file, source lines and expected text together:
// writeTables puts it on disk, and the tests take their expectations from the same entries. Each
// test makes a ProgramFolder of its own and opens the window on it, and the missing-file test
// leaves that folder without tables.
class TablesTest : public QObject
{
    Q_OBJECT

private slots:
    void buttonShowsItsTable_data();
    void buttonShowsItsTable();
    void sameButtonTwiceShowsTheTableOnce();
    void missingTableEmptiesText();
    void changesNothingButText();
};

namespace {

struct Table
{
    const char *button;
    const char *file;
    QStringList lines;
    QString shown;
};

// Each table file holds text of its own, so that a button reading the wrong
// file shows the wrong text.
const QList<Table> &tables()
{
    // Outside quotes a comma parts two fields and the blank after it goes, so "1 Голова, 2 Шея"
    // shows as two lines; inside quotes it stays, as in "Йод, 5%". The empty second line of
    // tabl2.txt gives an empty field, hence the doubled \r\n. Keep the order: a test below takes
    // entries 0 and 3 by index.
    static const QList<Table> all = {
        {"Command4",
         "tabl1.txt",
         {QStringLiteral("0, Азимут, 1 Курс")},
         QStringLiteral("0\r\nАзимут\r\n1 Курс\r\n")},
        {"Command5",
         "tabl2.txt",
         {QStringLiteral("\"Скорость, узлы\""), QString()},
         QStringLiteral("Скорость, узлы\r\n\r\n")},
        {"Command6",
         "tabl3.txt",
         {QStringLiteral("Время"), QStringLiteral("1 Январь,2 Февраль")},
         QStringLiteral("Время\r\n1 Январь\r\n2 Февраль\r\n")},
        {"Command7",
         "tablM1.txt",
         {QStringLiteral("1 Голова, 2 Шея")},
         QStringLiteral("1 Голова\r\n2 Шея\r\n")},
        {"Command8", "tablM2.txt", {QStringLiteral("Ангина")}, QStringLiteral("Ангина\r\n")},
        {"Command9",
         "tablM3.txt",
         {QStringLiteral("\"Аспирин\", \"Йод, 5%\"")},
         QStringLiteral("Аспирин\r\nЙод, 5%\r\n")},
    };
    return all;
}

void writeTables(const ProgramFolder &folder)
{
    for (const Table &t : tables())
        folder.writeLines(QLatin1String(t.file), t.lines);
}

// Searches the form's children by object name; null when no QPushButton bears it.
QPushButton *button(Form1 &form, const QString &name)
{
    return form.findChild<QPushButton *>(name);
}

} // namespace

void TablesTest::buttonShowsItsTable_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown");
    for (const Table &t : tables())
        QTest::newRow(t.button) << QString::fromLatin1(t.button) << t.shown;
}

void TablesTest::buttonShowsItsTable()
{
    QFETCH(QString, button);
    QFETCH(QString, shown);
    ProgramFolder folder;
    writeTables(folder);
    const auto form = openWindow(folder);
    QVERIFY(form);
    // The leading :: reaches the helper function, whose name the fetched QString hides here.
    click(::button(*form, button));
    QCOMPARE(form->controls().Text1->text(), shown);
}

void TablesTest::sameButtonTwiceShowsTheTableOnce()
{
    ProgramFolder folder;
    writeTables(folder);
    const auto form = openWindow(folder);
    QVERIFY(form);
    click(form->controls().Command7);
    click(form->controls().Command7);
    // Entry 3 is Command7's. Were the text appended instead of replaced, it would stand here
    // twice.
    QCOMPARE(form->controls().Text1->text(), tables().at(3).shown);
    click(form->controls().Command4);
    QCOMPARE(form->controls().Text1->text(), tables().at(0).shown);
}

void TablesTest::missingTableEmptiesText()
{
    ProgramFolder folder;
    const auto form = openWindow(folder);
    QVERIFY(form);
    QVERIFY(!form->controls().Text1->text().isEmpty()); // the start-up hint
    click(form->controls().Command5);
    QCOMPARE(form->controls().Text1->text(), QString());
}

// With the flag show running, a signal on show in the selectors and slots, the
// general headings and a subsection list on the window, a table button leaves
// all of it as it was.
void TablesTest::changesNothingButText()
{
    ProgramFolder folder;
    writeTables(folder);
    folder.writeLines(QStringLiteral("or1.txt"),
                      {QStringLiteral("AB1 что-то"), QStringLiteral("C")});
    const auto form = openWindow(folder);
    QVERIFY(form);
    click(form->controls().Command2);
    click(form->controls().Label9);
    {
        // While blocked, the combo boxes take their new index without emitting signals, so no slot
        // connected to them reacts. The inner braces end the blocking before the table buttons are
        // clicked.
        const QSignalBlocker b2(form->controls().Combo2), b3(form->controls().Combo3),
            b7(form->controls().Combo7);
        form->controls().Combo2->setCurrentIndex(0);
        form->controls().Combo3->setCurrentIndex(1);
        form->controls().Combo7->setCurrentIndex(1);
    }
    form->flags().showFlagPicture(form->controls().Picture1, 0);
    form->flags().showFlagName(form->controls().Picture1, 0);
    form->flags().showFlagPicture(form->controls().Picture2, 1);
    for (QTimer *t : {form->controls().Timer1, form->controls().Timer2, form->controls().Timer3})
        t->start();
    // Taken once, after all the setting up, so every button is held against the same state and a
    // change made by an early one cannot slip into the reference.
    const WindowState before = windowState(*form);

    for (const Table &t : tables()) {
        click(button(*form, QLatin1String(t.button)));
        // Proves that the click did something; a dead button would pass the state comparison.
        QCOMPARE(form->controls().Text1->text(), t.shown);
        QCOMPARE(windowState(*form), before);
    }
}

QTEST_MAIN(TablesTest)
#include "test_tables.moc"
