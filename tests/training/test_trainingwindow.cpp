// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/trainingwindow.h"

#include "support/datafixture.h"
#include "training/answerbutton.h"
#include "training/answers.h"
#include "training/boxchart.h"
#include "training/keyingpad.h"
#include "training/progressstore.h"
#include "training/progressview.h"
#include "training/roundsummary.h"
#include "ui/messagebox.h"
#include "ui/windowplacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace training;

namespace {

// Gives -1 for a key the data does not have. Callers index exercises() with the result straight
// away, mostly without a check, so a key named in a test has to exist in the data folder it opens.
int exerciseIndex(const TrainingWindow &w, const QString &key)
{
    for (int i = 0; i < w.exercises().size(); ++i)
        if (w.exercises()[i].key == key)
            return i;
    return -1;
}

// The answer slot (0-3) holding the right card of the current question.
int rightSlot(const TrainingWindow &w)
{
    // Both the choices and the deck hold positions in the exercise's pool of cards, so the asked
    // deck position is first turned into a pool position and then looked up among the choices.
    // With choices {7, 2, 9, 4} and deck.at(deckPosition) equal to 9, the slot is 2. It is -1 if
    // the right card is not offered.
    const Question &q = w.round().current();
    return int(q.choices.indexOf(w.exercises()[q.exercise].deck.at(q.deckPosition)));
}

// Speaks of the question current at the time of the call. Tests take the card, like the right
// slot, before they answer or move on.
const Card &askedCard(const TrainingWindow &w)
{
    const Question &q = w.round().current();
    return w.exercises()[q.exercise].card(q.deckPosition);
}

// A label that is not found yields a text such as "<no feedback>" and no null pointer is followed.
// A comparison then fails with the label's name in the message, and a test that expects an empty
// label cannot pass because the label is gone.
QString labelText(const TrainingWindow &w, const char *name)
{
    const auto *label = w.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

QList<AnswerButton *> answerButtons(const TrainingWindow &w)
{
    QList<AnswerButton *> buttons = w.findChildren<AnswerButton *>();
    // findChildren gives the buttons in the order of the widget tree. Sorting by accessible name
    // puts them in slot order, so that buttons[n] is the answer F1 + n chooses; this holds as long
    // as the accessible names sort in the order of the slots.
    std::sort(buttons.begin(), buttons.end(), [](AnswerButton *a, AnswerButton *b) {
        return a->accessibleName() < b->accessibleName();
    });
    return buttons;
}

// A key of the Russian layout pressed and released: Qt names such a key by
// its capital letter's code.
void sendText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        // The key code comes from the capital, the text stays as given: for "ч" the code is that
        // of "Ч" (U+0427) while the event's text is "ч". QTest::keyClick takes a char or a Qt key,
        // so events for such letters are built by hand.
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Relies on Qt numbering its function keys in sequence: slot 0 is F1, slot 3 is F4. A slot of -1
// would be a different key altogether, so the right slot has to have been found first.
void pressF(QWidget *w, int slot)
{
    QTest::keyClick(w, Qt::Key(Qt::Key_F1 + slot));
}

// A wrong answer where the answer is keyed: one hold of two dots, neither a
// dot nor a dash, on a clock of the test's own.
void keyWrongly(TrainingWindow &w)
{
    KeyingPad *pad = w.keyingPad();
    double ms = 0;
    // The pad gets the test's clock before the key goes down, so press and release are both timed
    // by it. Time moves only where ms is raised, which makes the hold exact however slow the
    // machine is.
    pad->setClock([&ms] { return ms; });
    pad->press();
    // The hold is measured in the pad's own dots, so it is wrong at whatever speed the pad is set
    // to. A Morse dash lasts three dots, which puts two dots midway between the two signs.
    ms += 2 * morse::dotMs(pad->wpm());
    pad->release();
    // Ends the answer at once, without real time having to pass. Callers count on a result being
    // recorded after this.
    pad->finish();
}

} // namespace

// Each trainer window gets a temporary progress folder made in its own test, so no test meets
// answers given in another. The file with the window's place is not per test: it is removed once,
// before the first test, and windows share it from then on.
class TestTrainingWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The Morse exercises play nothing: no sound server is reached.
        qputenv("PULSE_SERVER", "unix:/nonexistent/pulse");
        // Test mode comes before the first path is asked for, so that paths from QStandardPaths
        // lie in the test locations and not among the user's own settings. A place left by an
        // earlier run would otherwise decide where the first window opens.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(WindowPlacement::settingsPath());
    }
    void keysAndTyping_data();
    void keysAndTyping();
    void pennantDigitIsAnAnswer();
    void roundByKeys_data();
    void roundByKeys();
    void layoutStable_data();
    void layoutStable();
    void mixedRoundKeepsPlace_data();
    void mixedRoundKeepsPlace();
    void roundBeforeShown();
    void answerHeightFollowsAnswer();
    void summaryExplains();
    void startPage();
    void progressTab();
    void reset_data();
    void reset();
    void dataTextIsPlain();
    void damagedFileIsToldOnce();
    void escapeCloses();
    void tabReachesEveryControl();
    void placeRemembered();
    void fitted_data();
    void fitted();
    // Qt Test calls this after every test function and every data row, also when a check failed
    // and returned early. The inspector set in reset() refers to that function's local variables,
    // so it must not outlive it and be called by a later message box.
    void cleanup()
    {
        setMessageBoxResponder({});
        setMessageBoxInspector({});
    }
};

