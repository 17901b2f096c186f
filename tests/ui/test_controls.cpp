// SPDX-License-Identifier: GPL-3.0-or-later
// The selector's operations (deselect, select-by-text, the user's choice) and
// the text area that keeps its text exactly as it was set.
#include "ui/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

namespace {

// A few items shaped like the flag selectors' ones.
const QStringList items = {QStringLiteral("A"),
                           QStringLiteral("B"),
                           QStringLiteral("1"),
                           QStringLiteral("Ответный вымпел"),
                           QStringLiteral("1 заменяющий"),
                           QStringLiteral("X-ray")};

// A listing of `lines` numbered lines, CR LF between them.
QString listingOf(int lines)
{
    QStringList listing;
    for (int i = 0; i < lines; ++i)
        listing << QStringLiteral("Строка %1 списка").arg(i);
    return listing.join(QStringLiteral("\r\n"));
}

// A plain text edit set up as `area` is, to compare with.
void makeLike(QPlainTextEdit &plain, const TextArea &area)
{
    plain.setReadOnly(area.isReadOnly());
    // Must come after setReadOnly(), which resets the interaction flags to its own defaults and
    // would undo what is copied here. The size is not copied by this function; its callers fix it
    // themselves.
    plain.setTextInteractionFlags(area.textInteractionFlags());
    plain.setLineWrapMode(area.lineWrapMode());
    plain.setHorizontalScrollBarPolicy(area.horizontalScrollBarPolicy());
    plain.setVerticalScrollBarPolicy(area.verticalScrollBarPolicy());
    plain.setFont(area.font());
}

// Starts from the application's palette each time, so two calls with one colour give palettes that
// are equal but made separately. With no group named, setColor() changes the role in the active,
// inactive and disabled groups alike.
QPalette withButtonColour(const QColor &colour)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Button, colour);
    return palette;
}

// The tests name items by their index in the list above: 0 is "A", 2 is "1", 5 is "X-ray". Adding
// items to an empty combo box can itself choose the first one, so tests that depend on the
// starting index set it after this call.
void fill(Selector &selector)
{
    selector.addItems(items);
}

} // namespace

// Qt Test runs the private slots in the order declared. Where a slot has a partner ending in
// _data, that one is called first to build a table, and the test then runs once per row with
// QFETCH reading the row's values by column name.
class TestControls : public QObject
{
    Q_OBJECT

private slots:
    void deselect_data();
    void deselect();
    void selectByText_data();
    void selectByText();
    void clickRunsBeforeSelectByTextReturns();
    void nestedSelectByTextRunsInOrder();
    void userChoiceRaisesClick_data();
    void userChoiceRaisesClick();
    void typingAddsNothing();
    void listDropsDownUnderTheSelector_data();
    void listDropsDownUnderTheSelector();
    void listKeepsTheDesktopLook();

    void textAreaKeepsTheTextExactly_data();
    void textAreaKeepsTheTextExactly();
    void textAreaTakesNoTyping();
    void textAreaCanBeSelectedAndCopied();
    void textAreaLooksAsPlainTextWould_data();
    void textAreaLooksAsPlainTextWould();
    void shapedTextKeptWithinItsBound_data();
    void shapedTextKeptWithinItsBound();
    void scrollBarPaintedOnlyForAChange_data();
    void scrollBarPaintedOnlyForAChange();
    void scrollBarPagesAsAPlainTextEdit();

    void lookAlikePalettesAreOne();
    void commandButtonLooksAsAPushButton_data();
    void commandButtonLooksAsAPushButton();
};

void TestControls::deselect_data()
{
    QTest::addColumn<int>("chosen");
    QTest::newRow("an item chosen") << 3;
    // Deselecting when there is nothing to deselect must be harmless and just as silent.
    QTest::newRow("nothing chosen") << -1;
}

