// SPDX-License-Identifier: GPL-3.0-or-later
// The finder and the trainer beside the main window: opened by their actions,
// one at a time, closed with the main window; a signal chosen in the finder
// decoded through the selectors; a complement digit after a signal that takes
// one from a table.
#include "app/form1.h"
#include "app/learningwindows.h"
#include "core/flagcatalogue.h"
#include "core/hoist.h"
#include "extras/captionpainter.h"
#include "finder/finderwindow.h"
#include "handbook/handbookwindow.h"
#include "signals/decoding.h"
#include "training/trainingwindow.h"
#include "ui/controls.h"
#include "ui/plaintext.h"

#include "support/datafixture.h"
#include "support/testwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

namespace {

// The same string is written to the data file and expected back in the decoded text, so a change
// here reaches both. Naming table II in the brackets sets this signal apart from the CE one below,
// which cites no table.
const QString cdMeaning = QStringLiteral("Мне нужна помощь: ... (дополнение из таблицы II).");
const QString ceMeaning = QStringLiteral("Сигнал без таблицы.");

// The data folder every case uses: CD takes a complement from table II, CE
// takes none, CE1 is a signal of its own; MAA and MQE of the medical section,
// MQE citing table М-I.
void writeData(const TestWindow &w)
{
    // One line per letter flag, ending in the flag's selector text, so the line for N carries
    // "Смысл буквы N". The found-signal rows expect the text to start there, without the Combo1
    // item written in front of it.
    QStringList single;
    for (int i = 0; i <= lastLetterFlag; ++i)
        single << flagEntry(i).combo1Item + QStringLiteral("  Смысл буквы ") +
                      flagEntry(i).selectorItem;
    // An empty line parts the letters from the line for K with one digit, which the K1 row expects
    // as its text.
    single << QString() << QStringLiteral("K с одной цифрой — связь (дополнение из таблицы I).");
    QVERIFY(w.writeDataFile(QStringLiteral("1bukva.txt"), single));
    // There is deliberately no CD3 line: the text for CD with 3 has to be put together from the CD
    // line and table II. CE1 does have its own line, although CE cites no table.
    QVERIFY(w.writeDataFile(QStringLiteral("ksv1.txt"),
                            {codeLine(QStringLiteral("CD"), cdMeaning),
                             codeLine(QStringLiteral("CE"), ceMeaning),
                             codeLine(QStringLiteral("CE1"), QStringLiteral("Смысл CE1"))}));
    QVERIFY(w.writeDataFile(
        QStringLiteral("medic.txt"),
        {codeLine(QStringLiteral("MAA"), QStringLiteral("Прошу медицинской консультации.")),
         codeLine(QStringLiteral("MQE"), QStringLiteral("Перелом (дополнение из таблицы М-I)."))}));
    // The first line is the table's title; the items follow, each beginning with its digits.
    QVERIFY(w.writeDataFile(QStringLiteral("tabl1.txt"),
                            {QStringLiteral("Таблица I"), QStringLiteral("1 — Флагами")}));
    // Only 0 and 3 are listed, which leaves 7 as a digit the table lacks.
    QVERIFY(w.writeDataFile(QStringLiteral("tabl2.txt"),
                            {QStringLiteral("Таблица II"), QStringLiteral("0 — Вода"),
                             QStringLiteral("3 — Водоотливные средства")}));
    // The item's key has two digits, so the medical code MQE32 is three letters followed by 32.
    QVERIFY(w.writeDataFile(QStringLiteral("tablM1.txt"),
                            {QStringLiteral("Таблица М-I"), QStringLiteral("32 — Ключица")}));
}

// The texts chosen in the selectors, in the order given. A selector with nothing chosen (a
// negative index) counts as an empty string whatever text it holds, so expected lists can write ""
// for it.
QStringList chosenTexts(const QList<Selector *> &selectors)
{
    QStringList texts;
    for (const Selector *selector : selectors)
        texts << (selector->listIndex() < 0 ? QString() : selector->text());
    return texts;
}

} // namespace