void TestTrainingWindow::keysAndTyping_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("typed"); // the answer can be typed
    // The key named on the first answer. It is F1 where digits belong to the typed field, and 1
    // where nothing is typed and the digits choose.
    QTest::addColumn<QString>("firstKey");
    QTest::newRow("flag to letter") << "letters/flag-name" << true << "F1";
    QTest::newRow("letter to flag") << "letters/name-flag" << false << "1";
    QTest::newRow("pennant to name") << "pennants/flag-name" << true << "F1";
    QTest::newRow("name to pennant") << "pennants/name-flag" << false << "1";
    QTest::newRow("meaning to letter") << "single/meaning-letter" << true << "F1";
    QTest::newRow("letter to meaning") << "single/letter-meaning" << false << "1";
    QTest::newRow("meaning to hoist") << "general/or2/meaning-hoist" << true << "F1";
    QTest::newRow("hoist to meaning") << "medical/mr1/hoist-meaning" << false << "1";
    QTest::newRow("Morse character") << "morse/characters/sound" << true << "F1";
    QTest::newRow("Morse signal heard") << "general/or2/sound-code" << true << "F1";
    QTest::newRow("Morse procedure signal")
        << "morse/procedure/sound-light-meaning" << false << "1";
}

// Which keys answer and which type, for every kind of exercise: the typed
// field has the focus when an answer is typed and again after «Дальше»;
// digits type there, never choose; letters typed on an answer go there, the
// Russian layout read as its keys; F1-F4 always choose; Enter on a focused
// answer chooses it; the digits choose where nothing is typed.
void TestTrainingWindow::keysAndTyping()
{
    QFETCH(QString, key);
    QFETCH(bool, typed);
    QFETCH(QString, firstKey);
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 12);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const int index = exerciseIndex(w, key);
    // Ten questions are enough, as only four are answered below. A card with no typed form is
    // passed over in a typed exercise because the test types the asked card's own form.
    QList<int> positions; // where an answer is typed, cards that have a typed form
    for (int p = 0; p < w.exercises()[index].deck.size() && positions.size() < 10; ++p)
        if (!typed || !w.exercises()[index].card(p).typed.isEmpty())
            positions.append(p);
    w.askCards(index, positions);
    auto *edit = w.findChild<QLineEdit *>(QStringLiteral("typedEdit"));
    const QList<AnswerButton *> buttons = answerButtons(w);
    QCOMPARE(buttons.size(), answersPerQuestion);
    QCOMPARE(buttons.first()->keyName(), firstKey);
    QCOMPARE(w.typingAsked(), typed);
    QCOMPARE(edit->isVisible(), typed);
    QCOMPARE(QApplication::focusWidget() == edit, typed);

    // The same key press splits the two kinds of exercise. Where answers are typed it only puts a
    // character in the field, so no result is counted; elsewhere it chooses the first answer, and
    // one result is counted whether it was right or wrong.
    QTest::keyClick(QApplication::focusWidget(), '1');
    QCOMPARE(w.round().results.size(), typed ? 0 : 1);
    if (typed) {
        QCOMPARE(edit->text(), QStringLiteral("1"));
        edit->clear();
        // The focus is put on an answer to show that a letter typed there is handed to the field
        // and takes the focus with it. The field is cleared before each try, so its text comes
        // from that one key alone.
        buttons[2]->setFocus();
        QTest::keyClick(buttons[2], 'q');
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), QStringLiteral("Q"));
        edit->clear();
        buttons[1]->setFocus();
        // On the Russian layout "ч" sits on the X key, so the field has to show X, in capitals
        // like the Q above.
        sendText(buttons[1], QStringLiteral("ч"));
        QCOMPARE(edit->text(), QStringLiteral("X"));
        edit->clear();
        // The right answer typed, in lower case.
        edit->setFocus();
        QTest::keyClicks(edit, askedCard(w).typed.toLower());
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(w.round().results, QList<bool>{true});
    }
    // In both kinds of exercise the first question is answered by now, so Enter only moves on and
    // the count stays at 1. In a typed exercise the Enter before it, sent to the field, was the
    // one that gave the answer.
    QTest::keyClick(&w, Qt::Key_Return); // «Дальше»
    QCOMPARE(w.round().results.size(), 1);
    QCOMPARE(QApplication::focusWidget() == edit, typed);

    pressF(&w, rightSlot(w));
    QCOMPARE(w.round().results.size(), 2);
    QCOMPARE(w.round().results.last(), true);
    QTest::keyClick(&w, Qt::Key_Return);

    // Digits with Alt choose in every kind of exercise, also where a plain digit would be typed.
    QTest::keyClick(&w, Qt::Key(Qt::Key_1 + rightSlot(w)), Qt::AltModifier);
    QCOMPARE(w.round().results.size(), 3);
    QCOMPARE(w.round().results.last(), true);
    QTest::keyClick(&w, Qt::Key_Return);

    // The button list was fetched at the first question and is used again at the fourth: the
    // window keeps its four buttons and gives them new answers, so only the right slot has to be
    // looked up anew.
    AnswerButton *right = buttons[rightSlot(w)];
    right->setFocus();
    QTest::keyClick(right, Qt::Key_Return);
    QCOMPARE(w.round().results.size(), 4);
    QCOMPARE(w.round().results.last(), true);
}

// Pennant 2 shown, 2 pressed: right, whatever stands on answer 2.
void TestTrainingWindow::pennantDigitIsAnAnswer()
{
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 2);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const int index = exerciseIndex(w, QStringLiteral("pennants/flag-name"));
    const Exercise &e = w.exercises()[index];
    QList<int> numerals;
    for (int position = 0; position < e.deck.size(); ++position)
        if (!e.card(position).typed.isEmpty())
            numerals.append(position);
    // The deck also holds pennants without a typed form, which are left out. Exactly ten remain,
    // one for each digit.
    QCOMPARE(numerals.size(), 10);
    w.askCards(index, numerals);
    for (int n = 0; n < numerals.size(); ++n) {
        const QString digit = askedCard(w).typed;
        // The digit goes to whatever has the focus, so the test also needs the typed field to have
        // it at each question. The first Enter then gives the answer and the second moves on; the
        // count is checked between them.
        QTest::keyClick(QApplication::focusWidget(), digit.at(0).toLatin1());
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(w.round().results.size(), n + 1);
        QVERIFY2(w.round().results.last(), qPrintable(digit));
        QTest::keyClick(&w, Qt::Key_Return);
    }
}

