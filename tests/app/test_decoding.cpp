// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding through the real main window: the user chooses flags in the
// selectors and presses the section buttons; the test reads what the user
// sees in Text1, in the picture slots and their tooltips, and in the selectors.
#include "app/form1.h"
#include "signals/decoding.h"
#include "ui/controls.h"
#include "ui/messagebox.h"

#include "support/datafixture.h"
#include "support/testwindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// References rather than copies, so the expected texts are the strings declared under decoding and
// form1. A change of wording there needs no change in the rows below.
const QString &firstFlag = decoding::firstFlagMessage;
const QString &noFirstFlag = decoding::noFirstFlagMessage;
const QString &noSecondFlag = decoding::noSecondFlagMessage;
const QString &notFound = decoding::notFoundMessage;
const QString &medicalLetter = decoding::medicalLetterMessage;
const QString &medicalDigit = decoding::medicalDigitMessage;
const QString &startupHint = form1::startupHint;

const QString answering = QStringLiteral("Ответный вымпел");
// The phrase has 24 characters and is repeated 20 times, which gives 480, well over the 350 that
// the cut rows expect. As 350 = 14 * 24 + 14, the expected cut ends right after "длинное " with
// its blank, so a text trimmed at the end after cutting would not match.
const QString longMeaning = QString(QStringLiteral("Очень длинное значение. ")).repeated(20);

// The single-letter file: "yankee" lies on line 27, beyond the bound; lines
// for a pennant and a substitute that must never be shown.
QStringList singleLetterLines()
{
    // Each letter's name is padded to at least seven characters, so its meaning starts at column 8
    // or later: "alfa" takes three blanks, "bravo" two. "charlie" has five blanks after its seven
    // letters, so its meaning starts only at column 13, and the charlie row can tell whether the
    // surplus blanks are dropped.
    QStringList lines{
        QStringLiteral("alfa   Смысл флага альфа"),
        QStringLiteral("bravo  Смысл флага браво"),
        QStringLiteral("charlie     Смысл флага чарли"),
        QStringLiteral("1      Строка цифры один"),
        QStringLiteral("Ответный вымпел  Строка ответного вымпела"),
        QStringLiteral("2 заменяющий  Строка заменяющего"),
        QStringLiteral("zulu   Смысл флага зулу"),
    };
    // With the seven lines above this asks for 26 - 7 = 19 fillers, so the next line appended is
    // number 27. The count comes from size(), so lines may be added above without moving "yankee",
    // as long as they stay within 26.
    lines += fillerLines(26 - int(lines.size()));
    lines << QStringLiteral("yankee Смысл флага янки");
    return lines;
}

// The general-section file; its last line has a two-letter code.
QStringList generalLines()
{
    // The order of these lines matters to the rows of course_data(). AD stands twice so that the
    // earlier one must win, AC and AC1 carry the same meaning with two leading blanks, and " AE"
    // is written without codeLine() because its code must begin one column late. ZZ has to stay
    // last: the row that looks for AZ depends on the search ending on a two-letter code.
    return {
        codeLine(QStringLiteral("AB1"), QStringLiteral("Смысл сигнала AB1")),
        codeLine(QStringLiteral("AB"), QStringLiteral("Смысл сигнала AB")),
        codeLine(QStringLiteral("AC"), QStringLiteral("  С пробелами")),
        codeLine(QStringLiteral("AC1"), QStringLiteral("  С пробелами")),
        codeLine(QStringLiteral("AD"), QStringLiteral("Первое AD")),
        codeLine(QStringLiteral("AD"), QStringLiteral("Второе AD")),
        QStringLiteral(" AE  Сдвинутый AE"),
        codeLine(QStringLiteral("AF1"), longMeaning),
        codeLine(QStringLiteral("ZZ"), QStringLiteral("Последняя строка")),
    };
}

// The medical file: MZZ lies on line 970, beyond the bound.
QStringList medicalLines()
{
    QStringList lines{
        codeLine(QStringLiteral("MAA"), QStringLiteral("Смысл сигнала MAA")),
        codeLine(QStringLiteral("MLL"), longMeaning),
    };
    lines += fillerLines(969 - int(lines.size()));
    lines << codeLine(QStringLiteral("MZZ"), QStringLiteral("За границей"));
    return lines;
}

// The order is the slot numbering: runStep() turns "slot2" into index 1, and the pictures and tips
// columns are compared by the same index.
QList<QLabel *> slotsOf(const Form1 &form)
{
    return {form.controls().Picture1, form.controls().Picture2, form.controls().Picture3};
}

