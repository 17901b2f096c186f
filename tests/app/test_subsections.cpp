// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form1.h"
#include "core/linelookup.h"
#include "support/testwindow.h"
#include "ui/controls.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QtTest>

#include <algorithm>

// Drives the headings, the lists Combo7 and Combo8 and the section buttons in a window opened over
// a folder of small signal files. The usual path is a section button, then a heading that loads
// its file into the section's list, then a pick whose leading characters set the selectors and
// flag slots and look up the meaning for Text1. Before each test row init() builds a new folder
// and window, so no row sees the state another one left. The expected values come from the same
// constants and index helpers that write the files.
class SubsectionsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void headingFillsItsList_data();
    void headingFillsItsList();
    void sameHeadingTwiceGivesTheListOnce();
    void emptyOrMissingFileGivesEmptyList_data();
    void emptyOrMissingFileGivesEmptyList();
    void damagedFileGivesSensibleList();
    void pick_data();
    void pick();
    void pickWhileGeneralPairHidden();
    void visibilityStates_data();
    void visibilityStates();
    void sectionButtonResetsDecoding_data();
    void sectionButtonResetsDecoding();

private:
    // Declared before form, so the window is destroyed first and its folder is still there while
    // it goes.
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<Form1> form;
};

namespace {

const QString firstFlag =
    QStringLiteral("Вы ввели первый флаг двухбуквенного или трехбуквенного сигнала!");
// Compared letter for letter with the text the window shows, so it has to be spelled exactly as
// the program spells it.
const QString notFound = QStringLiteral("Сигнала с таким сочетанием флагов не сушествует!");

// Flag indexes of the selectors' items.
int letter(char c)
{
    // Takes capital letters only: 'A' gives 0 and 'Z' gives 25.
    return c - 'A';
}
int digit(int d)
{
    // The digits follow the letters with 0 at the end: 1 gives 26, 9 gives 34 and 0 gives 35.
    return d == 0 ? 35 : 25 + d;
}

const QString ab1 = QStringLiteral("AB1 Мне нужен врач");
// The third character is a blank, which makes this a two-flag signal. The meaning in these list
// files starts in column 5, one earlier than in the signal files.
const QString ac = QStringLiteral("AC  Я покидаю судно");
const QString ad3 = QStringLiteral("AD3 Поврежден руль");
const QString zz9 = QStringLiteral("ZZ9 Такого сигнала нет");
// Holds the awkward items on purpose: one of a single character, an empty one, and ZZ9, which has
// no line in ksv1.txt.
const QStringList or1 = {ab1, ac, ad3, QStringLiteral("A"), QString(), zz9};

const QString maa = QStringLiteral("MAA Прошу срочной медицинской помощи");
const QString mb5 = QStringLiteral("MB5 Больной без сознания");
const QString m5a = QStringLiteral("M5A Цифра вместо буквы");
const QStringList mr1 = {maa, mb5, QStringLiteral("M"), m5a};

// The meanings of the signal files start in column 6; AB1 has its own, longer
// meaning there, so that the meaning shown is told apart from the list item.
void writeSignalFiles(const ProgramFolder &folder)
{
    // AB stands before AB1, so a lookup of AB1 that stopped at the first two letters would find
    // the wrong meaning.
    folder.writeLines(QStringLiteral("ksv1.txt"),
                      {QStringLiteral("AB   Мне нужна помощь"),
                       QStringLiteral("AB1  Мне нужна помощь врача"),
                       QStringLiteral("AC   Я покидаю судно"),
                       QStringLiteral("AD3  Поврежден руль, не могу управляться")});
    folder.writeLines(QStringLiteral("medic.txt"),
                      {QStringLiteral("MAA  Прошу срочной медицинской помощи"),
                       QStringLiteral("MB5  Больной без сознания более часа")});
    folder.writeLines(QStringLiteral("or1.txt"), or1);
    // Each file carries its own number in both lines, so a heading that loads the wrong file is
    // noticed. For k = 2 the lines are "A2 подраздел 2" and "B2".
    for (int k = 2; k <= 8; ++k)
        folder.writeLines(
            QStringLiteral("or%1.txt").arg(k),
            {QStringLiteral("A%1 подраздел %1").arg(k), QStringLiteral("B%1").arg(k)});
    folder.writeLines(QStringLiteral("mr1.txt"), mr1);
    // The empty second line counts as an item too: visibilityStates() expects two items after
    // Label18.
    folder.writeLines(QStringLiteral("mr2.txt"), {QStringLiteral("MB5 советы"), QString()});
}

template <typename T> T *control(Form1 &form, const QString &name)
{
    T *found = form.controls().client->findChild<T *>(name);
    // The names come from the test tables as plain strings, so a misspelt one is a mistake in the
    // test. qFatal() ends the run with the name instead of returning null to a caller that would
    // use it.
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

QStringList items(const Selector *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->itemText(i));
    return texts;
}

QList<QLabel *> generalHeadingsOf(Form1 &f)
{
    // The eight headings of the general section. Label17 and Label18 belong to the medical one and
    // are checked on their own.
    return {f.controls().Label9,  f.controls().Label10, f.controls().Label11, f.controls().Label12,
            f.controls().Label13, f.controls().Label14, f.controls().Label15, f.controls().Label16};
}

int visibleCount(const QList<QLabel *> &headings)
{
    return int(std::count_if(headings.begin(), headings.end(),
                             [](const QLabel *h) { return h->isVisible(); }));
}

// A decoding display with something in every place a section button resets.
void showSomeSignal(Form1 &f)
{
    for (Selector *s : {f.controls().Combo1, f.controls().Combo2, f.controls().Combo3,
                        f.controls().Combo4, f.controls().Combo5, f.controls().Combo6}) {
        // Keeps the selector's signals from reaching the window, whose handlers would otherwise
        // start decoding and overwrite the text and slots this function sets. The block ends with
        // each turn of the loop.
        const QSignalBlocker blocker(s);
        s->setCurrentIndex(3);
    }
    for (QLabel *slot : {f.controls().Picture1, f.controls().Picture2, f.controls().Picture3}) {
        f.flags().showFlagPicture(slot, 3);
        f.flags().showFlagName(slot, 3);
    }
    f.controls().Text1->setText(QStringLiteral("значение"));
    for (QTimer *t : {f.controls().Timer1, f.controls().Timer2, f.controls().Timer3})
        t->start();
}

} // namespace