void TestTrainingWindow::roundByKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("flag to letter") << QStringLiteral("letters/flag-name");
    QTest::newRow("hoist to meaning") << QStringLiteral("general/or1/hoist-meaning");
    QTest::newRow("meaning to hoist") << QStringLiteral("medical/mr2/meaning-hoist");
}

// F1-F4 and Enter through a whole round to its summary: every other answer
// right. The feedback, the summary and the progress saved say the same.
void TestTrainingWindow::roundByKeys()
{
    QFETCH(QString, key);
    QTemporaryDir progress;
    // A fixed clock makes the due dates below exact, and keeps a run around midnight from falling
    // on two days.
    const QDateTime now(QDate(2027, 3, 1), QTime(9, 0), Qt::UTC);
    QStringList missed;
    {
        // The block ends the window's life before the progress is read back, so the store loads
        // from the file what a restarted program would find there.
        TrainingWindow w(realDataFolder(), progress.path(), 5, nullptr, [&] { return now; });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.page(), int(TrainingWindow::StartPage));
        w.chooseExercise(exerciseIndex(w, key));
        QCOMPARE(w.round().questions.size(), shortRound);
        for (int i = 0; i < shortRound; ++i) {
            const int right = rightSlot(w);
            QVERIFY(right >= 0);
            const Card &card = askedCard(w);
            // Even turns are answered right and odd ones wrong. The summary text below names 5 and
            // 5, which holds only for a short round of ten questions.
            if (i % 2 == 1)
                missed.append(card.id);
            // The slot after the right one is always wrong, and the remainder takes it round the
            // end: with the right card on slot 3 the key is that of slot 0.
            pressF(&w, i % 2 == 0 ? right : (right + 1) % answersPerQuestion);
            QCOMPARE(w.round().results.size(), i + 1);
            QCOMPARE(w.round().results.last(), i % 2 == 0);
            const QString said = labelText(w, "feedback");
            QVERIFY2(
                said.startsWith(i % 2 == 0 ? QStringLiteral("Верно") : QStringLiteral("Неверно")),
                qPrintable(said));
            // The reply has to name the card by its meaning, or by its label if the card has no
            // meaning.
            QVERIFY2(said.contains(card.meaning.isEmpty() ? card.label : card.meaning),
                     qPrintable(said));
            pressF(&w, right); // a second answer counts for nothing
            QCOMPARE(w.round().results.size(), i + 1);
            QTest::keyClick(&w, Qt::Key_Return);
        }
        QCOMPARE(w.page(), int(TrainingWindow::SummaryPage));
        QCOMPARE(labelText(w, "summary"), QStringLiteral("Раунд окончен. Верно: 5, неверно: 5."));
        QCOMPARE(w.findChild<QListWidget *>(QStringLiteral("again"))->count(), 5);
    }
    ProgressStore store(progress.path());
    const Progress saved = store.load();
    QVERIFY(store.loadNote().isEmpty());
    // After a restart: the new cards are in box 1, the right ones due after
    // that box's days, the wrong ones again today.
    const ExerciseProgress p = saved.exercises.value(key);
    // The cards are kept by id, so as many entries as questions means that no card was asked twice
    // in the round.
    QCOMPARE(p.cards.size(), shortRound);
    for (auto it = p.cards.begin(); it != p.cards.end(); ++it) {
        QCOMPARE(it->box, 1);
        // A card answered wrong is due on 1 March 2027, the day of the round itself; one answered
        // right is due daysOfBox(1) days later, although both are in box 1.
        QCOMPARE(it->due,
                 missed.contains(it.key()) ? now.date() : now.date().addDays(daysOfBox(1)));
    }
}

void TestTrainingWindow::layoutStable_data()
{
    QTest::addColumn<QString>("key");
    QTemporaryDir progress;
    // The rows come from the data itself, one for each exercise and named by its key, so an
    // exercise added to the data is covered without a change here.
    for (const Exercise &e : buildExercises(realDataFolder()))
        QTest::newRow(qPrintable(e.key)) << e.key;
}