// Entry n - 1 must be ComboN, because runStep() finds selectors by that number and the selectors
// column lists its texts in this order.
QList<Selector *> flagSelectorsOf(const Form1 &form)
{
    return {form.controls().Combo1, form.controls().Combo2, form.controls().Combo3,
            form.controls().Combo4, form.controls().Combo5, form.controls().Combo6};
}

// Flag index of a flag named as Combo2 names it ("A", "1", "Ответный вымпел").
int flagIndex(const Form1 &form, const QString &entry)
{
    // Gives -1 for a name that is not in the list. The same index serves Form1::Picture6 and the
    // flag show, so Combo2 must list the flags in that order.
    return form.controls().Combo2->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// QPixmap has no comparison of its own, so both are turned into images and compared by content.
// Two null pixmaps count as equal, which is why course() first checks that the expected picture is
// not null.
bool samePicture(const QPixmap &shown, const QPixmap &expected)
{
    return shown.toImage() == expected.toImage();
}

// Runs one step of a user's course: "Load", a button's name, "ComboN=entry",
// or "slotN=entry" for the flag show putting a flag into slot N.
bool runStep(Form1 &form, const QString &step)
{
    // Loading is a step of its own: the courses that start with it and do nothing to stop the flag
    // show expect running timers, those without it expect idle ones.
    if (step == QLatin1String("Load"))
        return form.Load();
    // value() gives a null pointer for a name that is not a button, and the step then falls
    // through to the forms with an equals sign.
    const QHash<QString, QPushButton *> buttons{
        {QStringLiteral("Command1"), form.controls().Command1},
        {QStringLiteral("Command10"), form.controls().Command10},
        {QStringLiteral("Command11"), form.controls().Command11}};
    if (QPushButton *button = buttons.value(step)) {
        click(button);
        // True means only that the step was understood and carried out. What the program made of
        // it is for the caller to check.
        return true;
    }
    // Splits at the first equals sign. A step without one is unknown, and the false result makes
    // the caller's QVERIFY2 fail with the step's text, so a misspelt step cannot pass unnoticed.
    const qsizetype equals = step.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    const QString target = step.left(equals);
    const QString entry = step.mid(equals + 1);
    if (target.startsWith(QLatin1String("slot"))) {
        // For "slot3" the part after four characters is 3, hence index 2 and Picture3. A missing
        // or wrong number falls outside the list, where value() gives a null pointer and the step
        // is refused.
        QLabel *slot = slotsOf(form).value(target.mid(4).toInt() - 1);
        const int i = flagIndex(form, entry);
        if (!slot || i < 0)
            return false;
        // Calls the flag show directly, so a course need not wait for a timer. Both calls are
        // needed, since the picture and the tooltip are checked separately.
        form.flags().showFlagPicture(slot, i);
        form.flags().showFlagName(slot, i);
        return true;
    }
    // "Combo4" gives 4 and index 3. A target that is too short or has no number gives 0, so index
    // -1 and a null selector.
    const int number = target.mid(5).toInt();
    Selector *selector = flagSelectorsOf(form).value(number - 1);
    // The checks run from left to right, so chooseText() is reached only with the right prefix and
    // an existing selector. Its own result becomes the result of the step.
    return target.startsWith(QLatin1String("Combo")) && selector && chooseText(selector, entry);
}

} // namespace

// Qt Test runs each private slot as a test, once for every row of the slot with the same name and
// the ending _data. init() and cleanup() surround each of these runs, so every row starts with a
// new window and new data files and no row can depend on an earlier one.
class TestDecoding : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void course_data();
    void course();
    void sectionsLeaveTheRestAlone();
    void listing_data();
    void listing();
    void listingTwiceAndSelectorsKept();
    void hugeListingIsBounded();
    void missingData_data();
    void missingData();

private:
    // Lives from init() to cleanup(). The tests take the form from it and must not keep references
    // beyond their own run.
    std::unique_ptr<TestWindow> window;
    // Raised by the responder set in init(). cleanup() demands zero, so any message box fails the
    // test that caused it.
    int boxesShown = 0;
};

// The responder goes in before the window is built, so a box shown during construction is counted
// too. The data files can be written only afterwards, because they go through the window, but
// still before any step is run.
void TestDecoding::init()
{
    boxesShown = 0;
    // Answers each box at once, so no test waits for a user. The lambda holds this object's
    // address and is taken out again in cleanup().
    setMessageBoxResponder([this](const QString &, int, const QString &) {
        ++boxesShown;
        return answerOk;
    });
    window = std::make_unique<TestWindow>();
    QVERIFY(window->writeDataFile(QStringLiteral("1bukva.txt"), singleLetterLines()));
    QVERIFY(window->writeDataFile(QStringLiteral("ksv1.txt"), generalLines()));
    QVERIFY(window->writeDataFile(QStringLiteral("medic.txt"), medicalLines()));
}