void TestControls::deselect()
{
    QFETCH(int, chosen);
    Selector selector;
    fill(selector);
    selector.setCurrentIndex(chosen);
    // Made after setCurrentIndex(), so a Click from the setup could not be counted; what it sees
    // comes from deselect() alone.
    QSignalSpy clicks(&selector, &Selector::Click);

    selector.deselect();
    QCOMPARE(selector.listIndex(), -1);
    QCOMPARE(selector.text(), QString());
    // Deselecting drops the choice, not the items.
    QCOMPARE(selector.count(), items.size());
    QCOMPARE(clicks.count(), 0);
}

void TestControls::selectByText_data()
{
    // The index set before the call, where -1 means nothing is chosen.
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("text");
    // The mark for a refusal is -2 because -1 is a real index value here, that of a selector with
    // nothing chosen.
    QTest::addColumn<int>("expected"); // the index afterwards; -2: as it was, and no Click

    QTest::newRow("letter") << -1 << "B" << 1;
    // "1" is also how item 4, "1 заменяющий", begins. Index 2 is expected because the whole item
    // has to match, not its start.
    QTest::newRow("digit") << 0 << "1" << 2;
    QTest::newRow("long item") << -1 << "Ответный вымпел" << 3;
    // Choosing the current item again is still accepted and still raises one Click, though the
    // index stays at 4.
    QTest::newRow("the item chosen already") << 4 << "1 заменяющий" << 4;
    QTest::newRow("mixed case") << -1 << "X-ray" << 5;
    // Matching minds the case: "b" does not find "B", so the selector stays at index 1.
    QTest::newRow("other case") << 1 << "b" << -2;
    QTest::newRow("other case, nothing chosen") << -1 << "x-ray" << -2;
    QTest::newRow("start of an item") << 0 << "Ответный" << -2;
    // Blanks count too: neither the searched text nor the items are trimmed before they are
    // compared.
    QTest::newRow("item with a trailing blank") << 0 << "B " << -2;
    QTest::newRow("item with a leading blank") << 0 << " B" << -2;
    // Empty text is refused like an unknown item; it is not a way to clear the choice, so index 2
    // stays.
    QTest::newRow("empty text") << 2 << "" << -2;
    QTest::newRow("empty text, nothing chosen") << -1 << "" << -2;
    QTest::newRow("blank") << 2 << " " << -2;
    QTest::newRow("no such item") << 3 << "Q" << -2;
}

void TestControls::selectByText()
{
    QFETCH(int, chosen);
    QFETCH(QString, text);
    QFETCH(int, expected);
    Selector selector;
    fill(selector);
    selector.setCurrentIndex(chosen);
    QSignalSpy clicks(&selector, &Selector::Click);
    // Watches for a refused text that moves the index away and back again, which a look at the
    // final index alone would miss.
    QSignalSpy indexChanges(&selector, &QComboBox::currentIndexChanged);

    const bool accepted = selector.selectByText(text);
    if (expected == -2) {
        QVERIFY(!accepted);
        QCOMPARE(selector.listIndex(), chosen);
        // at() must not be given -1, so the item is looked up only when one was chosen.
        QCOMPARE(selector.text(), chosen < 0 ? QString() : items.at(chosen));
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(indexChanges.count(), 0);
    } else {
        QVERIFY(accepted);
        QCOMPARE(selector.listIndex(), expected);
        QCOMPARE(selector.text(), text);
        // Index changes are not compared on this side, since they depend on the row: choosing item
        // 4 when it is already chosen changes no index, yet must give its Click.
        QCOMPARE(clicks.count(), 1);
    }
    QCOMPARE(selector.count(), items.size());
}