// The largest question of the exercise first, then 19 more, each answered
// wrong (the longest reply): the prompt, the answers and the reply fit their
// areas, the answers keep their size when answered, and the window keeps its
// size, wholly on the screen.
void TestTrainingWindow::layoutStable()
{
    QFETCH(QString, key);
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 20);
    w.keyingPad()->toneBox()->setChecked(false); // no sound in a test
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int index = exerciseIndex(w, key);
    const Exercise &e = w.exercises()[index];
    if (e.deck.size() < answersPerQuestion)
        QSKIP("too few cards");
    int largest = 0;
    // The size of a question is estimated by what it shows: the number of characters in the code
    // where a hoist is asked, otherwise the length of the text. The comparison below is strict, so
    // of several equally large cards the first is taken.
    const auto weight = [&](int position) {
        const Card &card = e.card(position);
        return e.question == Side::Hoist ? card.code.size() : shownText(card, e.question).size();
    };
    for (int position = 1; position < e.deck.size(); ++position)
        if (weight(position) > weight(largest))
            largest = position;
    QList<int> asked{largest};
    // Goes through the deck from its start and begins again at its end until twenty are asked.
    // With a deck of 6 and the largest card at position 3, the questions are 3, 0, 1, 2, 3, 4, 5,
    // 0 and so on; the largest one comes again in its turn.
    for (int position = 0; asked.size() < 20; position = (position + 1) % int(e.deck.size()))
        asked.append(position);
    w.askCards(index, asked);
    // The pending layout has to be done before the size is read. The size measured here, with the
    // largest question on show, is the one every later question is held to.
    QCoreApplication::processEvents();
    const QSize size = w.size();
    const QRect screen = w.screen()->availableGeometry();
    auto *promptArea = w.findChild<QWidget *>(QStringLiteral("promptArea"));
    auto *prompt = w.findChild<QLabel *>(QStringLiteral("prompt"));
    auto *replyArea = w.findChild<QWidget *>(QStringLiteral("replyArea"));
    auto *feedback = w.findChild<QLabel *>(QStringLiteral("feedback"));
    const QList<AnswerButton *> buttons = answerButtons(w);
    for (int n = 0; n < asked.size(); ++n) {
        QCoreApplication::processEvents();
        // The heights are noted before the answer is given, to be compared after it. Only visible
        // buttons are checked for room: a wrapped text needing more height at the button's width
        // than the button has would be cut off.
        QList<int> heights;
        for (AnswerButton *b : buttons) {
            heights.append(b->height());
            if (b->isVisible())
                QVERIFY2(b->heightForWidth(b->width()) <= b->height(),
                         qPrintable(QStringLiteral("%1: %2").arg(n).arg(b->answerText())));
        }
        if (prompt->isVisible())
            QVERIFY2(prompt->heightForWidth(prompt->width()) <= promptArea->height(),
                     qPrintable(prompt->text()));
        // A question not asked in the text label must fit the area by the area's own size hint.
        // For a text the check above is the one that counts, since a wrapped text's height depends
        // on its width.
        QVERIFY(promptArea->sizeHint().height() <= promptArea->height() || prompt->isVisible());
        // A keyed answer has no slot to press. Elsewhere the remainder is taken by the number of
        // choices really offered, so the key pressed belongs to an answer that exists.
        if (e.answer == Side::Keyed)
            keyWrongly(w);
        else
            pressF(&w, (rightSlot(w) + 1) % int(w.round().current().choices.size()));
        QCoreApplication::processEvents();
        QVERIFY2(feedback->heightForWidth(feedback->width()) <= replyArea->height(),
                 qPrintable(feedback->text()));
        for (int b = 0; b < buttons.size(); ++b)
            QCOMPARE(buttons[b]->height(), heights[b]);
        QCOMPARE(w.size(), size);
        // The frame's geometry is used because the title bar and the borders have to be on the
        // screen too, not only the contents.
        QVERIFY(screen.contains(w.frameGeometry()));
        QTest::keyClick(&w, Qt::Key_Return);
    }
    QCOMPARE(w.page(), int(TrainingWindow::SummaryPage));
    QCOMPARE(w.size(), size);
}

void TestTrainingWindow::mixedRoundKeepsPlace_data()
{
    QTest::addColumn<QString>("chosenKey"); // an exercise whose answers are chosen
    QTest::newRow("flags to choose") << "letters/name-flag";
    QTest::newRow("letters chosen or typed") << "letters/flag-name";
    QTest::newRow("meanings to choose") << "medical/mr1/hoist-meaning";
}