// The order matters. The window goes first, while boxes are still being counted, then the
// responder is removed. The comparison comes last because a failing QCOMPARE leaves the function
// at once and would skip whatever followed it.
void TestDecoding::cleanup()
{
    window.reset();
    setMessageBoxResponder({});
    QCOMPARE(boxesShown, 0);
}

// Each row is a list of steps for runStep() and the state expected after the last of them. Nothing
// is checked between steps, so an intermediate state needs a row of its own, as the rows of the
// road show.
void TestDecoding::course_data()
{
    // The types and names here must agree with the QFETCH lines in course(). A plain literal
    // streamed into a QString column is read as UTF-8, so Cyrillic text can be written directly.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");          // Text1 at the end
    QTest::addColumn<QStringList>("pictures");  // flag in each slot; "" for none
    QTest::addColumn<QStringList>("tips");      // flag named by each slot; "-" untouched
    QTest::addColumn<QStringList>("selectors"); // the texts of Combo1 to Combo6
    QTest::addColumn<bool>("medicalPair");      // Combo5 and Combo6 shown instead of 3, 4
    QTest::addColumn<bool>("flagShowRuns");

    const QStringList none{"", "", "", "", "", ""};
    // Pictures and tooltips are listed apart because they often differ: a slot can lose its
    // picture and still carry the name of its last flag.
    const QStringList untouched{"-", "-", "-"};
    const QStringList empty{"", "", ""};
    // The rows below take the first two, three or four steps with mid(), and each replays them
    // from the start in a new window.
    const QStringList road{"Load", "Command10", "Combo2=A", "Combo3=B", "Combo4=1"};

    // The typical road of a general-section signal, step by step.
    QTest::newRow("road: section button")
        << road.mid(0, 2) << "" << empty << untouched << none << false << false;
    QTest::newRow("road: first flag")
        << road.mid(0, 3) << firstFlag << QStringList{"A", "", ""} << QStringList{"A", "-", "-"}
        << QStringList{"", "A", "", "", "", ""} << false << false;
    QTest::newRow("road: second flag")
        << road.mid(0, 4) << "Смысл сигнала AB" << QStringList{"A", "B", ""}
        << QStringList{"A", "B", "-"} << QStringList{"", "A", "B", "", "", ""} << false << false;
    QTest::newRow("road: complement digit")
        << road << "Смысл сигнала AB1" << QStringList{"A", "B", "1"} << QStringList{"A", "B", "1"}
        << QStringList{"", "A", "B", "1", "", ""} << false << false;

    // General section.
    QTest::newRow("second flag right after the section button")
        << QStringList{"Command10", "slot2=E", "Combo3=B"} << noFirstFlag
        << QStringList{"", "E", ""} << QStringList{"-", "E", "-"}
        << QStringList{"", "", "B", "", "", ""} << false << false;
    // The picture appears in slot 3 but its tooltip does not change. A second flag without a
    // first, in the row above, does not even change the picture.
    QTest::newRow("third flag right after the section button")
        << QStringList{"Command10", "Combo4=1"} << noSecondFlag << QStringList{"", "", "1"}
        << untouched << QStringList{"", "", "", "1", "", ""} << false << false;
    // Without a section button before it, the second flag is looked up instead of being answered
    // with the hint about the first flag, and the flag show goes on running.
    QTest::newRow("second flag at start-up looks up one character")
        << QStringList{"Load", "Combo3=B"} << notFound << QStringList{"", "B", ""}
        << QStringList{"-", "B", "-"} << QStringList{"", "", "B", "", "", ""} << false << true;
    QTest::newRow("third flag at start-up goes on and finds nothing")
        << QStringList{"Load", "Combo4=1"} << notFound << QStringList{"", "", "1"}
        << QStringList{"-", "-", "1"} << QStringList{"", "", "", "1", "", ""} << false << true;
    // Only the text of Combo4 is emptied. Slot 3 keeps both the picture and the name of flag 1,
    // although the meaning shown is that of AB.
    QTest::newRow("a two-letter signal takes the third entry away, not its picture")
        << (road + QStringList{"Combo3=B"}) << "Смысл сигнала AB" << QStringList{"A", "B", "1"}
        << QStringList{"A", "B", "1"} << QStringList{"", "A", "B", "", "", ""} << false << false;
    // No line has AZ, so the search runs to the last line, ZZ. The third entry disappears although
    // nothing was found, while its picture and name stay.
    QTest::newRow("not found after reading up to a two-letter line: third entry goes too")
        << QStringList{"Command10", "Combo2=A", "Combo4=1", "Combo3=Z"} << notFound
        << QStringList{"A", "Z", "1"} << QStringList{"A", "Z", "1"}
        << QStringList{"", "A", "Z", "", "", ""} << false << false;
    // Here the two leading blanks of the meaning stay, while the next row expects the same meaning
    // without them.
    QTest::newRow("three flags keep the blanks of column 6")
        << QStringList{"Command10", "Combo2=A", "Combo3=C", "Combo4=1"} << "  С пробелами"
        << QStringList{"A", "C", "1"} << QStringList{"A", "C", "1"}
        << QStringList{"", "A", "C", "1", "", ""} << false << false;
    QTest::newRow("two flags lose the blanks of column 6")
        << QStringList{"Command10", "Combo2=A", "Combo3=C"} << "С пробелами"
        << QStringList{"A", "C", ""} << QStringList{"A", "C", "-"}
        << QStringList{"", "A", "C", "", "", ""} << false << false;
    // AD is in the file twice with different meanings, and the first line from the top must win.
    QTest::newRow("duplicate code: the earlier line")
        << QStringList{"Command10", "Combo2=A", "Combo3=D"} << "Первое AD"
        << QStringList{"A", "D", ""} << QStringList{"A", "D", "-"}
        << QStringList{"", "A", "D", "", "", ""} << false << false;
    // The line starts with " AE", so its code is shifted by one column. Two flags still find it,
    // and the blanks before the meaning are dropped as well.
    QTest::newRow("blank before the code: two flags match")
        << QStringList{"Command10", "Combo2=A", "Combo3=E"} << "Сдвинутый AE"
        << QStringList{"A", "E", ""} << QStringList{"A", "E", "-"}
        << QStringList{"", "A", "E", "", "", ""} << false << false;
    QTest::newRow("blank before the code: three flags do not")
        << QStringList{"Command10", "Combo2=A", "Combo3=E", "Combo4=1"} << notFound
        << QStringList{"A", "E", "1"} << QStringList{"A", "E", "1"}
        << QStringList{"", "A", "E", "1", "", ""} << false << false;
    QTest::newRow("400-character three-flag meaning shows 350")
        << QStringList{"Command10", "Combo2=A", "Combo3=F", "Combo4=1"} << longMeaning.left(350)
        << QStringList{"A", "F", "1"} << QStringList{"A", "F", "1"}
        << QStringList{"", "A", "F", "1", "", ""} << false << false;
    // The flag has no single character to stand for it in a code. The lookup fails, but the slot
    // still shows its picture and name.
    QTest::newRow("answering pennant as the second flag")
        << QStringList{"Command10", "Combo2=A", "Combo3=" + answering} << notFound
        << QStringList{"A", answering, ""} << QStringList{"A", answering, "-"}
        << QStringList{"", "A", answering, "", "", ""} << false << false;
    QTest::newRow("substitute as the third flag")
        << QStringList{"Command10", "Combo2=A", "Combo3=B", "Combo4=3 заменяющий"} << notFound
        << QStringList{"A", "B", "3 заменяющий"} << QStringList{"A", "B", "3 заменяющий"}
        << QStringList{"", "A", "B", "3 заменяющий", "", ""} << false << false;
    // A new first flag clears the pictures of slots 2 and 3 but leaves their tooltips and the
    // entries B and 1 in the selectors.
    QTest::newRow("first flag again after a complete signal")
        << (road + QStringList{"Combo2=C"}) << firstFlag << QStringList{"C", "", ""}
        << QStringList{"C", "B", "1"} << QStringList{"", "C", "B", "1", "", ""} << false << false;

    // Medical section.
    QTest::newRow("medical: second letter")
        << QStringList{"Command11", "Combo2=M", "Combo5=A"} << medicalLetter
        << QStringList{"M", "A", ""} << QStringList{"M", "A", "-"}
        << QStringList{"", "M", "", "", "A", ""} << true << false;
    QTest::newRow("medical: whole signal")
        << QStringList{"Command11", "Combo2=M", "Combo5=A", "Combo6=A"} << "Смысл сигнала MAA"
        << QStringList{"M", "A", "A"} << QStringList{"M", "A", "A"}
        << QStringList{"", "M", "", "", "A", "A"} << true << false;
    // E is chosen first so that slot 2 has a picture to keep. Afterwards the slot shows E while
    // its tooltip and Combo5 say 5.
    QTest::newRow("medical: a digit is refused, the picture stays, the name changes")
        << QStringList{"Command11", "Combo2=M", "Combo5=E", "Combo5=5"} << medicalDigit
        << QStringList{"M", "E", ""} << QStringList{"M", "5", "-"}
        << QStringList{"", "M", "", "", "5", ""} << true << false;
    QTest::newRow("medical: the answering pennant is refused too")
        << QStringList{"Command11", "Combo2=M", "Combo5=" + answering} << medicalDigit
        << QStringList{"M", "", ""} << QStringList{"M", answering, "-"}
        << QStringList{"", "M", "", "", answering, ""} << true << false;
    // The refused 5 stays in Combo5 and counts as a second flag, so the answer is that nothing was
    // found and not that the second flag is missing.
    QTest::newRow("medical: third flag after a refused second")
        << QStringList{"Command11", "Combo2=M", "Combo5=5", "Combo6=A"} << notFound
        << QStringList{"M", "", "A"} << QStringList{"M", "5", "A"}
        << QStringList{"", "M", "", "", "5", "A"} << true << false;
    QTest::newRow("medical: third flag right after the section button")
        << QStringList{"Command11", "Combo6=A"} << noSecondFlag << QStringList{"", "", "A"}
        << untouched << QStringList{"", "", "", "", "", "A"} << true << false;
    // The hint about a missing second flag belongs only to the state right after the section
    // button. Once a first flag is chosen, the lookup is made even with Combo5 empty.
    QTest::newRow("medical: third flag without a second")
        << QStringList{"Command11", "Combo2=M", "Combo6=A"} << notFound << QStringList{"M", "", "A"}
        << QStringList{"M", "-", "A"} << QStringList{"", "M", "", "", "", "A"} << true << false;
    QTest::newRow("medical: second letter without a first flag")
        << QStringList{"Command11", "Combo5=A", "Combo6=A"} << notFound << QStringList{"", "A", "A"}
        << QStringList{"-", "A", "A"} << QStringList{"", "", "", "", "A", "A"} << true << false;
    QTest::newRow("medical: line 970 is beyond the bound")
        << QStringList{"Command11", "Combo2=M", "Combo5=Z", "Combo6=Z"} << notFound
        << QStringList{"M", "Z", "Z"} << QStringList{"M", "Z", "Z"}
        << QStringList{"", "M", "", "", "Z", "Z"} << true << false;
    QTest::newRow("medical: a long meaning is cut after 350 characters")
        << QStringList{"Command11", "Combo2=M", "Combo5=L", "Combo6=L"} << longMeaning.left(350)
        << QStringList{"M", "L", "L"} << QStringList{"M", "L", "L"}
        << QStringList{"", "M", "", "", "L", "L"} << true << false;
    // No section button is pressed, so Combo5 and Combo6 are operated while hidden, and the
    // general pair stays on show.
    QTest::newRow("medical: second and third flags leave the flag show running")
        << QStringList{"Load", "Combo5=A", "Combo6=B"} << notFound << QStringList{"", "A", "B"}
        << QStringList{"-", "A", "B"} << QStringList{"", "", "", "", "A", "B"} << false << true;

    // Single-letter signals.
    QTest::newRow("alfa") << QStringList{"Combo1=alfa"} << "Смысл флага альфа"
                          << QStringList{"A", "", ""} << QStringList{"A", "-", "-"}
                          << QStringList{"alfa", "", "", "", "", ""} << false << false;
    // Seven letters fill columns 1 to 7 and five blanks columns 8 to 12, so the text from column 8
    // on starts with blanks that must not be shown.
    QTest::newRow("charlie: from column 8, no leading blanks")
        << QStringList{"Combo1=charlie"} << "Смысл флага чарли" << QStringList{"C", "", ""}
        << QStringList{"C", "-", "-"} << QStringList{"charlie", "", "", "", "", ""} << false
        << false;
    QTest::newRow("zulu, the last letter")
        << QStringList{"Combo1=zulu"} << "Смысл флага зулу" << QStringList{"Z", "", ""}
        << QStringList{"Z", "-", "-"} << QStringList{"zulu", "", "", "", "", ""} << false << false;
    // The text stays empty and no "not found" message appears, unlike in the lookups of the two
    // sections.
    QTest::newRow("a letter on line 27 has no meaning")
        << QStringList{"Combo1=yankee"} << "" << QStringList{"Y", "", ""}
        << QStringList{"Y", "-", "-"} << QStringList{"yankee", "", "", "", "", ""} << false
        << false;
    // The file does have a line beginning with 1, so an empty text shows that it is not looked up
    // for a numeral.
    QTest::newRow("numeral pennant: picture and name only")
        << QStringList{"Combo1=1"} << "" << QStringList{"1", "", ""} << QStringList{"1", "-", "-"}
        << QStringList{"1", "", "", "", "", ""} << false << false;
    QTest::newRow("answering pennant: picture and name only")
        << QStringList{"Combo1=" + answering} << "" << QStringList{answering, "", ""}
        << QStringList{answering, "-", "-"} << QStringList{answering, "", "", "", "", ""} << false
        << false;
    QTest::newRow("substitute: picture and name only")
        << QStringList{"Combo1=2 заменяющий"} << "" << QStringList{"2 заменяющий", "", ""}
        << QStringList{"2 заменяющий", "-", "-"} << QStringList{"2 заменяющий", "", "", "", "", ""}
        << false << false;
    // Combo2 and Combo3 are emptied along with the picture in slot 2, but the tooltip of slot 2
    // still names B.
    QTest::newRow("a letter drops a half-composed signal")
        << QStringList{"Command10", "Combo2=A", "Combo3=B", "Combo1=bravo"} << "Смысл флага браво"
        << QStringList{"B", "", ""} << QStringList{"B", "B", "-"}
        << QStringList{"bravo", "", "", "", "", ""} << false << false;
    QTest::newRow("a letter stops the flag show and empties its slots")
        << QStringList{"Load", "slot1=E", "slot2=F", "slot3=G", "Combo1=alfa"}
        << "Смысл флага альфа" << QStringList{"A", "", ""} << QStringList{"A", "F", "G"}
        << QStringList{"alfa", "", "", "", "", ""} << false << false;
    // Choosing a single letter does not bring the general pair back: Combo5 and Combo6 stay on
    // show.
    QTest::newRow("single letters after the medical button")
        << QStringList{"Command11", "Combo1=alfa"} << "Смысл флага альфа"
        << QStringList{"A", "", ""} << QStringList{"A", "-", "-"}
        << QStringList{"alfa", "", "", "", "", ""} << true << false;

    // Section buttons.
    QTest::newRow("medical button over a general meaning")
        << (road + QStringList{"Combo1=alfa", "Combo2=A", "Combo3=B", "Command11"}) << "" << empty
        << QStringList{"A", "B", "1"} << none << true << false;
    // Text, pictures and all six selectors are emptied, while the tooltips still name M, A and A.
    QTest::newRow("general button over a medical signal")
        << QStringList{"Command11", "Combo2=M", "Combo5=A", "Combo6=A", "Command10"} << "" << empty
        << QStringList{"M", "A", "A"} << none << false << false;
    QTest::newRow("a section button stops the flag show")
        << QStringList{"Load", "slot1=E", "slot3=G", "Command10"} << "" << empty
        << QStringList{"E", "-", "G"} << none << false << false;
    // Pressing the button of the current section is not ignored: it empties everything just as a
    // change of section does.
    QTest::newRow("the section already shown, pressed again")
        << QStringList{"Command11", "Combo2=M", "Command11"} << "" << empty
        << QStringList{"M", "-", "-"} << none << true << false;
}