void SubsectionsTest::init()
{
    // The old window goes before its folder is replaced, since the assignment below deletes the
    // old folder.
    form.reset();
    folder = std::make_unique<ProgramFolder>();
    writeSignalFiles(*folder);
    // Opened only after the files are written, so the window finds the complete set. If the
    // QVERIFY below fails, Qt Test does not run the row, and the tests can use form without
    // checking it.
    form = openWindow(*folder);
    QVERIFY(form);
}

void SubsectionsTest::headingFillsItsList_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("medical");
    // Heading numbers run eight ahead of the file numbers: Label9 loads or1.txt and Label16 loads
    // or8.txt.
    for (int k = 1; k <= 8; ++k)
        QTest::newRow(qPrintable(QStringLiteral("Label%1").arg(k + 8)))
            << QStringLiteral("Label%1").arg(k + 8) << QStringLiteral("or%1.txt").arg(k) << false;
    QTest::newRow("Label17") << QStringLiteral("Label17") << QStringLiteral("mr1.txt") << true;
    QTest::newRow("Label18") << QStringLiteral("Label18") << QStringLiteral("mr2.txt") << true;
}

// The list takes the file's lines whole, nothing is chosen in it, Text1 is
// cleared, the section's selector pair is shown, and the selections, slots and
// flag show stay as they were.
void SubsectionsTest::headingFillsItsList()
{
    QFETCH(QString, heading);
    QFETCH(QString, file);
    QFETCH(bool, medical);
    QStringList lines;
    listFile(folder->dataPath(file), [&lines](const QString &line) { lines.append(line); });
    // Without this an unreadable file would give two empty lists, and the comparison below would
    // pass without showing anything.
    QVERIFY(!lines.isEmpty());

    click(medical ? form->controls().Command3 : form->controls().Command2);
    // Comes after the section button, because that button clears exactly what is set here. The
    // heading that follows must leave it alone.
    showSomeSignal(*form);
    WindowState before = windowState(*form);

    click(control<QLabel>(*form, heading));
    Selector *list = medical ? form->controls().Combo8 : form->controls().Combo7;
    QCOMPARE(items(list), lines);
    QCOMPARE(list->listIndex(), -1);
    QCOMPARE(form->controls().Text1->text(), QString());
    QCOMPARE(form->controls().Combo3->isVisible(), !medical);
    QCOMPARE(form->controls().Combo4->isVisible(), !medical);
    QCOMPARE(form->controls().Combo5->isVisible(), medical);
    QCOMPARE(form->controls().Combo6->isVisible(), medical);
    QCOMPARE(form->controls().Combo7->isVisible(), !medical);
    QCOMPARE(form->controls().Combo8->isVisible(), medical);

    const WindowState after = windowState(*form);
    // Only the first six entries have to match. The click refills a list and clears its selection,
    // so the whole record is not expected to stay equal.
    QCOMPARE(after.chosen.first(6), before.chosen.first(6));
    QCOMPARE(after.pictures, before.pictures);
    QCOMPARE(after.toolTips, before.toolTips);
    QCOMPARE(after.timers, before.timers);
}