// Each case builds its own TestWindow, writes the data files before loadAndShow() and then works
// through the selectors, actions or buttons, so no case depends on what another left behind. The
// checks read the main window's controls and the windows LearningWindows reports as open.
class TestLearningWindows : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first case, so that standard paths already point to Qt's test locations
    // when a window is made, not to the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void complementDigit_data();
    void complementDigit();
    void foundSignalDecoded_data();
    void foundSignalDecoded();
    void actionsOpenOneWindowEach();
    void closingTheMainWindowClosesThem();
    void captionButtons_data();
    void captionButtons();
    void handbookRowOpensTheFinder();
};

// The first flag is C in each row; the columns give the second and third flags and the whole text
// expected.
void TestLearningWindows::complementDigit_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    QTest::addColumn<QString>("text");
    const QString &notFound = decoding::notFoundMessage;
    // CD cites table II and the table has a 3, so the result is the CD meaning, a line break, and
    // the table's name with its item.
    QTest::newRow("digit with its table item")
        << "D"
        << "3"
        << cdMeaning + decoding::lineBreak +
               QStringLiteral("Дополнение из таблицы II: 3 — Водоотливные средства");
    QTest::newRow("digit the table lacks") << "D"
                                           << "7" << notFound;
    // CD does cite a table, but A is a letter, and a complement has to be a digit.
    QTest::newRow("letter after a complement signal") << "D"
                                                      << "A" << notFound;
    // Table II has an item 3, yet CE does not cite it, so the digit must not be looked up there.
    QTest::newRow("signal citing no table") << "E"
                                            << "3" << notFound;
    // The file's own CE1 line is used, although CE with any other digit would find nothing.
    QTest::newRow("three-flag line wins") << "E"
                                          << "1" << QStringLiteral("Смысл CE1");
}

void TestLearningWindows::complementDigit()
{
    QFETCH(QString, second);
    QFETCH(QString, third);
    QFETCH(QString, text);
    TestWindow w;
    writeData(w);
    QVERIFY(w.loadAndShow());
    const MainControls &c = w.form->controls();
    // Clears the selectors and picture slots first, so that the text and flags checked below come
    // from the three choices that follow.
    click(c.Command10);
    QVERIFY(chooseText(c.Combo2, QStringLiteral("C")));
    QVERIFY(chooseText(c.Combo3, second));
    QVERIFY(chooseText(c.Combo4, third));
    QCOMPARE(c.Text1->text(), text);
    // The third flag is shown even in the rows whose text is the not-found message: the slot
    // follows the selector, not the outcome of decoding.
    QCOMPARE(shownFlag(*w.form, c.Picture3), hoist::flagIndexOf(third[0]));
}

void TestLearningWindows::foundSignalDecoded_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("medical");
    QTest::addColumn<QStringList>("general");          // Combo1 to Combo4
    QTest::addColumn<QStringList>("medicalSelectors"); // Combo5, Combo6
    QTest::addColumn<QString>("textStart");
    // A single letter goes to Combo1 under its spoken name, and the two- and three-flag selectors
    // stay empty.
    QTest::newRow("single letter") << "N" << false << QStringList{"november", "", "", ""}
                                   << QStringList{"", ""} << "Смысл буквы N";
    QTest::newRow("two flags") << "CE" << false << QStringList{"", "C", "E", ""}
                               << QStringList{"", ""} << ceMeaning;
    QTest::newRow("two flags and a complement")
        << "CD3" << false << QStringList{"", "C", "D", "3"} << QStringList{"", ""} << cdMeaning;
    // The leading M stays in Combo2, while the other two letters go to the medical selectors
    // Combo5 and Combo6 instead of Combo3 and Combo4.
    QTest::newRow("medical") << "MAA" << true << QStringList{"", "M", "", ""}
                             << QStringList{"A", "A"} << "Прошу медицинской консультации.";
    // No selector holds the 32; it shows only in the text, as the item added after the line break.
    QTest::newRow("medical with its table item")
        << "MQE32" << true << QStringList{"", "M", "", ""} << QStringList{"Q", "E"}
        << "Перелом (дополнение из таблицы М-I).\r\nДополнение из таблицы М-I: 32 — Ключица";
    // Only the letter is selected, as kilo; the digit changes the text from the meaning of K to
    // the line for K with one digit.
    QTest::newRow("letter with a digit") << "K1" << false << QStringList{"kilo", "", "", ""}
                                         << QStringList{"", ""} << "K с одной цифрой";
}