void TestDecoding::course()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, tips);
    QFETCH(QStringList, selectors);
    QFETCH(bool, medicalPair);
    QFETCH(bool, flagShowRuns);

    Form1 &form = *window->form;
    // The tooltips are taken before the first step, because "-" in the tips column means the
    // tooltip the slot had at that moment.
    QStringList tipsAtStart;
    for (QLabel *slot : slotsOf(form))
        tipsAtStart << slot->toolTip();
    for (const QString &step : steps)
        QVERIFY2(runStep(form, step), qPrintable(step));

    QCOMPARE(form.controls().Text1->text(), text);
    const QList<QLabel *> slotList = slotsOf(form);
    for (int n = 0; n < 3; ++n) {
        const QString slotName = QStringLiteral("slot %1").arg(n + 1);
        const QPixmap shown = slotList[n]->pixmap();
        if (pictures[n].isEmpty()) {
            QVERIFY2(shown.isNull(), qPrintable(slotName));
        } else {
            const int i = flagIndex(form, pictures[n]);
            // Without this check a flag with no picture would compare equal to an empty slot and
            // the row would pass for nothing.
            QVERIFY(!form.Picture6(i).Picture.isNull());
            QVERIFY2(samePicture(shown, form.Picture6(i).Picture), qPrintable(slotName));
        }
        // The dash is handled first, as it names no flag and flagIndex() would give -1 for it.
        const QString tip = tips[n] == QLatin1String("-")
                                ? tipsAtStart[n]
                                : form.Picture6(flagIndex(form, tips[n])).ToolTipText;
        QCOMPARE(slotList[n]->toolTip(), tip);
    }
    QStringList shownEntries;
    for (Selector *selector : flagSelectorsOf(form))
        shownEntries << selector->text();
    QCOMPARE(shownEntries, selectors);
    // An empty text alone could also come from a selected entry, so the index must be -1 as well.
    for (Selector *selector : flagSelectorsOf(form)) {
        if (selector->text().isEmpty())
            QCOMPARE(selector->listIndex(), -1);
    }
    // isHidden() reports whether the control itself was hidden, whether or not the window is on
    // screen. Exactly one of the two pairs may be on show.
    QCOMPARE(form.controls().Combo3->isHidden(), medicalPair);
    QCOMPARE(form.controls().Combo4->isHidden(), medicalPair);
    QCOMPARE(form.controls().Combo5->isHidden(), !medicalPair);
    QCOMPARE(form.controls().Combo6->isHidden(), !medicalPair);
    QCOMPARE(form.controls().Combo1->isHidden(), false);
    QCOMPARE(form.controls().Combo2->isHidden(), false);
    // All three timers must agree: the flag show either runs as a whole or has stopped as a whole.
    for (QTimer *timer : {form.controls().Timer1, form.controls().Timer2, form.controls().Timer3})
        QCOMPARE(timer->isActive(), flagShowRuns);
}