void SubsectionsTest::sameHeadingTwiceGivesTheListOnce()
{
    click(form->controls().Command2);
    click(form->controls().Label9);
    click(form->controls().Label9);
    // A second click replaces the items and does not add to them: six lines must stay six and not
    // become twelve.
    QCOMPARE(items(form->controls().Combo7), or1);
    click(form->controls().Label10);
    QCOMPARE(items(form->controls().Combo7),
             QStringList({QStringLiteral("A2 подраздел 2"), QStringLiteral("B2")}));
    click(form->controls().Command3);
    click(form->controls().Label17);
    click(form->controls().Label17);
    QCOMPARE(items(form->controls().Combo8), mr1);
}

void SubsectionsTest::emptyOrMissingFileGivesEmptyList_data()
{
    QTest::addColumn<bool>("present");
    QTest::newRow("empty file") << true;
    QTest::newRow("missing file") << false;
}

void SubsectionsTest::emptyOrMissingFileGivesEmptyList()
{
    QFETCH(bool, present);
    // Removed in both rows and then written again without content in one, so the rows differ only
    // in whether the file exists. It is the file of Label12.
    QFile::remove(folder->dataPath(QStringLiteral("or4.txt")));
    if (present)
        folder->writeBytes(QStringLiteral("or4.txt"), QByteArray());
    click(form->controls().Command2);
    click(form->controls().Label9);
    // The list has to be full first; otherwise a count of 0 after the next heading would not show
    // that the old items were removed.
    QCOMPARE(form->controls().Combo7->count(), or1.size());
    form->controls().Text1->setText(QStringLiteral("что-то"));
    click(form->controls().Label12);
    QCOMPARE(form->controls().Combo7->count(), 0);
    QCOMPARE(form->controls().Text1->text(), QString());
}