void TestControls::clickRunsBeforeSelectByTextReturns()
{
    Selector selector;
    fill(selector);
    // Neither an item's index nor the -1 of an empty choice, so a handler that never ran cannot
    // pass for one that saw a proper index.
    int seenIndex = -5;
    QString seenText;
    int runs = 0;
    // The handler reads the selector from inside the signal, which shows that index and text are
    // already the new ones when Click is raised, not updated after it.
    connect(&selector, &Selector::Click, &selector, [&] {
        ++runs;
        seenIndex = selector.listIndex();
        seenText = selector.text();
    });

    QVERIFY(selector.selectByText(QStringLiteral("1")));
    // Checked straight after the call, with no event loop run in between, so a Click that was
    // queued for later would leave this at 0.
    QCOMPARE(runs, 1);
    QCOMPARE(seenIndex, 2);
    QCOMPARE(seenText, QStringLiteral("1"));
    // Again with the same item: the handler runs again, at once.
    QVERIFY(selector.selectByText(QStringLiteral("1")));
    QCOMPARE(runs, 2);
    QCOMPARE(seenIndex, 2);
}

void TestControls::nestedSelectByTextRunsInOrder()
{
    // A handler that picks items in other selectors, as a subsection pick
    // does: every nested Click has run to its end when its call returns.
    Selector first, second, third;
    for (Selector *s : {&first, &second, &third})
        fill(*s);
    QStringList log;
    connect(&second, &Selector::Click, &second,
            [&] { log << QStringLiteral("second ") + second.text(); });
    connect(&third, &Selector::Click, &third,
            [&] { log << QStringLiteral("third ") + third.text(); });
    // Writes to the log before, between and after the nested picks, so that the log shows where
    // each inner handler ran.
    connect(&first, &Selector::Click, &first, [&] {
        log << QStringLiteral("first ") + first.text();
        second.selectByText(QStringLiteral("B"));
        log << QStringLiteral("between");
        third.selectByText(QStringLiteral("1"));
        log << QStringLiteral("end");
    });

    first.selectByText(QStringLiteral("A"));
    // Were the inner Clicks put off until this handler had ended, "between" and "end" would come
    // ahead of "second B" and "third 1".
    QCOMPARE(log, (QStringList{QStringLiteral("first A"), QStringLiteral("second B"),
                               QStringLiteral("between"), QStringLiteral("third 1"),
                               QStringLiteral("end")}));
}

void TestControls::userChoiceRaisesClick_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("choice");
    QTest::newRow("another item") << 0 << 3;
    QTest::newRow("first choice") << -1 << 1;
    // No index changes in this row, so a Click tied to index changes alone would be missed here.
    QTest::newRow("the same item again") << 2 << 2;
}

void TestControls::userChoiceRaisesClick()
{
    QFETCH(int, chosen);
    QFETCH(int, choice);
    Selector selector;
    fill(selector);
    selector.setCurrentIndex(chosen);
    selector.show();
    // The popup and the key press below need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    QSignalSpy clicks(&selector, &Selector::Click);

    // Open the list, move to the item and take it with Enter.
    selector.showPopup();
    QAbstractItemView *list = selector.view();
    QTRY_VERIFY(list->isVisible());
    // This moves the highlight in the open list only. The selector's own index changes when Return
    // takes the item, which is the user's choice under test.
    list->setCurrentIndex(list->model()->index(choice, 0));
    QTest::keyClick(list, Qt::Key_Return);

    // Taking the item may need a turn of the event loop, so the count is polled until it becomes 1
    // or the wait runs out.
    QTRY_COMPARE(clicks.count(), 1);
    QCOMPARE(selector.listIndex(), choice);
    QCOMPARE(selector.text(), items.at(choice));
    QTRY_VERIFY(!list->isVisible());
}

void TestControls::typingAddsNothing()
{
    Selector selector;
    fill(selector);
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    QVERIFY(!selector.isEditable());
    // No item begins with Q or 7, so the keyboard search has nothing to find. In an editable combo
    // box, Return would by default add the typed text as a new item.
    QTest::keyClicks(&selector, QStringLiteral("Q7"));
    QTest::keyClick(&selector, Qt::Key_Return);
    QCOMPARE(selector.count(), items.size());
    // An equal count would not show an item overwritten by the typed text, so the items are
    // compared one by one as well.
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(selector.itemText(i), items.at(i));
}