void TestDecoding::sectionsLeaveTheRestAlone()
{
    Form1 &form = *window->form;
    // Command1 shows the web-link picture; a subsection heading and list
    // entry are put on show as the subsection browsing would.
    click(form.controls().Command1);
    // Has to come after Command1, which hides this heading, as listing() checks.
    form.controls().Label9->show();
    form.controls().Combo7->addItem(QStringLiteral("AB   Смысл сигнала AB"));
    form.controls().Combo7->setCurrentIndex(0);
    // The general pair is on show at the start, so pressing Command11 first and Command10 second
    // makes both presses a real change of section.
    for (QPushButton *button : {form.controls().Command11, form.controls().Command10}) {
        click(button);
        QCOMPARE(form.controls().Image6->isHidden(), false);
        QCOMPARE(form.controls().Label9->isHidden(), false);
        QCOMPARE(form.controls().Label10->isHidden(), true);
        QCOMPARE(form.controls().Combo7->text(), QStringLiteral("AB   Смысл сигнала AB"));
        QCOMPARE(form.controls().Text1->text(), QString());
    }
}

void TestDecoding::listing_data()
{
    // QByteArray("") is empty but not null, while QByteArray() is null. listing() tests isNull()
    // to tell the empty file from the missing one.
    QTest::addColumn<QByteArray>("file"); // null: no file at all
    QTest::addColumn<QString>("text");

    QStringList thirty;
    for (int n = 1; n <= 30; ++n)
        thirty << (n % 6 == 0 ? QString()
                              : QStringLiteral("Строка %1 однобуквенного списка").arg(n));
    // join() puts breaks only between lines, so one more is added to end the last line. The row
    // with LF endings expects this same text, with CR and LF after each line.
    const QString thirtyText = thirty.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");

    QTest::newRow("30 lines with blank lines") << dataBytes(thirty) << thirtyText;
    QTest::newRow("lines ended by LF alone") << dataBytes(thirty, "\n") << thirtyText;
    QTest::newRow("empty file") << QByteArray("") << "";
    QTest::newRow("missing file") << QByteArray() << "";
}