// A line of 2 MB is kept as far as a listed line is kept, undefined bytes
// read as characters of their own, and the lines after them are items as usual.
void SubsectionsTest::damagedFileGivesSensibleList()
{
    {
        // The inner block closes the file, and so writes out its buffer, before the window reads
        // it.
        QFile file(folder->dataPath(QStringLiteral("or1.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A megabyte of commas, written twice with no line end between, makes one line of
        // 2,097,152 characters.
        const QByteArray chunk(1 << 20, ',');
        for (int i = 0; i < 2; ++i)
            QCOMPARE(file.write(chunk), chunk.size());
        file.write("\r\n\x98\x98\x98\r\nAB1 \"\r\n");
    }
    click(form->controls().Command2);
    click(form->controls().Label9);
    const QStringList list = items(form->controls().Combo7);
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0), QString(listingLineLimit, u','));
    QCOMPARE(list.at(1), QString(3, QChar(0x98)));
    // Three characters that stand for no flag: nothing is selected and Text1 stays empty.
    choose(form->controls().Combo7, 1);
    QCOMPARE(form->controls().Text1->text(), QString());
    QCOMPARE(form->controls().Combo2->listIndex(), -1);
    // Only the leading signal matters for the lookup. The stray quotation mark after it does not
    // stop AB1 from being found in ksv1.txt.
    choose(form->controls().Combo7, 2);
    QCOMPARE(form->controls().Text1->text(), QStringLiteral("Мне нужна помощь врача"));
}

// Selections and pictures are separate columns because they can differ. An index of -1 means no
// selection or an empty slot; AB1, for example, is expected as 0, 1 and 26 in both.
void SubsectionsTest::pick_data()
{
    QTest::addColumn<bool>("medical");
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<int>>("chosen");   // Combo2 and the section's second and third
    QTest::addColumn<QList<int>>("pictures"); // flags in Picture1 to Picture3

    const int A = letter('A'), B = letter('B'), C = letter('C'), D = letter('D');
    const int M = letter('M'), Z = letter('Z');
    QTest::newRow("three-flag signal")
        << false << QStringList{ab1} << QStringLiteral("Мне нужна помощь врача")
        << QList<int>{A, B, digit(1)} << QList<int>{A, B, digit(1)};
    QTest::newRow("two-flag signal, third character a blank")
        << false << QStringList{ac} << QStringLiteral("Я покидаю судно") << QList<int>{A, C, -1}
        << QList<int>{A, C, -1};
    // The first pick leaves a digit in the third selector and slot. The second has only two flags
    // and must take both back to -1, or the window would show AC1.
    QTest::newRow("two-flag signal clears the third selector")
        << false << QStringList{ab1, ac} << QStringLiteral("Я покидаю судно")
        << QList<int>{A, C, -1} << QList<int>{A, C, -1};
    QTest::newRow("two picks sharing the first flag")
        << false << QStringList{ab1, ad3} << QStringLiteral("Поврежден руль, не могу управляться")
        << QList<int>{A, D, digit(3)} << QList<int>{A, D, digit(3)};
    QTest::newRow("item of one character") << false << QStringList{QStringLiteral("A")} << firstFlag
                                           << QList<int>{A, -1, -1} << QList<int>{A, -1, -1};
    // A lone first flag empties the second and third slots, but the selectors keep the B and the 1
    // of the earlier signal.
    QTest::newRow("item of one character after a signal")
        << false << QStringList{ab1, QStringLiteral("A")} << firstFlag << QList<int>{A, B, digit(1)}
        << QList<int>{A, -1, -1};
    QTest::newRow("empty item") << false << QStringList{QString()} << QString()
                                << QList<int>{-1, -1, -1} << QList<int>{-1, -1, -1};
    // An empty item clears Text1 and nothing else, so the selectors and slots still show the
    // signal picked before it.
    QTest::newRow("empty item after a signal")
        << false << QStringList{ab1, QString()} << QString() << QList<int>{A, B, digit(1)}
        << QList<int>{A, B, digit(1)};
    // The flags are set before it is known whether the signal exists, so they stay on display next
    // to the message that it does not.
    QTest::newRow("signal not in the file")
        << false << QStringList{zz9} << notFound << QList<int>{Z, Z, digit(9)}
        << QList<int>{Z, Z, digit(9)};

    QTest::newRow("medical signal")
        << true << QStringList{maa} << QStringLiteral("Прошу срочной медицинской помощи")
        << QList<int>{M, A, A} << QList<int>{M, A, A};
    QTest::newRow("two medical picks sharing the first flag")
        << true << QStringList{maa, mb5} << QStringLiteral("Больной без сознания более часа")
        << QList<int>{M, B, digit(5)} << QList<int>{M, B, digit(5)};
    QTest::newRow("medical item of one character")
        << true << QStringList{QStringLiteral("M")} << firstFlag << QList<int>{M, -1, -1}
        << QList<int>{M, -1, -1};
    // The refused digit leaves its refusal in Text1, so the third flag is
    // looked up, and M5A is no signal.
    QTest::newRow("medical signal with a digit second")
        << true << QStringList{m5a} << notFound << QList<int>{M, digit(5), A}
        << QList<int>{M, -1, A};
}

void SubsectionsTest::pick()
{
    QFETCH(bool, medical);
    QFETCH(QStringList, picks);
    QFETCH(QString, shown);
    QFETCH(QList<int>, chosen);
    QFETCH(QList<int>, pictures);

    click(medical ? form->controls().Command3 : form->controls().Command2);
    click(medical ? form->controls().Label17 : form->controls().Label9);
    Selector *list = medical ? form->controls().Combo8 : form->controls().Combo7;
    // The picks follow one another in the same window and only the state after the last one is
    // compared, which is how leftovers of an earlier pick come to light.
    for (const QString &item : picks)
        chooseText(list, item);

    QCOMPARE(form->controls().Text1->text(), shown);
    QCOMPARE(list->text(), picks.last());
    QCOMPARE(list->listIndex(), list->findText(picks.last()));
    // Combo2 holds the first flag in both sections. The second and third are in Combo3 and Combo4
    // for the general section, in Combo5 and Combo6 for the medical one.
    const QList<Selector *> selectors = {
        form->controls().Combo2, medical ? form->controls().Combo5 : form->controls().Combo3,
        medical ? form->controls().Combo6 : form->controls().Combo4};
    QList<int> actual;
    for (const Selector *s : selectors)
        actual.append(s->listIndex());
    QCOMPARE(actual, chosen);
    const QList<QLabel *> flagSlots = {form->controls().Picture1, form->controls().Picture2,
                                       form->controls().Picture3};
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(shownFlag(*form, flagSlots[n]), pictures[n]);
        // An empty slot is expected as -1, which is no index for Picture6, so the tool tip is
        // compared only where a flag is shown.
        if (pictures[n] >= 0)
            QCOMPARE(flagSlots[n]->toolTip(), form->Picture6(pictures[n]).ToolTipText);
    }
    // The other section's selectors are not touched.
    for (const Selector *s :
         medical ? QList<Selector *>{form->controls().Combo3, form->controls().Combo4}
                 : QList<Selector *>{form->controls().Combo5, form->controls().Combo6})
        QCOMPARE(s->listIndex(), -1);
}