// Whatever item is chosen, the list opens under the selector, its first item
// at the top, rather than over it around the chosen item.
void TestControls::listDropsDownUnderTheSelector_data()
{
    // The list is built when it is first opened, or before when somebody
    // (a screen reader) asks for it.
    QTest::addColumn<bool>("askedBefore");
    QTest::newRow("built on opening") << false;
    QTest::newRow("asked for before") << true;
}

void TestControls::listDropsDownUnderTheSelector()
{
    QFETCH(bool, askedBefore);
    QWidget window;
    window.resize(400, 700);
    auto *selector = new Selector(&window);
    for (int i = 0; i < 41; ++i) // as many as the flag selectors hold
        selector->addItem(QString::number(i));
    selector->setGeometry(10, 300, 120, 21);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Calling view() is what builds the list early. The other branch therefore looks for the list
    // among the child widgets, as asking view() would create the very thing that should not exist
    // yet.
    if (askedBefore)
        QVERIFY(selector->view());
    else // nothing the first paint does not show
        QVERIFY(selector->findChildren<QAbstractItemView *>().isEmpty());
    // The last item, index 40, is the hardest case: a list laid around the chosen item would reach
    // furthest above the selector.
    selector->setCurrentIndex(selector->count() - 1);
    selector->showPopup();
    QAbstractItemView *list = selector->view();
    QTRY_VERIFY(list->isVisible());
    // The list sits inside a popup window of its own, so the position taken is that window's, in
    // screen coordinates, to match mapToGlobal() on the next line.
    const int listTop = list->window()->geometry().top();
    const int selectorBottom = selector->mapToGlobal(QPoint(0, selector->height())).y();
    // One pixel of overlap is allowed so that the two borders may share a row. A selector from 300
    // to 321 on the screen accepts a list starting at 320 or lower down, and refuses one at 319.
    QVERIFY2(
        listTop >= selectorBottom - 1,
        qPrintable(
            QStringLiteral("list at %1, selector ends at %2").arg(listTop).arg(selectorBottom)));
    // The 41 items are more than the list shows at once, so the user needs the bar to reach the
    // rest.
    QVERIFY(list->verticalScrollBar()->isVisible());
    selector->hidePopup();
}

// The selector's own colours and font are for the closed selector: its open
// list keeps the desktop's, and its frame the desktop's window colour, not the
// colour of the picture behind it. Colours given before and after the list
// exists, and a new font, must all leave it so.
void TestControls::listKeepsTheDesktopLook()
{
    QWidget window;
    QPalette behind = window.palette();
    // Child widgets take over their parent's palette, so this pattern would reach the selector,
    // and from there its list, unless something keeps it out.
    behind.setBrush(QPalette::Window, QBrush(Qt::black, Qt::Dense4Pattern));
    window.setPalette(behind);
    auto *selector = new Selector(&window);
    selector->addItem(QStringLiteral("Альфа"));
    // Taken from the selector's present palette and changed in two roles, so a leak of either
    // colour into the list shows up in the comparisons below.
    QPalette own = selector->palette();
    own.setColor(QPalette::Base, QColor(212, 208, 200));
    own.setColor(QPalette::Text, QColor(0, 0, 192));
    selector->setPalette(own);
    QFont font = selector->font();
    // A size well away from the usual desktop font, so a list that took over the selector's font
    // would differ from the application's.
    font.setPixelSize(23);
    selector->setFont(font);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    selector->showPopup();
    QAbstractItemView *list = selector->view();
    QTRY_VERIFY(list->isVisible());

    const QPalette desktop = QGuiApplication::palette();
    // For a pattern brush, color() gives the brush's colour, here black, so a pattern taken over
    // from the window would show as black instead of the desktop's colour.
    QCOMPARE(selector->palette().color(QPalette::Window), desktop.color(QPalette::Window));
    // The other side of the rule: the closed selector must not lose its own colour while its list
    // is kept clear of it.
    QCOMPARE(selector->palette().color(QPalette::Base), QColor(212, 208, 200));
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Highlight,
                                           QPalette::HighlightedText, QPalette::Window})
        QCOMPARE(list->palette().color(role), desktop.color(role));
    QCOMPARE(list->font(), QApplication::font());
    selector->hidePopup();
}

void TestControls::textAreaKeepsTheTextExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines"); // as the user sees them

    // Even an empty text is one line, an empty one: the document has one block and splitting an
    // empty string gives one empty part.
    QTest::newRow("empty") << QString() << QStringList{QString()};
    QTest::newRow("one line") << "Я терплю бедствие."
                              << QStringList{QStringLiteral("Я терплю бедствие.")};
    QTest::newRow("CR LF") << "AB\r\nCD" << QStringList{QStringLiteral("AB"), QStringLiteral("CD")};
    // A break at the end opens one more line, so "AB" and CR LF show as two lines, the second
    // empty.
    QTest::newRow("CR LF at the end") << "AB\r\n" << QStringList{QStringLiteral("AB"), QString()};
    QTest::newRow("empty line between")
        << "AB\r\n\r\nCD" << QStringList{QStringLiteral("AB"), QString(), QStringLiteral("CD")};
    QTest::newRow("LF only") << "AB\nCD" << QStringList{QStringLiteral("AB"), QStringLiteral("CD")};
    // A lone CR breaks the line just as LF and CR LF do, while CR LF together must count as one
    // break and not two.
    QTest::newRow("CR only") << "AB\rCD" << QStringList{QStringLiteral("AB"), QStringLiteral("CD")};
    QTest::newRow("blanks kept") << "  A  \r\n B "
                                 << QStringList{QStringLiteral("  A  "), QStringLiteral(" B ")};
}

void TestControls::textAreaKeepsTheTextExactly()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    TextArea area;
    // Overwritten with no event loop run in between, so nothing of this first text may turn up in
    // the display later.
    area.setText(QStringLiteral("something before"));
    area.setText(text);
    QCOMPARE(area.text(), text);
    // The display follows once control is back in the event loop.
    QTRY_COMPARE(area.toPlainText().split(QLatin1Char('\n')), lines);
    // Asked again once the display has caught up. A text read back from the document would have
    // lost its CR, as "AB\r\nCD" is shown as "AB\nCD".
    QCOMPARE(area.text(), text);
    QCOMPARE(area.document()->blockCount(), lines.size());
}

void TestControls::textAreaTakesNoTyping()
{
    TextArea area;
    area.setText(QStringLiteral("AB\r\nCD"));
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.setFocus();
    QVERIFY(area.isReadOnly());
    QTest::keyClicks(area.viewport(), QStringLiteral("xyz"));
    QTest::keyClick(area.viewport(), Qt::Key_Backspace);
    QTest::keyClick(area.viewport(), Qt::Key_Delete);
    QTest::keyClick(area.viewport(), Qt::Key_Return);
    // Gives Ctrl+V something to paste; with an empty clipboard the key would prove nothing.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(area.viewport(), Qt::Key_V, Qt::ControlModifier);
    // The stored text and the shown one are checked separately, since they differ in their line
    // breaks and typing could change one without the other.
    QCOMPARE(area.text(), QStringLiteral("AB\r\nCD"));
    QCOMPARE(area.toPlainText(), QStringLiteral("AB\nCD"));
}