void TestDecoding::listing()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);

    Form1 &form = *window->form;
    // init() has already written this file, so it is removed first. For the null row it stays
    // away.
    QFile::remove(window->dataFolder() + QStringLiteral("/1bukva.txt"));
    if (!file.isNull())
        QVERIFY(window->writeDataBytes(QStringLiteral("1bukva.txt"), file));
    // Loading starts the timers, three headings are shown, the picture is hidden and slot 2 is
    // filled, all so that the checks after Command1 see real changes and not the initial state.
    QVERIFY(runStep(form, QStringLiteral("Load")));
    for (QLabel *heading :
         {form.controls().Label9, form.controls().Label12, form.controls().Label18})
        heading->show();
    form.controls().Image6->hide();
    QVERIFY(runStep(form, QStringLiteral("slot2=E")));

    click(form.controls().Command1);
    QCOMPARE(form.controls().Text1->text(), text);
    for (QLabel *heading :
         {form.controls().Label9, form.controls().Label10, form.controls().Label11,
          form.controls().Label12, form.controls().Label13, form.controls().Label14,
          form.controls().Label15, form.controls().Label16, form.controls().Label17,
          form.controls().Label18})
        QVERIFY(heading->isHidden());
    QCOMPARE(form.controls().Image6->isHidden(), false);
    for (QLabel *slot : slotsOf(form))
        QVERIFY(slot->pixmap().isNull());
    // Only the picture is cleared. The slot keeps the name of flag E.
    QCOMPARE(form.controls().Picture2->toolTip(),
             form.Picture6(flagIndex(form, QStringLiteral("E"))).ToolTipText);
    QCOMPARE(form.controls().Timer1->isActive(), false);
}