// The day's review asks keyed and chosen answers in one round: the answers,
// the typed row and the reply keep their place and size at every question.
void TestTrainingWindow::mixedRoundKeepsPlace()
{
    QFETCH(QString, chosenKey);
    QTemporaryDir progress;
    const QDateTime now(QDate(2027, 3, 1), QTime(9, 0), Qt::UTC);
    QString keyedKey;
    // Takes the first exercise with keyed answers in the order they are built, so the test depends
    // on no particular key for it.
    for (const Exercise &e : buildExercises(realDataFolder()))
        if (keyedKey.isEmpty() && e.answer == Side::Keyed)
            keyedKey = e.key;
    QVERIFY(!keyedKey.isEmpty());
    {
        // Cards of both missed days ago, due today.
        TrainingWindow shaper(realDataFolder(), progress.path(), 3);
        Progress missed;
        // Four cards of each exercise make eight due cards, fewer than a short round, so the
        // review has room for all of them and both kinds of answer come up. A missed card is due
        // on the day it was missed, here 26 February 2027, and so still due on 1 March.
        for (const QString &key : {keyedKey, chosenKey}) {
            const Exercise &e = shaper.exercises()[exerciseIndex(shaper, key)];
            for (int position = 0; position < 4; ++position)
                recordAnswer(missed, key, e.card(position).id, false, {}, now.addDays(-3));
        }
        // The progress is written straight to the file, since answers given in a window could not
        // be dated back. The file closes at the end of this block, before the next window is made
        // and loads it.
        QFile file(QDir(progress.path()).filePath(QStringLiteral("progress.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(writeProgress(file, missed));
    }
    TrainingWindow w(realDataFolder(), progress.path(), 8, nullptr, [&] { return now; });
    w.keyingPad()->toneBox()->setChecked(false);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *review = w.findChild<QPushButton *>(QStringLiteral("reviewButton"));
    QVERIFY(review->isEnabled());
    review->click();
    QCoreApplication::processEvents();
    const QStringList names{QStringLiteral("answerArea"), QStringLiteral("replyArea")};
    const auto places = [&] {
        QList<QRect> rects;
        for (const QString &name : names) {
            const auto *area = w.findChild<QWidget *>(name);
            rects.append(area ? area->geometry() : QRect());
        }
        // The page they are laid out on, whatever it is scrolled to.
        const auto *page = w.findChild<QWidget *>(names.first());
        rects.append(page ? page->parentWidget()->rect() : QRect());
        return rects;
    };
    QList<QRect> first;
    QSet<bool> kinds;
    while (w.page() == TrainingWindow::QuestionPage && !w.round().finished()) {
        QCoreApplication::processEvents();
        const int n = int(w.round().results.size());
        // The first question sets the measure, after its layout has settled. Each later question
        // is compared with it and not with the one before, so small shifts cannot add up unseen.
        if (n == 0)
            first = places();
        QCOMPARE(places(), first);
        const bool keyed = w.askedExercise().answer == Side::Keyed;
        kinds.insert(keyed);
        if (keyed)
            keyWrongly(w);
        else
            pressF(&w, (rightSlot(w) + 1) % int(w.round().current().choices.size()));
        QCoreApplication::processEvents();
        QCOMPARE(int(w.round().results.size()), n + 1);
        QTest::keyClick(&w, Qt::Key_Return);
    }
    // Without both kinds in the round the comparisons above would prove nothing about changing
    // from one to the other.
    QCOMPARE(kinds, (QSet<bool>{true, false}));
}

// A round started before the window is shown gets the question area fitted
// when it is shown, as one started in the shown window does.
void TestTrainingWindow::roundBeforeShown()
{
    const QString key = QStringLiteral("general/or1/hoist-meaning");
    QTemporaryDir progress;
    TrainingWindow shownFirst(realDataFolder(), progress.path(), 7);
    shownFirst.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shownFirst));
    shownFirst.chooseExercise(exerciseIndex(shownFirst, key));
    QCoreApplication::processEvents();
    const TrainingWindow::AreaHeights wanted = shownFirst.areaHeights();
    // Heights of zero would be equal in both windows as well, so the comparison below means
    // something only if each is above zero.
    QVERIFY(wanted.prompt > 0 && wanted.answer > 0 && wanted.reply > 0);
    // Closing keeps the window's place and size, so the second window opens with the same ones.
    // That matters because wrapped texts need different heights at different widths; the sizes are
    // therefore compared before the heights.
    shownFirst.close();

    TrainingWindow startedFirst(realDataFolder(), progress.path(), 7);
    startedFirst.chooseExercise(exerciseIndex(startedFirst, key));
    startedFirst.show();
    QVERIFY(QTest::qWaitForWindowExposed(&startedFirst));
    QCOMPARE(startedFirst.size(), shownFirst.size());
    const TrainingWindow::AreaHeights got = startedFirst.areaHeights();
    QCOMPARE(got.prompt, wanted.prompt);
    QCOMPARE(got.answer, wanted.answer);
    QCOMPARE(got.reply, wanted.reply);
    for (AnswerButton *b : answerButtons(startedFirst))
        QCOMPARE(b->height(), wanted.answer);
}

// An answer button's height for a width is that of the answer it shows now,
// after a new answer and after a new font, however often it was asked before.
void TestTrainingWindow::answerHeightFollowsAnswer()
{
    AnswerButton button(1);
    const int width = 200;
    const QString shortText = QStringLiteral("Да.");
    const QString longText =
        QStringLiteral("Мне нужна срочная медицинская помощь; прошу направить судно с врачом "
                       "на борту к моему месту как можно скорее.");
    button.setAnswer({}, 1.0, shortText);
    // Asking for the height here, before the answer changes, gives the button the chance to
    // remember it. A height kept from this call would be wrong below, where heightWith() works out
    // the expected one from the text it is handed.
    const int shortHeight = button.heightForWidth(width);
    QCOMPARE(shortHeight, button.heightWith(width, QSize(), shortText));
    button.setAnswer({}, 1.0, longText);
    QCOMPARE(button.heightForWidth(width), button.heightWith(width, QSize(), longText));
    QVERIFY(button.heightForWidth(width) > shortHeight);
    const int before = button.heightForWidth(width);
    QFont larger = button.font();
    // QFontInfo gives the real size in pixels. QFont::pixelSize() is -1 for a font set in points,
    // and doubling that would give no usable size.
    larger.setPixelSize(QFontInfo(larger).pixelSize() * 2);
    button.setFont(larger);
    QCOMPARE(button.heightForWidth(width), button.heightWith(width, QSize(), longText));
    QVERIFY(button.heightForWidth(width) > before);
}

// Every mistake in the summary with the right answer and what the chosen
// answer means; «Повторить ошибки» asks exactly those cards again.
void TestTrainingWindow::summaryExplains()
{
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 7);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const int index = exerciseIndex(w, QStringLiteral("single/letter-meaning"));
    const Exercise &e = w.exercises()[index];
    w.chooseExercise(index);
    QStringList expected;
    QSet<int> missed;
    for (int i = 0; i < shortRound; ++i) {
        // A copy, because the question is still read after its answer has been given. The chosen
        // value is a position in the pool, while deckPosition is one in the deck, which is why the
        // two cards are fetched in different ways below.
        const Question q = w.round().current();
        const int chosen = q.choices.at((rightSlot(w) + 1) % int(q.choices.size()));
        // Turns 0, 3, 6 and 9 are answered wrong, so a round of ten leaves four mistakes to
        // explain.
        if (i % 3 != 0) {
            pressF(&w, rightSlot(w));
        } else {
            QTest::keyClick(&w, Qt::Key(Qt::Key_1 + int(q.choices.indexOf(chosen))));
            expected.append(QStringLiteral("Правильно: ") + describeCard(e.card(q.deckPosition)) +
                            QStringLiteral("\nВы выбрали: ") +
                            describeCard(e.pool->cards.at(chosen)));
            missed.insert(q.deckPosition);
        }
        QTest::keyClick(&w, Qt::Key_Return);
    }
    auto *list = w.findChild<QListWidget *>(QStringLiteral("again"));
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        shown.append(list->item(row)->text());
    // The lists are compared in order: the summary has to give the mistakes in the order they were
    // made, each with its two lines.
    QCOMPARE(shown, expected);
    w.findChild<QPushButton *>(QStringLiteral("mistakesButton"))->click();
    QCOMPARE(w.page(), int(TrainingWindow::QuestionPage));
    QSet<int> again;
    for (const Question &q : w.round().questions)
        again.insert(q.deckPosition);
    // Compared as sets, so the new round may ask the missed cards in any order.
    QCOMPARE(again, missed);
}