void TestControls::textAreaCanBeSelectedAndCopied()
{
    TextArea area;
    area.setText(QStringLiteral("Первая\r\nвторая"));
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.setFocus();
    QVERIFY(area.textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(area.textInteractionFlags() & Qt::TextSelectableByKeyboard);
    // Cleared so that the text read at the end can only have come from the Ctrl+C below.
    QApplication::clipboard()->clear();

    QTest::keyClick(&area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&area, Qt::Key_C, Qt::ControlModifier);
    // QTextCursor gives U+2029 between blocks, while the text put on the clipboard has an ordinary
    // line feed there.
    QCOMPARE(area.textCursor().selectedText(), QStringLiteral("Первая\u2029вторая"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Первая\nвторая"));
}

void TestControls::textAreaLooksAsPlainTextWould_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The user had selected part of the old text, from this position to that.
    QTest::addColumn<int>("selectedFrom");
    // Equal positions, such as 0 and 0, mean that no selection is made.
    QTest::addColumn<int>("selectedTo");
    const QString meaning =
        QString(QStringLiteral("Длинное значение сигнала, которое переносится. ")).repeated(8);
    // The two texts are opposites in shape: the meaning is one long line without a break, the
    // listing sixty short ones. Going from either to the other changes both the number of blocks
    // and their length.
    const QString listing = listingOf(60);
    QTest::newRow("empty to a long meaning") << QString() << meaning << 0 << 0;
    QTest::newRow("a message to a long meaning")
        << QStringLiteral("Вы ввели первый флаг двухбуквенного или трехбуквенного сигнала!")
        << meaning << 0 << 0;
    QTest::newRow("a scrolled listing to a short text")
        << listing << QStringLiteral("Короткий текст.") << 0 << 0;
    QTest::newRow("a meaning to a listing") << meaning << listing << 0 << 0;
    // The anchor is at 5 and the cursor at 12, inside the first line. The next row has them the
    // other way round, 12 back to 0, so the cursor already stands where it must end up but the
    // selection still has to go.
    QTest::newRow("a listing with a selection to a meaning") << listing << meaning << 5 << 12;
    QTest::newRow("a meaning selected back to its start to a listing")
        << meaning << listing << 12 << 0;
}

// The text area updates its document in place; what it shows must be what a
// plain text edit of the same make shows after setPlainText, scrolled to the
// top, pixel for pixel.
void TestControls::textAreaLooksAsPlainTextWould()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, selectedFrom);
    QFETCH(int, selectedTo);
    const QSize size(473, 89);
    TextArea area;
    area.setFixedSize(size);
    area.setText(before);
    // Brings the stored text into the display at once, where setText() alone leaves that to the
    // event loop.
    area.showStoredText();
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Starts from the far end, so that the expected value of 0 afterwards must come from the
    // update and not from a bar that never moved.
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    if (selectedFrom != selectedTo) {
        QTextCursor part = area.textCursor();
        part.setPosition(selectedFrom);
        // The first setPosition() set both ends of the selection; keeping the anchor now moves
        // just the cursor.
        part.setPosition(selectedTo, QTextCursor::KeepAnchor);
        area.setTextCursor(part);
    }
    area.setText(after);
    area.showStoredText();

    QPlainTextEdit plain;
    makeLike(plain, area);
    plain.setFixedSize(size);
    QString shown = after;
    // The rows use CR LF alone as their line break, so this single replacement is enough to give
    // both widgets the same lines.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.setPlainText(shown);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));

    QCOMPARE(area.toPlainText(), plain.toPlainText());
    QCOMPARE(area.verticalScrollBar()->value(), 0);
    // Equal maximums mean the text is laid out in equally many rows, including those below the
    // visible part, which the picture cannot show.
    QCOMPARE(area.verticalScrollBar()->maximum(), plain.verticalScrollBar()->maximum());
    QCOMPARE(area.textCursor().position(), 0);
    QVERIFY(!area.textCursor().hasSelection());
    QCOMPARE(area.viewport()->grab().toImage(), plain.viewport()->grab().toImage());
}

namespace {

// Counts the paint events its watched widget gets.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the widget, which still paints itself; counting must not
        // change what is seen.
        return false;
    }
};

} // namespace