void TestDecoding::listingTwiceAndSelectorsKept()
{
    Form1 &form = *window->form;
    QVERIFY(runStep(form, QStringLiteral("Combo1=bravo")));
    QVERIFY(runStep(form, QStringLiteral("Combo2=A")));
    click(form.controls().Command1);
    click(form.controls().Command1);
    const QString whole = singleLetterLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QCOMPARE(form.controls().Text1->text(), whole);
    QCOMPARE(form.controls().Combo1->text(), QStringLiteral("bravo"));
    QCOMPARE(form.controls().Combo2->text(), QStringLiteral("A"));
}

void TestDecoding::hugeListingIsBounded()
{
    // About 3 MB of lines; Text1 takes the leading lines up to its bound.
    const QString line = QStringLiteral("bravo  Строка огромного файла").repeated(30);
    // A line has 29 * 30 = 870 characters, 872 with its break, so 3,000 lines make 2,616,000
    // characters, about two and a half times the bound of 1,048,576.
    QStringList lines(3'000, line);
    QVERIFY(window->writeDataFile(QStringLiteral("1bukva.txt"), lines));
    Form1 &form = *window->form;
    click(form.controls().Command1);
    const QString shown = form.controls().Text1->text();
    const QString lineWithBreak = line + QStringLiteral("\r\n");
    QVERIFY(shown.size() <= 1 << 20);
    // Less than one line may be missing up to the bound. Here 1,202 lines fit, 1,202 * 872 =
    // 1,048,144 characters, and one more would exceed it. The brackets are needed because
    // subtraction binds more tightly than the shift.
    QVERIFY(shown.size() > (1 << 20) - lineWithBreak.size());
    // No remainder means that the text was cut between lines, never inside one.
    QCOMPARE(shown.size() % lineWithBreak.size(), 0);
    QVERIFY(shown.startsWith(lineWithBreak));
    QVERIFY(shown.endsWith(lineWithBreak));
}

void TestDecoding::missingData_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("no data folder") << "no folder";
    QTest::newRow("file names in other letter case") << "case";
    QTest::newRow("folders in place of the files") << "folders";
}