// Command11 hides the general selectors but leaves Combo7 in place. A pick there must still go to
// the hidden Combo3 and Combo4, since the list decides the section and not the pair on the screen,
// and it must not bring them back into view.
void SubsectionsTest::pickWhileGeneralPairHidden()
{
    click(form->controls().Command2);
    click(form->controls().Label9);
    click(form->controls().Command11);
    QVERIFY(!form->controls().Combo3->isVisible());
    QVERIFY(form->controls().Combo7->isVisible());
    chooseText(form->controls().Combo7, ab1);
    QCOMPARE(form->controls().Text1->text(), QStringLiteral("Мне нужна помощь врача"));
    QCOMPARE(form->controls().Combo2->listIndex(), letter('A'));
    QCOMPARE(form->controls().Combo3->listIndex(), letter('B'));
    QCOMPARE(form->controls().Combo4->listIndex(), digit(1));
    QCOMPARE(form->controls().Combo5->listIndex(), -1);
    QCOMPARE(form->controls().Combo6->listIndex(), -1);
    QVERIFY(!form->controls().Combo3->isVisible());
    QVERIFY(!form->controls().Combo4->isVisible());
    QVERIFY(form->controls().Combo5->isVisible());
    QVERIFY(form->controls().Combo6->isVisible());
}

void SubsectionsTest::visibilityStates_data()
{
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<bool>("generalHeadings");
    QTest::addColumn<bool>("medicalHeadings");
    QTest::addColumn<bool>("combo7");
    QTest::addColumn<int>("combo7Items");
    QTest::addColumn<bool>("combo8");
    QTest::addColumn<int>("combo8Items");
    QTest::addColumn<bool>("image6");
    QTest::addColumn<bool>("generalPair");

    // Puts the name and the presses in first and hands back the row, so each call below streams
    // only the remaining eight values, in the order of the columns.
    const auto row = [](const char *name, const QStringList &presses) -> QTestData & {
        return QTest::newRow(name) << presses;
    };
    const int g = int(or1.size());
    const int m = int(mr1.size());
    row("at start", {}) << false << false << true << 0 << false << 0 << true << true;
    row("general", {"Command2"}) << true << false << true << 0 << false << 0 << false << true;
    row("general heading", {"Command2", "Label9"})
        << true << false << true << g << false << 0 << false << true;
    // Pressing the button of the current section again keeps the list. Going to the other section
    // and back, as two rows further down, empties it.
    row("general twice keeps Combo7", {"Command2", "Label9", "Command2"})
        << true << false << true << g << false << 0 << false << true;
    row("medical after general heading", {"Command2", "Label9", "Command3"})
        << false << true << false << 0 << true << 0 << false << true;
    row("back to general needs a heading", {"Command2", "Label9", "Command3", "Command2"})
        << true << false << true << 0 << false << 0 << false << true;
    // The section button alone leaves the general selector pair on the screen. The pair changes
    // only when a heading of the other section is clicked.
    row("medical", {"Command3"}) << false << true << false << 0 << true << 0 << false << true;
    row("medical heading", {"Command3", "Label17"})
        << false << true << false << 0 << true << m << false << false;
    row("medical twice keeps Combo8", {"Command3", "Label17", "Command3"})
        << false << true << false << 0 << true << m << false << false;
    // The same rule the other way round: the medical pair stays until a general heading is
    // clicked, as the next row does.
    row("general after medical heading", {"Command3", "Label17", "Command2"})
        << true << false << true << 0 << false << 0 << false << false;
    row("general heading after medical", {"Command3", "Label17", "Command2", "Label9"})
        << true << false << true << g << false << 0 << false << true;
    row("single-letter after general heading", {"Command2", "Label9", "Command1"})
        << false << false << true << g << false << 0 << true << true;
    // Command1 hides the headings and brings Image6 back, but leaves the current list, its items
    // and the selector pair as they were.
    row("single-letter after medical heading", {"Command3", "Label18", "Command1"})
        << false << false << false << 0 << true << 2 << true << false;
}

