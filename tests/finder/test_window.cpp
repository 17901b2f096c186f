// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"

#include "finder/finderwindow.h"
#include "ui/hoistview.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

// Typing, one key a character, Cyrillic included (which the ASCII key table
// of QTest::keyClicks does not know).
void type(QWidget *widget, const QString &text)
{
    // Each character goes out as a press and a release with Qt::Key_unknown, so the widget has
    // only the event's text to go by. The keyboard layout of the machine running the test
    // therefore has no influence.
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

// The finder window driven from the keyboard, as a user does.
class WindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Owns the widgets that the three raw pointers below refer to. They are valid from init() to
    // cleanup(); after the reset they dangle until the next init() sets them again.
    std::unique_ptr<FinderWindow> window;
    QLineEdit *query = nullptr;
    QListWidget *results = nullptr;
    QLabel *count = nullptr;

private slots:
    // Runs once, before the first test. The folder it fills is shared by the tests below, so a
    // test that damages data files needs a folder of its own, as notesShown() has.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(writeFinderFixture(dir.path()));
    }

    // Runs before each test function and before each data row, so typed text, selection and
    // visibility never carry over from one case to the next.
    void init()
    {
        window = std::make_unique<FinderWindow>(dir.path());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        query = window->findChild<QLineEdit *>(QStringLiteral("query"));
        results = window->findChild<QListWidget *>(QStringLiteral("results"));
        count = window->findChild<QLabel *>(QStringLiteral("count"));
        // A failure here makes Qt Test skip the test function, so the tests can use the three
        // pointers without checking them.
        QVERIFY(query && results && count);
    }
    void cleanup() { window.reset(); }

    void opens()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Поиск сигнала"));
        // Activation requested in init() may take effect only after some events have been handled,
        // so the focus is polled for and not compared once.
        QTRY_COMPARE(QApplication::focusWidget(), query);
        QCOMPARE(results->count(), 0);
        // Controls that take the focus but are hidden inside the window are passed over. A failure
        // prints the class name of the nameless control.
        for (QWidget *child : window->findChildren<QWidget *>()) {
            if (child->focusPolicy() != Qt::NoFocus && child->isVisibleTo(window.get()))
                QVERIFY2(!child->accessibleName().isEmpty(), child->metaObject()->className());
        }
    }

    // The keys pressed in the input: d Down, u Up, n Page Down, p Page Up.
    void chooseByKeys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("countText");
        QTest::addColumn<QString>("chosen");
        // No key is pressed before Return, so this row also shows that the first result is current
        // as soon as the typing ends.
        QTest::newRow("first result") << "буксир"
                                      << ""
                                      << "Найдено: 7"
                                      << "Z";
        QTest::newRow("Down to the second") << "буксир"
                                            << "d"
                                            << "Найдено: 7"
                                            << "KJ";
        // With four results, three Downs go from KN to LF and the other six must change nothing. A
        // list that wrapped round would end elsewhere.
        QTest::newRow("Down stops at the last") << "буксирный трос"
                                                << "ddddddddd"
                                                << "Найдено: 4"
                                                << "LF";
        // Down leaves the first result, the first Up returns to it, and the other three must stay
        // there.
        QTest::newRow("Up stops at the first") << "буксирный трос"
                                               << "duuuu"
                                               << "Найдено: 4"
                                               << "KN";
        QTest::newRow("Page Down stops at the last") << "буксирный трос"
                                                     << "n"
                                                     << "Найдено: 4"
                                                     << "LF";
        // Two Downs reach the third result, so Page Up has less than a page to go and must halt at
        // the first.
        QTest::newRow("Page Up stops at the first") << "буксирный трос"
                                                    << "ddp"
                                                    << "Найдено: 4"
                                                    << "KN";
        QTest::newRow("a code") << "cd3"
                                << ""
                                << "Сигнал CD3"
                                << "CD3";
        // On the Russian layout ь lies on the key of M and ф on the key of A, so the typed letters
        // are read by their keys.
        QTest::newRow("a code on the Russian layout") << "ьфф"
                                                      << ""
                                                      << "Сигнал MAA"
                                                      << "MAA";
        // These are Cyrillic letters. Read by their keys they would be V, F, F, but the row
        // expects the single reading by shape, MAA.
        QTest::newRow("a code in look-alike letters") << "МАА"
                                                      << ""
                                                      << "Сигнал MAA"
                                                      << "MAA";
        // «Т» lies on the key of N and is drawn like T.
        QTest::newRow("two readings, the keys' first") << "т"
                                                       << ""
                                                       << "Прочтений: 2 (N, T)"
                                                       << "N";
        // The capital gives the same two readings in the same order as the small letter above, so
        // one Down moves from N to T.
        QTest::newRow("two readings, Down to the look-alike") << "Т"
                                                              << "d"
                                                              << "Прочтений: 2 (N, T)"
                                                              << "T";
    }
    void chooseByKeys()
    {
        QFETCH(QString, typed);
        QFETCH(QString, keys);
        QFETCH(QString, countText);
        QFETCH(QString, chosen);
        // Set up before the typing, so the count of one below also proves that neither typing nor
        // moving through the results emits the signal.
        QSignalSpy spy(window.get(), &FinderWindow::signalChosen);
        type(query, typed);
        // Compared at once, without waiting: the search has to be finished when the last key event
        // returns. A delayed search would need QTRY_COMPARE here.
        QCOMPARE(count->text(), countText);
        for (QChar key : keys) {
            // Any letter other than d, u or n counts as Page Up, so a mistyped key in a data row
            // is not reported.
            const Qt::Key pressed = key == u'd'   ? Qt::Key_Down
                                    : key == u'u' ? Qt::Key_Up
                                    : key == u'n' ? Qt::Key_PageDown
                                                  : Qt::Key_PageUp;
            // The keys go to the input and not to the list, so the user can move through the
            // results without leaving the text.
            QTest::keyClick(query, pressed);
        }
        QTest::keyClick(query, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toString(), chosen);
    }

    void codeShowsHoistAndMeaning()
    {
        type(query, QStringLiteral("CC"));
        const auto *hoist = window->findChild<HoistView *>(QStringLiteral("hoist"));
        const auto *meaning = window->findChild<QLabel *>(QStringLiteral("meaning"));
        QVERIFY(hoist && meaning);
        QVERIFY(hoist->isVisible());
        QVERIFY(hoist->labelsShown());
        // The same letter twice gives two different flags, 2 and then 37: the second C does not
        // repeat the flag of the first.
        QCOMPARE(hoist->flags(), (QList<int>{2, 37}));
        QCOMPARE(meaning->text(), ccMeaning);
        QVERIFY(!results->isVisible());
    }

    void nothingFound()
    {
        QSignalSpy spy(window.get(), &FinderWindow::signalChosen);
        type(query, QStringLiteral("гарпун"));
        QCOMPARE(count->text(), QStringLiteral("Ничего не найдено"));
        QTest::keyClick(query, Qt::Key_Return);
        // Selects the old text so that the next typing replaces it. Without this the input would
        // hold «гарпунCQ9» and the code would not be tested by itself.
        QTest::keyClick(query, Qt::Key_A, Qt::ControlModifier);
        type(query, QStringLiteral("CQ9"));
        QCOMPARE(count->text(), QStringLiteral("Ничего не найдено"));
        QTest::keyClick(query, Qt::Key_Return);
        QCOMPARE(spy.count(), 0);
    }

    void resultsMarkedAndTipped()
    {
        type(query, QStringLiteral("буксир"));
        const QListWidgetItem *first = results->item(0);
        // The tooltip reads as the meaning, whatever characters it holds.
        QTextDocument tip;
        tip.setHtml(first->toolTip());
        QCOMPARE(tip.toPlainText(), zuluMeaning);
        // Qt::UserRole + 1 holds the item's text as markup with the typed word emphasised; the
        // plain Qt::UserRole holds what signalChosen delivers, as doubleClickChooses() checks.
        QVERIFY(first->data(Qt::UserRole + 1)
                    .toString()
                    .contains(QStringLiteral("<b><u>буксир</u></b>")));
    }

    void doubleClickChooses()
    {
        QSignalSpy spy(window.get(), &FinderWindow::signalChosen);
        type(query, QStringLiteral("трос"));
        // The second item is used because the first is current already and could be chosen without
        // the click having any effect. The rectangle is in viewport coordinates, so the mouse
        // events must go to the viewport.
        const QRect second = results->visualItemRect(results->item(1));
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(spy.count(), 0); // a single click only selects
        QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().first().toString(), results->item(1)->data(Qt::UserRole).toString());
    }

    void escapeCloses()
    {
        QVERIFY(window->isVisible());
        QTest::keyClick(query, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    void oneAtATime()
    {
        // A QPointer turns null when its window is destroyed, which is how showOne() can tell a
        // live window from a closed one.
        QPointer<FinderWindow> kept;
        QWidget owner;
        FinderWindow *first = FinderWindow::showOne(kept, dir.path(), &owner);
        QCOMPARE(FinderWindow::showOne(kept, dir.path(), &owner), first);
        QCOMPARE(owner.findChildren<FinderWindow *>().size(), 1);
        first->close();
        // Closing destroys the window, possibly only once the event loop runs, hence the polling.
        // `first` must not be used from here on.
        QTRY_VERIFY(kept.isNull());
        QVERIFY(FinderWindow::showOne(kept, dir.path(), &owner) != nullptr);
        QVERIFY(!kept.isNull());
    }

    void notesShown()
    {
        // A separate folder, because removing a file from the shared one would break the tests
        // that run later.
        QTemporaryDir other;
        QVERIFY(writeFinderFixture(other.path()));
        QVERIFY(QFile::remove(other.filePath(QStringLiteral("1bukva.txt"))));
        FinderWindow damaged(other.path());
        const auto *note = damaged.findChild<QLabel *>(QStringLiteral("note"));
        QVERIFY(note);
        // This window is never shown, so isVisible() would be false for any child. isVisibleTo()
        // asks whether the note would appear together with the window.
        QVERIFY(note->isVisibleTo(&damaged));
        QVERIFY(note->text().contains(QStringLiteral("1bukva.txt")));
    }
};

QTEST_MAIN(WindowTest)
#include "test_window.moc"