void TestDecoding::missingData()
{
    QFETCH(QString, how);

    const QStringList names{QStringLiteral("1bukva.txt"), QStringLiteral("ksv1.txt"),
                            QStringLiteral("medic.txt")};
    QDir data(window->dataFolder());
    // For "folders" the file must be removed before mkdir(), which cannot create a folder where a
    // file of that name exists. For "no folder" the emptied folder itself goes after the loop.
    for (const QString &name : names) {
        if (how == QLatin1String("case"))
            QVERIFY(data.rename(name, name.toUpper()));
        else
            QVERIFY(data.remove(name));
        if (how == QLatin1String("folders"))
            QVERIFY(data.mkdir(name));
    }
    if (how == QLatin1String("no folder"))
        QVERIFY(data.removeRecursively());

    Form1 &form = *window->form;
    QVERIFY(runStep(form, QStringLiteral("Load")));
    // The courses run one after another in the same window, so their order counts. "Combo4=1"
    // follows a course that left A and B chosen, which is why it is looked up and not answered
    // with the hint about the second flag.
    const struct
    {
        QStringList steps;
        QString text;
    } courses[] = {
        {{"Combo1=alfa"}, ""},
        {{"Command1"}, ""},
        {{"Command10", "Combo2=A", "Combo3=B"}, notFound},
        {{"Combo4=1"}, notFound},
        {{"Command11", "Combo2=M", "Combo5=A", "Combo6=A"}, notFound},
    };
    for (const auto &course : courses) {
        for (const QString &step : course.steps)
            QVERIFY2(runStep(form, step), qPrintable(step));
        QCOMPARE(form.controls().Text1->text(), course.text);
    }
    // The window stays usable: the pictures and names are shown all the same.
    QVERIFY(samePicture(form.controls().Picture3->pixmap(), form.Picture6(0).Picture));
    // Flag 0 is A, left in slot 3 by the Combo6=A that ends the last course. A course added after
    // it with another third flag would break this check and the one before it.
    QCOMPARE(form.controls().Picture3->toolTip(), form.Picture6(0).ToolTipText);
}

// Provides main() with an application object and runs the class. As the class with Q_OBJECT is
// defined in this source file, its moc output has to be included here, after the class.
QTEST_MAIN(TestDecoding)
#include "test_decoding.moc"