// The start page: per exercise what is due and new; the day's review mixes
// the due cards of every exercise; the exercise chosen last comes back.
void TestTrainingWindow::startPage()
{
    QTemporaryDir progress;
    const QStringList keys{QStringLiteral("letters/flag-name"),
                           QStringLiteral("general/or7/hoist-meaning")};
    {
        TrainingWindow w(realDataFolder(), progress.path(), 3);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.page(), int(TrainingWindow::StartPage));
        auto *list = w.findChild<QTreeWidget *>(QStringLiteral("exerciseList"));
        QCOMPARE(list->topLevelItemCount(), w.exercises().size());
        // With nothing answered yet no card is due, and there is nothing to review.
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("reviewButton"))->isEnabled());
        for (const QString &key : keys) {
            w.chooseExercise(exerciseIndex(w, key));
            while (!w.round().finished()) {
                // Every answer is wrong, so each card asked is due again the same day. For the 26
                // letters and a round of ten, the row then shows 10 due and 16 new.
                pressF(&w, (rightSlot(w) + 1) % answersPerQuestion);
                QTest::keyClick(&w, Qt::Key_Return);
            }
            w.findChild<QPushButton *>(QStringLiteral("startPageButton"))->click();
            QCOMPARE(w.page(), int(TrainingWindow::StartPage));
            // The list has one row for each exercise in the order of exercises(), so an exercise's
            // index is also its row.
            const int row = exerciseIndex(w, key);
            const int deck = int(w.exercises()[row].deck.size());
            QCOMPARE(list->topLevelItem(row)->text(1), QString::number(shortRound));
            QCOMPARE(list->topLevelItem(row)->text(2), QString::number(deck - shortRound));
            QVERIFY2(labelText(w, "chosenStatus")
                         .contains(QStringLiteral("К повторению сегодня: %1").arg(shortRound)),
                     qPrintable(labelText(w, "chosenStatus")));
            QVERIFY(labelText(w, "chosenStatus")
                        .contains(QStringLiteral("Новых: %1").arg(deck - shortRound)));
        }
        // The count columns are as wide as a list that sizes them to their
        // contents itself makes them, for the counts now shown.
        QTreeWidget twin;
        twin.setFont(list->font());
        twin.setRootIsDecorated(false);
        twin.setUniformRowHeights(true);
        QStringList headings;
        for (int column = 0; column < list->columnCount(); ++column)
            headings.append(list->headerItem()->text(column));
        twin.setHeaderLabels(headings);
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < list->columnCount(); ++column)
                texts.append(list->topLevelItem(row)->text(column));
            new QTreeWidgetItem(&twin, texts);
        }
        // A header stretches its last column by default, which would hide the width its contents
        // need. Only the first column takes up the room left over, as no width is compared for it.
        twin.header()->setStretchLastSection(false);
        twin.header()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < list->columnCount(); ++column)
            twin.header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        twin.resize(list->size());
        twin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&twin));
        for (int column = 1; column < list->columnCount(); ++column)
            QCOMPARE(list->header()->sectionSize(column), twin.header()->sectionSize(column));
        auto *review = w.findChild<QPushButton *>(QStringLiteral("reviewButton"));
        QVERIFY(review->isEnabled());
        review->click();
        QSet<QString> mixed;
        for (const Question &q : w.round().questions)
            mixed.insert(w.exercises()[q.exercise].key);
        // Twenty cards are due by now, ten of each exercise, and the review asks only ten. Both
        // exercises must still be among them.
        QCOMPARE(mixed, QSet<QString>(keys.begin(), keys.end()));
        QCOMPARE(w.round().questions.size(), shortRound);
    }
    TrainingWindow again(realDataFolder(), progress.path(), 3);
    // The review mixes exercises and was started last, yet it does not count as a choice: the
    // exercise picked before it is the one that comes back.
    QCOMPARE(again.exercises()[again.chosenExercise()].key, keys.last());
}

// The «Прогресс» tab gives every exercise's cards per box as the progress
// holds them, and catches up with answers given while it was not shown. Its
// rows are made only when it is first opened.
void TestTrainingWindow::progressTab()
{
    QTemporaryDir progress;
    const QDateTime now(QDate(2027, 3, 1), QTime(9, 0), Qt::UTC);
    TrainingWindow w(realDataFolder(), progress.path(), 4, nullptr, [&] { return now; });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *tabs = w.findChild<QTabWidget *>();
    const auto answerRound = [&](const QString &key) {
        w.chooseExercise(exerciseIndex(w, key));
        for (int i = 0; !w.round().finished(); ++i) {
            pressF(&w, i % 3 == 0 ? (rightSlot(w) + 1) % answersPerQuestion : rightSlot(w));
            QTest::keyClick(&w, Qt::Key_Return);
        }
    };
    // Counts the boxes from the window's progress on its own and compares them with each chart,
    // share and exercise by index. A failed check returns only from this lambda, not from the
    // test, but the test is still marked as failed.
    const auto shownAsHeld = [&] {
        auto *view = w.findChild<ProgressView *>();
        QVERIFY(view && view->isVisible());
        for (int i = 0; i < w.exercises().size(); ++i) {
            const Exercise &e = w.exercises()[i];
            const DeckCounts counts =
                countBoxes(e.deckIds(), w.progress().exercises.value(e.key), now.date());
            QCOMPARE(view->chart(i)->freshCount(), counts.fresh);
            QCOMPARE(view->chart(i)->boxCounts(), counts.boxes);
            QCOMPARE(view->share(i)->text(), QStringLiteral("%1 %").arg(counts.masteryPercent()));
        }
    };
    answerRound(QStringLiteral("letters/flag-name"));
    // The view must not exist before its tab is opened, even though a round has already been
    // answered.
    QVERIFY(!w.findChild<ProgressView *>());
    tabs->setCurrentIndex(TrainingWindow::ProgressTab);
    shownAsHeld();
    answerRound(QStringLiteral("general/or1/hoist-meaning"));
    // Choosing an exercise brings the questions to the front, so this round is answered with the
    // progress tab hidden. Opening the tab again must then show the new counts.
    QCOMPARE(tabs->currentIndex(), int(TrainingWindow::QuestionsTab));
    tabs->setCurrentIndex(TrainingWindow::ProgressTab);
    shownAsHeld();
    const int or1 = exerciseIndex(w, QStringLiteral("general/or1/hoist-meaning"));
    // Makes sure the second round really changed the chart. If neither the progress nor the view
    // had taken it in, the comparison above would agree as well.
    QVERIFY(w.findChild<ProgressView *>()->chart(or1)->freshCount() <
            w.exercises()[or1].deck.size());
}