void TestLearningWindows::foundSignalDecoded()
{
    QFETCH(QString, code);
    QFETCH(bool, medical);
    QFETCH(QStringList, general);
    QFETCH(QStringList, medicalSelectors);
    QFETCH(QString, textStart);
    TestWindow w;
    writeData(w);
    QVERIFY(w.loadAndShow());
    const MainControls &c = w.form->controls();
    w.form->learningWindows().finderAction()->trigger();
    FinderWindow *finder = w.form->learningWindows().finderWindow();
    QVERIFY(finder);
    // Emitting the signal stands in for a choice made in the finder's list. The checks follow
    // without waiting, so the main window must have set its selectors by the time the emit
    // returns.
    emit finder->signalChosen(code);

    QCOMPARE(chosenTexts({c.Combo1, c.Combo2, c.Combo3, c.Combo4}), general);
    QCOMPARE(chosenTexts({c.Combo5, c.Combo6}), medicalSelectors);
    // The medical and general selectors take turns: Combo5 is visible just when Combo3 is not.
    QCOMPARE(c.Combo5->isVisible(), medical);
    QCOMPARE(c.Combo3->isVisible(), !medical);
    // Only the start is compared, since a complement adds to the text: for CD3 the expected start
    // is the CD meaning alone.
    QVERIFY2(c.Text1->text().startsWith(textStart), qPrintable(c.Text1->text()));
    // A signal of two or three flags shows each flag in its slot, as far as
    // the selectors hold them.
    if (general[0].isEmpty()) {
        const QLabel *pictureSlots[] = {c.Picture1, c.Picture2, c.Picture3};
        // Slots past the end of the code must be empty, given as -1: CE fills two and leaves the
        // third. For MQE32 the loop ends after M, Q and E, so its digits are not expected as
        // flags.
        for (int n = 0; n < 3; ++n)
            QCOMPARE(shownFlag(*w.form, pictureSlots[n]),
                     n < code.size() ? hoist::flagIndexOf(code[n]) : -1);
    }
}

void TestLearningWindows::actionsOpenOneWindowEach()
{
    TestWindow w;
    writeData(w);
    QVERIFY(w.loadAndShow());
    LearningWindows &learning = w.form->learningWindows();
    QVERIFY(w.form->actions().contains(learning.finderAction()));
    QVERIFY(w.form->actions().contains(learning.trainerAction()));
    QCOMPARE(learning.finderAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    QCOMPARE(learning.trainerAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));

    learning.finderAction()->trigger();
    FinderWindow *finder = learning.finderWindow();
    QVERIFY(finder && finder->isVisible());
    // A second trigger must keep the window already open; the same pointer shows that no other
    // took its place.
    learning.finderAction()->trigger();
    QCOMPARE(learning.finderWindow(), finder);

    learning.trainerAction()->trigger();
    TrainingWindow *trainer = learning.trainingWindow();
    QVERIFY(trainer && trainer->isVisible());
    learning.trainerAction()->trigger();
    QCOMPARE(learning.trainingWindow(), trainer);

    QVERIFY(w.form->actions().contains(learning.handbookAction()));
    QCOMPARE(learning.handbookAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    learning.handbookAction()->trigger();
    HandbookWindow *handbook = learning.handbookWindow();
    QVERIFY(handbook && handbook->isVisible());
    learning.handbookAction()->trigger();
    QCOMPARE(learning.handbookWindow(), handbook);

    // No two actions share a key.
    QSet<QString> keys;
    // Qt treats a key shared by two active actions as ambiguous and triggers neither. Actions
    // without a shortcut give an empty string and are let through, as several may have none.
    for (const QAction *action : w.form->actions()) {
        const QString key = action->shortcut().toString();
        QVERIFY2(key.isEmpty() || !keys.contains(key), qPrintable(key));
        keys.insert(key);
    }
}

// A row chosen in the handbook is put into the finder, which opens for it.
void TestLearningWindows::handbookRowOpensTheFinder()
{
    TestWindow w;
    writeData(w);
    QVERIFY(w.loadAndShow());
    LearningWindows &learning = w.form->learningWindows();
    learning.openHandbook();
    // The handbook alone must not open the finder; otherwise the check after lookUp would prove
    // nothing.
    QVERIFY(!learning.finderWindow());
    emit learning.handbookWindow()->lookUp(QStringLiteral("WM"));
    FinderWindow *finder = learning.finderWindow();
    QVERIFY(finder && finder->isVisible());
    // The field is found by its object name, so the finder's line edit has to keep the name
    // "query".
    QCOMPARE(finder->findChild<QLineEdit *>(QStringLiteral("query"))->text(), QStringLiteral("WM"));
}

// The caption's two buttons: where they stand, what they say, and that a
// click and the keyboard open their windows.
void TestLearningWindows::captionButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("place"); // 0 the left one, 1 the one beside the window buttons
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("finder, clicked") << "findActionButton"
                                     << "Поиск сигнала (Ctrl+F)" << 0 << false;
    QTest::newRow("finder, Space") << "findActionButton"
                                   << "Поиск сигнала (Ctrl+F)" << 0 << true;
    QTest::newRow("trainer, clicked") << "trainActionButton"
                                      << "Тренировка (Ctrl+T)" << 1 << false;
    QTest::newRow("trainer, Space") << "trainActionButton"
                                    << "Тренировка (Ctrl+T)" << 1 << true;
}