void SubsectionsTest::visibilityStates()
{
    QFETCH(QStringList, presses);
    QFETCH(bool, generalHeadings);
    QFETCH(bool, medicalHeadings);
    QFETCH(bool, combo7);
    QFETCH(int, combo7Items);
    QFETCH(bool, combo8);
    QFETCH(int, combo8Items);
    QFETCH(bool, image6);
    QFETCH(bool, generalPair);

    // Looked up as plain widgets because the presses mix buttons and labels.
    for (const QString &name : presses)
        click(control<QWidget>(*form, name));
    // The headings appear and disappear as a group, so any count between 0 and 8 is an error in
    // either case.
    QCOMPARE(visibleCount(generalHeadingsOf(*form)), generalHeadings ? 8 : 0);
    QCOMPARE(form->controls().Label17->isVisible(), medicalHeadings);
    QCOMPARE(form->controls().Label18->isVisible(), medicalHeadings);
    QCOMPARE(form->controls().Combo7->isVisible(), combo7);
    QCOMPARE(form->controls().Combo7->count(), combo7Items);
    QCOMPARE(form->controls().Combo8->isVisible(), combo8);
    QCOMPARE(form->controls().Combo8->count(), combo8Items);
    QCOMPARE(form->controls().Image6->isVisible(), image6);
    QCOMPARE(form->controls().Combo3->isVisible(), generalPair);
    QCOMPARE(form->controls().Combo4->isVisible(), generalPair);
    // The two pairs are exact opposites: one of them is on the screen in each state, and not both.
    QCOMPARE(form->controls().Combo5->isVisible(), !generalPair);
    QCOMPARE(form->controls().Combo6->isVisible(), !generalPair);
}

void SubsectionsTest::sectionButtonResetsDecoding_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Command2") << QStringLiteral("Command2");
    QTest::newRow("Command3") << QStringLiteral("Command3");
}

// After a picked signal and with the flag show running, either button leaves
// no selection, empty slots, a stopped show and an empty Text1.
void SubsectionsTest::sectionButtonResetsDecoding()
{
    QFETCH(QString, button);
    click(form->controls().Command2);
    click(form->controls().Label9);
    chooseText(form->controls().Combo7, ab1);
    QVERIFY(!form->controls().Text1->text().isEmpty());
    // The pick touched neither the medical selectors nor the flag show. This fills them as well,
    // so each reset checked below has something to undo.
    showSomeSignal(*form);

    // In the row for Command2 this is the second press within the same section. The reset must
    // happen there too, although the section does not change.
    click(control<QPushButton>(*form, button));
    for (const Selector *s :
         {form->controls().Combo1, form->controls().Combo2, form->controls().Combo3,
          form->controls().Combo4, form->controls().Combo5, form->controls().Combo6}) {
        QCOMPARE(s->listIndex(), -1);
        // The text is checked besides the index, so that a selector without a selection does not
        // go on showing the old letter.
        QCOMPARE(s->text(), QString());
    }
    for (const QLabel *slot :
         {form->controls().Picture1, form->controls().Picture2, form->controls().Picture3})
        QCOMPARE(shownFlag(*form, slot), -1);
    for (const QTimer *t :
         {form->controls().Timer1, form->controls().Timer2, form->controls().Timer3})
        QVERIFY(!t->isActive());
    QCOMPARE(form->controls().Text1->text(), QString());
    QVERIFY(!form->controls().Image6->isVisible());
}

QTEST_MAIN(SubsectionsTest)
#include "test_subsections.moc"