void TestTrainingWindow::reset_data()
{
    // Also the row to select in the scope chooser, so its entries have to stay in this order.
    QTest::addColumn<int>("scope"); // 0: the chosen exercise, 1: all
    QTest::addColumn<int>("answerCode");
    QTest::newRow("this one, yes") << 0 << int(answerYes);
    QTest::newRow("all, yes") << 1 << int(answerYes);
    QTest::newRow("all, no") << 1 << int(answerNo);
}

// «Сбросить прогресс» asks first, «Нет» the default, and forgets the chosen
// exercise or every one.
void TestTrainingWindow::reset()
{
    QFETCH(int, scope);
    QFETCH(int, answerCode);
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 3);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QString kept = QStringLiteral("letters/name-flag");
    const QString chosen = QStringLiteral("letters/flag-name");
    // The exercise to be reset comes last, since the one chosen last is what the first scope
    // applies to. One answer in each, right or wrong, is enough to give it a card to forget.
    for (const QString &key : {kept, chosen}) {
        w.chooseExercise(exerciseIndex(w, key));
        pressF(&w, 0);
    }
    w.findChild<QPushButton *>(QStringLiteral("startPageButton"))->click();
    if (w.page() != TrainingWindow::StartPage) {
        // The round is not over; go to the start page through the chooser's tab.
        w.chooseExercise(exerciseIndex(w, chosen));
    }
    for (const QString &key : {kept, chosen})
        QCOMPARE(w.progress().exercises.value(key).cards.size(), 1);
    QString asked;
    QString defaultText;
    // Set before the button is clicked, so that the question is answered by the test and does not
    // wait for a user. What the box shows is noted here because it is gone once the click returns.
    setMessageBoxInspector([&](QMessageBox &box) {
        asked = box.text();
        defaultText = box.defaultButton() ? box.defaultButton()->text() : QString();
        return MessageBoxAnswer(answerCode);
    });
    w.findChild<QComboBox *>(QStringLiteral("resetScope"))->setCurrentIndex(scope);
    w.findChild<QPushButton *>(QStringLiteral("resetButton"))->click();
    QVERIFY(asked.startsWith(QStringLiteral("Сбросить прогресс")));
    // The expected text is read from a real «No» button, so the check holds in whatever language
    // Qt labels its buttons.
    QCOMPARE(defaultText, QMessageBox(QMessageBox::Question, {}, {}, QMessageBox::No)
                              .button(QMessageBox::No)
                              ->text());
    const bool yes = answerCode == answerYes;
    const auto answered = [](const Progress &p, const QString &key) {
        return !p.exercises.value(key).cards.isEmpty();
    };
    QCOMPARE(answered(w.progress(), chosen), !yes);
    // The other exercise is lost only by a «yes» for all. In the row "this one, yes" the scope is
    // 0, so it keeps its card while the chosen one loses its own.
    QCOMPARE(answered(w.progress(), kept), !(yes && scope == 1));
    // The saves have to be finished before the file is read, or the store could load the state
    // from before the reset.
    w.waitForSaves();
    ProgressStore store(progress.path());
    QCOMPARE(answered(store.load(), chosen), !yes);
}

// A data line that looks like markup is shown as the text it is, in the
// prompt and in the reply.
void TestTrainingWindow::dataTextIsPlain()
{
    QTemporaryDir data;
    const QString picture = data.filePath(QStringLiteral("seen.png"));
    // The picture really exists, so a label that took the line for markup would have an image to
    // show in place of the text.
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    const QString markup = QStringLiteral("<img src=\"%1\">").arg(picture);
    // Four lines give four answers, which the wrong answer below counts on. The first is put
    // together by hand to carry the markup as its meaning.
    QVERIFY(writeDataFile(data.path(), QStringLiteral("or1.txt"),
                          {QStringLiteral("AD   ") + markup, codeLine("AE", "Второе."),
                           codeLine("AF", "Третье."), codeLine("AG", "Четвёртое.")}));
    QTemporaryDir progress;
    TrainingWindow w(data.path(), progress.path(), 1);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.askCards(exerciseIndex(w, QStringLiteral("general/or1/meaning-hoist")), {0});
    QCOMPARE(labelText(w, "prompt"), markup);
    pressF(&w, (rightSlot(w) + 1) % answersPerQuestion);
    QVERIFY(labelText(w, "feedback").contains(markup));
    int shown = 0;
    for (QLabel *label : w.findChildren<QLabel *>()) {
        if (!label->text().contains(QStringLiteral("<img")))
            continue;
        ++shown;
        // A QLabel guesses its format by default and would take this text for rich text, so plain
        // text has to be set expressly.
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
    }
    // Exactly the prompt and the reply hold the line. The count also keeps the loop from passing
    // with no label found.
    QCOMPARE(shown, 2);
}