void TestLearningWindows::captionButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    QFETCH(int, place);
    QFETCH(bool, byKeyboard);
    TestWindow w;
    writeData(w);
    QVERIFY(w.loadAndShow());
    // The button must be a direct child of the form, not of the client area, because it stands on
    // the caption bar.
    auto *button = w.form->findChild<QAbstractButton *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QCOMPARE(button->toolTip(), plainToolTip(tip));
    QCOMPARE(button->accessibleName(), tip);
    QVERIFY(button->focusPolicy() & Qt::TabFocus);

    // On the caption bar, left of Minimize, in their order, neither over the
    // other nor over the window's controls.
    const CaptionMetrics m = captionMetrics(w.form.get());
    const CaptionGeometry geometry = captionGeometry(w.form->width(), m, true);
    const QRect bar(m.F, m.F, w.form->width() - 2 * m.F, m.H - 1);
    QVERIFY(bar.contains(button->geometry()));
    const QRect minimize = geometry.minimizeRect;
    QCOMPARE(button->geometry().size(), minimize.size());
    QCOMPARE(button->geometry().top(), minimize.top());
    // For the left button this is 2, for the right one 1. With Minimize at x = 500 and 16 wide,
    // the left button must end before 484 and start at 460 or later; the right one must end before
    // 500 and start at 476 or later. The 8 pixels allow for gaps.
    const int slotsLeft = 2 - place; // buttons from this one to Minimize
    QVERIFY(button->geometry().right() < minimize.left() - (slotsLeft - 1) * minimize.width());
    QVERIFY(button->geometry().left() >= minimize.left() - slotsLeft * minimize.width() - 8);
    const auto *client = w.form->findChild<QWidget *>(QStringLiteral("client"));
    QVERIFY(client);
    QVERIFY(!client->geometry().intersects(button->geometry()));

    LearningWindows &learning = w.form->learningWindows();
    if (byKeyboard) {
        button->setFocus(Qt::TabFocusReason);
        // Focus can arrive late, after the window becomes active, so the key is sent only once the
        // button has it.
        QTRY_VERIFY(button->hasFocus());
        QTest::keyClick(button, Qt::Key_Space);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    if (place == 0)
        QTRY_VERIFY(learning.finderWindow() && learning.finderWindow()->isVisible());
    else
        QTRY_VERIFY(learning.trainingWindow() && learning.trainingWindow()->isVisible());
}

void TestLearningWindows::closingTheMainWindowClosesThem()
{
    TestWindow w;
    writeData(w);
    QVERIFY(w.loadAndShow());
    // The reference is used after close(), which works because TestWindow still holds the form:
    // closing hides it but does not destroy it.
    LearningWindows &learning = w.form->learningWindows();
    learning.openFinder();
    learning.openTrainer();
    learning.openHandbook();
    QVERIFY(learning.finderWindow() && learning.trainingWindow() && learning.handbookWindow());
    w.form->close();
    // All delete themselves on closing.
    QTRY_VERIFY(!learning.finderWindow());
    // Polling runs the event loop, giving a deferred deletion time to happen; the accessor must
    // then return null, not a pointer to the deleted window.
    QTRY_VERIFY(!learning.trainingWindow());
    QTRY_VERIFY(!learning.handbookWindow());
}

QTEST_MAIN(TestLearningWindows)
#include "test_learningwindows.moc"