void TestControls::shapedTextKeptWithinItsBound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("firstKept");
    const QString meaning = QStringLiteral("Длинное значение сигнала. ").repeated(13);
    QTest::newRow("a meaning") << meaning << true;
    QTest::newRow("a long listing") << listingOf(1000) << true;
    // The division rounds down, so one more repeat always passes the bound. The meaning has 338
    // characters: were the bound 1000, 1000 / 338 gives 2, and 3 repeats make 1014. It stays one
    // block, which must then not be kept even though it is the first.
    QTest::newRow("one line longer than the bound")
        << meaning.repeated(int(TextArea::shapedCharsKept / meaning.size()) + 1) << false;
}

// The text area keeps the shaped glyphs of its first lines for painting, and
// no more of them than its bound says, however long the text.
void TestControls::shapedTextKeptWithinItsBound()
{
    QFETCH(QString, text);
    QFETCH(bool, firstKept);
    TextArea area;
    area.setText(text);
    area.showStoredText();
    qsizetype kept = 0;
    QTextBlock block = area.document()->firstBlock();
    QCOMPARE(block.layout()->cacheEnabled(), firstKept);
    // Adds up the blocks whose layout keeps its glyphs. length() includes the block's separator,
    // so a line of 15 characters counts as 16.
    for (; block.isValid(); block = block.next())
        if (block.layout()->cacheEnabled())
            kept += block.length();
    QVERIFY(kept <= TextArea::shapedCharsKept);
}

void TestControls::scrollBarPaintedOnlyForAChange_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("painted");
    const QString fewLines = listingOf(3);
    // What matters is whether the bar's look changes, not whether the text does: both texts fit,
    // so the bar has no reason to be painted.
    QTest::newRow("one line to a few: nothing to scroll either way")
        << QStringLiteral("Одна строка.") << fewLines << false;
    QTest::newRow("a few lines to one") << fewLines << QStringLiteral("Одна строка.") << false;
    QTest::newRow("nothing to scroll to a listing") << fewLines << listingOf(60) << true;
    QTest::newRow("a listing to nothing to scroll") << listingOf(60) << fewLines << true;
    // Both need scrolling, but the longer text gives a larger range and so another slider, which
    // has to be painted.
    QTest::newRow("a listing to a longer one") << listingOf(20) << listingOf(60) << true;
}