// The window that finds the progress unreadable says so and starts afresh. The answer given in it
// is saved in place of the damaged file, so the next window loads that answer and has nothing to
// tell.
void TestTrainingWindow::damagedFileIsToldOnce()
{
    QTemporaryDir progress;
    QFile file(progress.filePath(QStringLiteral("progress.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text breaks off after a name with no value, which no JSON parser can accept.
    file.write("{\"version\": 1, \"roundLength\": ");
    file.close();
    {
        TrainingWindow w(realDataFolder(), progress.path(), 1);
        // Checked before the window is shown: the progress is already read, and the note already
        // set, while the window is being made.
        QVERIFY(labelText(w, "statusLine").contains(QStringLiteral("начинаем заново")));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.chooseExercise(0);
        pressF(&w, 0);
    }
    TrainingWindow again(realDataFolder(), progress.path(), 1);
    QCOMPARE(labelText(again, "statusLine"), QString());
    QVERIFY(!again.progress().exercises.isEmpty());
}

void TestTrainingWindow::escapeCloses()
{
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 1);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

// Tab, from wherever the focus starts, reaches every control of the question
// page a user works with: the exercise and round-length choosers, the tabs,
// the four answers and the typed answer.
void TestTrainingWindow::tabReachesEveryControl()
{
    QTemporaryDir progress;
    TrainingWindow w(realDataFolder(), progress.path(), 1);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.chooseExercise(exerciseIndex(w, QStringLiteral("letters/flag-name")));
    QList<QWidget *> wanted;
    // Choosers on pages not in front, such as the reset scope on the start page, cannot be reached
    // by Tab here and are left out.
    for (QComboBox *chooser : w.findChildren<QComboBox *>())
        if (chooser->isVisible())
            wanted.append(chooser);
    for (QTabBar *tabs : w.findChildren<QTabBar *>())
        wanted.append(tabs);
    for (AnswerButton *answer : w.findChildren<AnswerButton *>())
        wanted.append(answer);
    wanted.append(w.findChild<QLineEdit *>(QStringLiteral("typedEdit")));
    // Two choosers, the tab bar, four answers and the typed field make eight. Without this count a
    // control that had vanished would simply not be looked for.
    QCOMPARE(wanted.size(), 2 + 1 + 4 + 1);
    QSet<QWidget *> reached{QApplication::focusWidget()};
    // Each Tab goes to the widget that has the focus by then. Forty steps are several times the
    // eight controls wanted, enough to pass through the others on the way, and the limit ends the
    // loop, since the focus goes round without an end.
    for (int n = 0; n < 40 && QApplication::focusWidget(); ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    for (QWidget *widget : std::as_const(wanted))
        QVERIFY2(widget && reached.contains(widget),
                 widget ? widget->metaObject()->className() : "missing");
}

// The window opens where it was closed, at the size it had.
void TestTrainingWindow::placeRemembered()
{
    QTemporaryDir progress;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QRect wanted;
    {
        TrainingWindow w(realDataFolder(), progress.path(), 1);
        const QSize least = w.minimumSizeHint();
        // Half the screen, but never below the least size the window can take; otherwise the
        // window would grow past the wanted rectangle and the comparison at the end would fail.
        // The offsets leave room for a frame at the left and the top.
        wanted = QRect(area.left() + 40, area.top() + 50, qMax(least.width(), area.width() / 2),
                       qMax(least.height(), area.height() / 2));
        QVERIFY(area.contains(wanted));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(area.contains(w.frameGeometry()));
        w.setGeometry(wanted);
        // The window system may apply the new geometry a little later. The wait lets it arrive
        // before closing stores the place.
        QTest::qWait(20);
        w.close();
    }
    TrainingWindow again(realDataFolder(), progress.path(), 1);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.geometry(), wanted);
}

void TestTrainingWindow::fitted_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("placed");
    const QRect screen(0, 0, 1000, 800);
    const QMargins frame(4, 30, 4, 4);
    Q_UNUSED(screen);
    Q_UNUSED(frame);
    QTest::newRow("inside") << QRect(100, 100, 500, 400) << QRect(100, 100, 500, 400);
    // The frame leaves the contents x from 4 to 996 and y from 30 to 796. A height of 900 is
    // therefore cut to 800 - 30 - 4 = 766 and the top moves up to 30, while the width stays.
    QTest::newRow("too tall") << QRect(100, 100, 500, 900) << QRect(100, 30, 500, 766);
    // Only moved, not shrunk: the lowest top for a height of 400 is 800 - 4 - 400 = 396. Likewise,
    // the furthest left edge in the next row is 1000 - 4 - 500 = 496.
    QTest::newRow("off the bottom") << QRect(100, 600, 500, 400) << QRect(100, 396, 500, 400);
    QTest::newRow("off the right") << QRect(800, 100, 500, 400) << QRect(496, 100, 500, 400);
    // Left and top are raised to the frame's own widths, 4 and 30, so that the frame starts
    // exactly at the corner of the screen.
    QTest::newRow("off the top left") << QRect(-50, -10, 500, 400) << QRect(4, 30, 500, 400);
}

// A window and its frame wholly on the screen, shrunk only where too big.
void TestTrainingWindow::fitted()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, placed);
    // The expected rectangles in the rows are worked out for this screen and this frame; a change
    // to either means working them out again.
    const QRect screen(0, 0, 1000, 800);
    const QMargins frame(4, 30, 4, 4);
    const QRect got = WindowPlacement::fitted(wanted, screen, frame);
    QCOMPARE(got, placed);
    // Holds for every row apart from the exact place: with the frame added back, nothing sticks
    // out. For "too tall" the whole then runs from y 0 to 800, the full height of the screen.
    QVERIFY(screen.contains(got.marginsAdded(frame)));
}

QTEST_MAIN(TestTrainingWindow)
#include "test_trainingwindow.moc"