// The text area's scroll bar is painted again when what it shows changes,
// and only then; what the window shows of it afterwards is what it looks like
// painted afresh.
void TestControls::scrollBarPaintedOnlyForAChange()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, painted);
    TextArea area;
    area.setFixedSize(473, 89);
    area.setText(before);
    area.showStoredText();
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Gets the first painting over before the counter is installed, so that it is not taken for a
    // result of the new text.
    area.repaint();
    QScrollBar *bar = area.verticalScrollBar();
    PaintCounter counter;
    bar->installEventFilter(&counter);
    area.setText(after);
    area.showStoredText();
    area.viewport()->repaint();
    // Delivers paint events still waiting for the bar; without this a late one would go uncounted
    // and the check would pass or fail wrongly.
    QCoreApplication::processEvents();
    // Only whether the bar was painted counts, not how often.
    QCOMPARE(counter.paints > 0, painted);

    // The bar need not be a direct child of the text area, so its place is worked out with mapTo()
    // instead of being read from its own position.
    const QRect onWindow(bar->mapTo(&area, QPoint()), bar->size());
    // Takes the pixels the window has now, while bar->grab() below makes the bar draw itself anew.
    // A bar wrongly left unpainted would differ between the two. Both pictures are brought to one
    // format so that only their colours are compared.
    const QImage shown = area.screen()
                             ->grabWindow(area.winId(), onWindow.x(), onWindow.y(),
                                          onWindow.width(), onWindow.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, bar->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// Clicking beside the slider pages the text as a plain text edit pages it.
void TestControls::scrollBarPagesAsAPlainTextEdit()
{
    const QString listing = listingOf(60);
    TextArea area;
    area.setFixedSize(473, 89);
    area.setText(listing);
    area.showStoredText();
    QPlainTextEdit plain;
    makeLike(plain, area);
    plain.setFixedSize(area.size());
    plain.setPlainText(area.toPlainText());
    area.show();
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    for (const auto action :
         {QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepAdd,
          QAbstractSlider::SliderPageStepSub}) {
        // Runs the same page step as a click beside the slider, without having to find a spot to
        // click.
        area.verticalScrollBar()->triggerAction(action);
        plain.verticalScrollBar()->triggerAction(action);
        QCOMPARE(area.verticalScrollBar()->value(), plain.verticalScrollBar()->value());
        QCOMPARE(area.textCursor().position(), plain.textCursor().position());
    }
    // Two pages down and one up leave the text one page down. Without this check, two bars that
    // never moved would pass as equal.
    QVERIFY(area.verticalScrollBar()->value() > 0);
}

void TestControls::lookAlikePalettesAreOne()
{
    // Made one by one, as each control makes its own.
    const QPalette first = withButtonColour(QColor(10, 20, 30));
    QPalette second = withButtonColour(QColor(10, 20, 30));
    // The group is the one difference between the two, as their colours are the same.
    second.setCurrentColorGroup(QPalette::Disabled);
    // One step of blue away, so palettes that are merely close must not be taken for one.
    const QPalette other = withButtonColour(QColor(10, 20, 31));
    // Makes sure the two start out apart; had they shared their data already, the equal keys below
    // would prove nothing.
    QVERIFY(first.cacheKey() != second.cacheKey());

    const QPalette sharedFirst = sharedPalette(first);
    QCOMPARE(sharedFirst, first);
    const QPalette sharedSecond = sharedPalette(second);
    // Equal cache keys say more than equal colours: both palettes now stand on the same data, so
    // caches that go by the key treat them as one.
    QCOMPARE(sharedSecond.cacheKey(), sharedFirst.cacheKey());
    // Each keeps the group it draws in.
    QCOMPARE(sharedFirst.currentColorGroup(), QPalette::Active);
    QCOMPARE(sharedSecond.currentColorGroup(), QPalette::Disabled);
    const QPalette sharedOther = sharedPalette(other);
    QCOMPARE(sharedOther, other);
    QVERIFY(sharedOther.cacheKey() != sharedFirst.cacheKey());
}

void TestControls::commandButtonLooksAsAPushButton_data()
{
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("disabled");
    QTest::newRow("up") << false << false;
    QTest::newRow("held down") << true << false;
    QTest::newRow("disabled") << false << true;
}

void TestControls::commandButtonLooksAsAPushButton()
{
    QFETCH(bool, down);
    QFETCH(bool, disabled);
    const QString caption = QStringLiteral("Таблица М-II");
    const QPalette palette = withButtonColour(QColor(212, 208, 200));
    // One function sets up both kinds of button, so a difference in the pictures comes from how
    // they draw, not from how they were set up.
    const auto prepare = [&](QPushButton &button) {
        button.setPalette(palette);
        button.resize(89, 17);
        button.setDown(down);
        button.setDisabled(disabled);
    };
    QPushButton plain(caption);
    prepare(plain);
    // grab() draws the widget without its being shown, so no window is needed here.
    const QImage expected = plain.grab().toImage();
    // The second button of a look is drawn from what the style kept of the
    // first.
    for (int i = 0; i < 2; ++i) {
        CommandButton button(caption);
        prepare(button);
        QCOMPARE(button.grab().toImage(), expected);
    }
}

// Makes the main() that creates the application object and runs the class. The moc file follows
// because a class with Q_OBJECT defined in a source file needs its generated code included after
// the definition.
QTEST_MAIN(TestControls)
#include "test_controls.moc"
