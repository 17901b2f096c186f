// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shut-down of the main window: the state after Load, the exit
// picture and its question, the close box, the single-copy guard and the
// message boxes.
#include "support/testwindow.h"

#include "app/singlecopy.h"
#include "extras/aboutbutton.h"
#include "extras/aboutwindow.h"
#include "extras/flagshow.h"
#include "ui/appearance.h"
#include "ui/controls.h"
#include "ui/messagebox.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>

namespace {

// These are aliases, not copies, so a change of wording in form1 reaches the comparisons below
// without an edit here. The tests check that the right text appears at the right moment, not how
// it is worded.
const QString &startupHint = form1::startupHint;
const QString &exitPrompt = form1::exitPrompt;
const QString &secondCopyPrompt = form1::secondCopyPrompt;

// Mode of this test program in which it holds the single-copy lock at the
// given path until it is killed, as a running or crashed copy would; with a
// third argument it empties the lock file while it holds it.
const char holdLockOption[] = "--hold-lock";

// What the user sees of the window, to tell whether anything changed.
struct Snapshot
{
    QString text;
    // Two entries for each selector, its selection and then its item count, so a list that was
    // refilled shows up even when the selected index happens to be the same.
    QList<int> indexes;
    QStringList toolTips;
    // Cache keys, not pixels. An empty slot gives 0, and a slot given a newly made pixmap counts
    // as changed even if it looks the same.
    QList<qint64> pictures;
    QList<bool> shown;

    // The defaulted comparison takes in a field added later by itself, but snapshot() still has to
    // fill it. Values are compared by position, so the order in which snapshot() appends them must
    // be the same on every call.
    bool operator==(const Snapshot &) const = default;
};

// Reads the window without changing it. Two snapshots compare meaningfully only if nothing moves
// by itself in between, which is why the tests here call stopTimers() before they take the first
// one.
Snapshot snapshot(Form1 &form)
{
    Snapshot s;
    s.text = form.controls().Text1->text();
    for (Selector *combo : {form.controls().Combo1, form.controls().Combo2, form.controls().Combo3,
                            form.controls().Combo4, form.controls().Combo5, form.controls().Combo6,
                            form.controls().Combo7, form.controls().Combo8}) {
        s.indexes << combo->listIndex() << combo->count();
        s.shown << combo->isVisible();
    }
    for (QLabel *slot :
         {form.controls().Picture1, form.controls().Picture2, form.controls().Picture3}) {
        s.toolTips << slot->toolTip();
        s.pictures << slot->pixmap().cacheKey();
    }
    // The search is recursive, so labels nested deeper are included. A label created or destroyed
    // between two snapshots changes the length of the list and makes them unequal. A hidden parent
    // makes its labels count as hidden too.
    for (QWidget *w : form.controls().client->findChildren<QLabel *>())
        s.shown << w->isVisible();
    s.shown << form.isVisible();
    return s;
}

// The control must lie inside the form, as mapTo() needs an ancestor. The result is in the form's
// coordinates, the ones a mouse event sent to the form's window handle is given in.
QPoint inWindow(Form1 &form, QWidget *control, QPoint at)
{
    return control->mapTo(&form, at);
}

QPoint centreOf(Form1 &form, QWidget *control)
{
    return inWindow(form, control, control->rect().center());
}

// With no window left on the screen the program ends.
bool noWindowLeft()
{
    // Top-level widgets include those that exist but are hidden, so it is visibility that is
    // tested. An empty list gives true.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(),
                        [](const QWidget *w) { return w->isVisible(); });
}

// A lock file as the lock of a copy that ran under `pid` leaves it.
void writeLockFile(const QString &path, qint64 pid, const QString &programName)
{
    QFile file(path);
    // On failure QVERIFY marks the test as failed but returns from this helper only; the caller
    // goes on with whatever lock file there is, or none.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Host, machine and boot fields are the real ones of this machine, so what is left to tell a
    // stale lock from a live one is the PID and the program name. Those are the two values a
    // caller passes in.
    file.write(QByteArray::number(pid) + '\n' + programName.toUtf8() + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
               QSysInfo::bootUniqueId() + '\n');
}

} // namespace

// Qt Test runs the slots in the order they are declared and calls a test once per row of its _data
// slot. stateAfterLoad() has to stay first, because the fonts are read once a process and its
// first row must be the one that reads them. Tests that need a window build their own, so no
// window state passes from one to the next.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void stateAfterLoad_data();
    void stateAfterLoad();
    void exitQuestion_data();
    void exitQuestion();
    void closeBoxAsksNothing_data();
    void closeBoxAsksNothing();
    void secondCopyIsRefused();
    void lockOfAnotherProcess_data();
    void lockOfAnotherProcess();
    void messageBoxes_data();
    void messageBoxes();
    void messageBoxEscapeAndClose_data();
    void messageBoxEscapeAndClose();
    void lockIsPerDesktop();
};

void TestStartup::stateAfterLoad_data()
{
    QTest::addColumn<bool>("dataFolder");
    // As the program starts: fontconfig's configuration and then the fonts
    // read on threads of their own while the window is built. First, so that
    // the threads are the ones that read them (they are read once a process);
    // the thread sanitizer build runs it.
    QTest::addColumn<bool>("fontsBeside");
    QTest::newRow("the fonts read beside") << true << true;
    QTest::newRow("with the data folder") << true << false;
    QTest::newRow("without the data folder") << false << false;
}

void TestStartup::stateAfterLoad()
{
    QFETCH(bool, dataFolder);
    QFETCH(bool, fontsBeside);
    // Declared before the window and so destroyed after it: the thread, if there is one, is joined
    // at the end of the test. In rows without fontsBeside it holds no thread and its destructor
    // has nothing to wait for.
    std::jthread fontsRead;
    if (fontsBeside)
        fontsRead = warmUpFonts(readFontconfig());
    // In place before Load runs, so that a box raised during start-up would be recorded and fail
    // the isEmpty() check below.
    BoxRecorder boxes(answerOk);
    TestWindow window(dataFolder);
    Form1 &form = *window.form;
    // Whatever was there before, Load sets the start state.
    form.controls().Text1->setText(QStringLiteral("прежний текст"));
    form.flagShow().showIndex = 17;

    QVERIFY(window.loadAndShow());
    stopTimers(form);
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(form.controls().Text1->text(), startupHint);
    QCOMPARE(form.controls().Text1->toPlainText(), startupHint);
    // The cast gives QCOMPARE two operands of the same type. The index was set to 17 above, so 0
    // can only come from Load.
    QCOMPARE(form.flagShow().showIndex, qint16(0));
    for (QLabel *slot :
         {form.controls().Picture1, form.controls().Picture2, form.controls().Picture3}) {
        QVERIFY(slot->pixmap().isNull());
        QCOMPARE(slot->toolTip(), QString());
    }
    QCOMPARE(form.controls().Combo7->count(), 0);
    QCOMPARE(form.controls().Combo7->listIndex(), -1);
    QCOMPARE(form.controls().Combo7->text(), QString());
    QVERIFY(form.controls().Combo7->isVisible());
    QVERIFY(!form.controls().Combo8->isVisible());
    for (QLabel *heading :
         {form.controls().Label9, form.controls().Label10, form.controls().Label11,
          form.controls().Label12, form.controls().Label13, form.controls().Label14,
          form.controls().Label15, form.controls().Label16, form.controls().Label17,
          form.controls().Label18})
        QVERIFY2(!heading->isVisible(), qPrintable(heading->objectName()));
    QVERIFY(form.controls().Image6->isVisible());
    // Image5 up and Image4 hidden is the state of the exit picture at rest, from which
    // exitQuestion() starts its press.
    QVERIFY(form.controls().Image5->isVisible());
    QVERIFY(!form.controls().Image4->isVisible());
    QVERIFY(form.controls().Image3->isVisible());
    QVERIFY(!form.controls().Image2->isVisible());
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
    // focusWidget() of the form names the child that has or would get the focus, so this check
    // does not depend on the window manager making the window active.
    QCOMPARE(form.focusWidget(), form.controls().Picture1);
}

// No row expects the question to be missing: left, right and middle button lead to it, and so does
// a release outside the picture. Only the answer decides which of the two outcomes is checked.
void TestStartup::exitQuestion_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("releaseInside");
    QTest::addColumn<MessageBoxAnswer>("answer");

    QTest::newRow("left, No") << Qt::LeftButton << true << answerNo;
    QTest::newRow("left, Yes") << Qt::LeftButton << true << answerYes;
    QTest::newRow("right, No") << Qt::RightButton << true << answerNo;
    QTest::newRow("right, Yes") << Qt::RightButton << true << answerYes;
    QTest::newRow("middle, No") << Qt::MiddleButton << true << answerNo;
    QTest::newRow("released outside, No") << Qt::LeftButton << false << answerNo;
    QTest::newRow("released outside, Yes") << Qt::LeftButton << false << answerYes;
    QTest::newRow("right, released outside, No") << Qt::RightButton << false << answerNo;
}

void TestStartup::exitQuestion()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, releaseInside);
    QFETCH(MessageBoxAnswer, answer);
    TestWindow window;
    Form1 &form = *window.form;
    QVERIFY(window.loadAndShow());
    stopTimers(form);
    // Something on the screen that an answer No must leave alone.
    form.controls().Text1->setText(QStringLiteral("AB\r\nЗначение"));
    form.controls().Combo2->setCurrentIndex(0);
    form.controls().Combo1->setCurrentIndex(4);
    form.flags().showFlagPicture(form.controls().Picture1, 0);
    form.flags().showFlagName(form.controls().Picture1, 0);
    // Taken after all the selections above, so whatever their handlers wrote over the text or the
    // slots is already part of the state to be kept.
    const Snapshot before = snapshot(form);
    const QPoint image5At = form.controls().Image5->pos();
    // Created only now, so the list counts boxes raised by the click and by nothing in the set-up.
    // It also supplies the row's answer.
    BoxRecorder boxes(answer);
    // Events go through the window, as the platform delivers them, so that
    // the press's mouse grab decides who gets the release.
    QTest::mousePress(form.windowHandle(), button, {}, centreOf(form, form.controls().Image5));
    // The press alone only swaps the pictures, Image4 taking the exact place of Image5. The
    // question must wait for the release, hence the empty list of boxes.
    QVERIFY(!form.controls().Image5->isVisible());
    QVERIFY(form.controls().Image4->isVisible());
    QCOMPARE(form.controls().Image4->pos(), image5At);
    QVERIFY(boxes.boxes.isEmpty());

    // Image5 is hidden at this point but keeps its geometry, so its centre can still be worked
    // out. The outside point lies in Text1; the release sent there must reach the exit picture
    // through the mouse grab and still raise the question.
    const QPoint releaseAt = releaseInside ? centreOf(form, form.controls().Image5)
                                           : inWindow(form, form.controls().Text1, QPoint(5, 5));
    QTest::mouseRelease(form.windowHandle(), button, {}, releaseAt);

    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.first().prompt, exitPrompt);
    // 36 is the style that messageBoxes() checks as a question icon with the buttons Yes and No.
    QCOMPARE(boxes.boxes.first().style.toInt(), 36);
    QCOMPARE(boxes.boxes.first().title, form1::exitTitle);
    QCOMPARE(form.answer(), int(answer));
    QCOMPARE(form.controls().Image5->pos(), image5At);
    if (answer == answerNo) {
        QVERIFY(form.controls().Image5->isVisible());
        QVERIFY(!form.controls().Image4->isVisible());
        QCOMPARE(snapshot(form), before);
        // A grab left behind after No would keep sending the mouse to the exit picture, and the
        // rest of the window would not react.
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    } else {
        QVERIFY(!form.isVisible());
        QVERIFY(noWindowLeft());
    }
}

void TestStartup::closeBoxAsksNothing_data()
{
    QTest::addColumn<bool>("openAbout");
    // Read only when openAbout is set, so the combination of false and true would repeat the first
    // row and is left out.
    QTest::addColumn<bool>("closeAboutFirst");
    QTest::newRow("about window never opened") << false << false;
    QTest::newRow("about window open") << true << false;
    QTest::newRow("about window opened and closed") << true << true;
}

void TestStartup::closeBoxAsksNothing()
{
    QFETCH(bool, openAbout);
    QFETCH(bool, closeAboutFirst);
    TestWindow window;
    Form1 &form = *window.form;
    QVERIFY(window.loadAndShow());
    stopTimers(form);
    // If closing did ask the exit question, the box would be recorded here, and No is the answer
    // that keeps the window open, so close() would be seen to fail as well.
    BoxRecorder boxes(answerNo);

    if (openAbout) {
        QTest::mousePress(form.windowHandle(), Qt::LeftButton, {},
                          centreOf(form, form.controls().Image3));
        QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {},
                            centreOf(form, form.controls().Image3));
        QVERIFY(form.about().aboutWindow() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(form.about().aboutWindow()));
        if (closeAboutFirst) {
            QVERIFY(form.about().aboutWindow()->close());
            // The pointer may become null only after the event loop has run. QTRY_VERIFY keeps the
            // loop running while it waits, where a plain QVERIFY could look too early.
            QTRY_VERIFY(form.about().aboutWindow() == nullptr);
        }
    }
    // What the close box, Alt+F4 and the system menu ask of the window.
    QVERIFY(form.close());
    QVERIFY(boxes.boxes.isEmpty());
    QVERIFY(!form.isVisible());
    QTRY_VERIFY(form.about().aboutWindow() == nullptr);
    QVERIFY(noWindowLeft());
    // Asked again while closed, the window closes again and asks nothing.
    QVERIFY(form.close());
    QVERIFY(boxes.boxes.isEmpty());
}

void TestStartup::secondCopyIsRefused()
{
    TestWindow first;
    QVERIFY(first.loadAndShow());
    stopTimers(*first.form);
    const Snapshot before = snapshot(*first.form);
    BoxRecorder boxes(answerOk);

    {
        QTemporaryDir otherFolder;
        // A different data folder with the same lock path: it is the lock that makes two copies
        // clash, not the folder they work in.
        Form1 second(otherFolder.path(), first.lockPath());
        QVERIFY(!second.Load());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.first().prompt, secondCopyPrompt);
        QCOMPARE(boxes.boxes.first().style.toInt(), 48);
        QCOMPARE(boxes.boxes.first().title, form1::secondCopyTitle);
        QVERIFY(!second.isVisible());
        // Load stopped before the start state: the hint is not written.
        QCOMPARE(second.controls().Text1->text(), QString());
    }
    // The first copy carries on as it was and still holds the lock.
    QCOMPARE(snapshot(*first.form), before);
    {
        // Tried after the second copy has been destroyed. A refused copy must not take the first
        // one's lock away when it goes, or this one would start. The count of boxes runs on, so it
        // is now 2.
        Form1 third(QString(), first.lockPath());
        QVERIFY(!third.Load());
        QCOMPARE(boxes.boxes.size(), 2);
    }

    // Once the first copy has gone, the next one starts.
    const QString lockPath = first.lockPath();
    // Destroying the form gives up the lock and removes its file. The path was copied beforehand
    // because the next form needs it.
    first.form.reset();
    QVERIFY(!QFile::exists(lockPath));
    Form1 next(QString(), lockPath);
    QVERIFY(next.Load());
    QCOMPARE(boxes.boxes.size(), 2);
}

// A start is refused only where a live process of this program holds the lock. The emptied file of
// a running copy and the plain empty file have the same content but opposite results, so the
// content alone cannot decide.
void TestStartup::lockOfAnotherProcess_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<bool>("starts");

    QTest::newRow("a copy that runs") << "running" << false;
    QTest::newRow("a copy that runs, its lock file unreadable") << "running, emptied" << false;
    QTest::newRow("a copy that was killed") << "killed" << true;
    QTest::newRow("a process that has exited") << "exited" << true;
    QTest::newRow("a process of another program that runs") << "stranger" << true;
    QTest::newRow("an empty lock file") << "empty" << true;
    QTest::newRow("a lock file cut short") << "cut short" << true;
}

void TestStartup::lockOfAnotherProcess()
{
    QFETCH(QString, holder);
    QFETCH(bool, starts);
    QTemporaryDir folder;
    const QString lockPath = folder.filePath(QStringLiteral("kryu71.lock"));
    QProcess process;
    // Runs on each way out, including the early return of a failed QVERIFY, so no helper process
    // outlives its row. For a process that has already ended both calls do nothing.
    const auto endProcess = qScopeGuard([&] {
        process.kill();
        process.waitForFinished();
    });

    if (holder.startsWith(QLatin1String("running")) || holder == QLatin1String("killed")) {
        QStringList arguments = {QString::fromLatin1(holdLockOption), lockPath};
        if (holder.endsWith(QLatin1String("emptied")))
            arguments << QStringLiteral("empty");
        // The test program starts itself again; main() sees the option and holds the lock instead
        // of running tests.
        process.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY(process.waitForStarted());
        QVERIFY(process.waitForReadyRead(10000));
        // The child prints this word once it has the lock and, if asked to, has emptied the file.
        // Without the wait the form below could get to the lock first.
        QCOMPARE(process.readLine().trimmed(), QByteArray("locked"));
        if (holder == QLatin1String("killed")) {
            // A killed process cannot clean up after itself, so its lock file stays behind for
            // Load to deal with.
            process.kill();
            QVERIFY(process.waitForFinished());
        }
    } else if (holder == QLatin1String("exited")) {
        process.start(QStringLiteral("/bin/true"), {});
        QVERIFY(process.waitForStarted());
        // Has to be read while the process is still known as running: after waitForFinished()
        // processId() returns 0.
        const qint64 pid = process.processId();
        QVERIFY(process.waitForFinished());
        writeLockFile(lockPath, pid, QStringLiteral("kryu71"));
    } else if (holder == QLatin1String("empty") || holder == QLatin1String("cut short")) {
        // What a crash or a power failure right after start can leave behind.
        QFile file(lockPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (holder == QLatin1String("cut short"))
            file.write("12");
    } else {
        // The PID now belongs to something else: the lock's program is gone.
        process.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
        QVERIFY(process.waitForStarted());
        writeLockFile(lockPath, process.processId(), QStringLiteral("kryu71"));
    }
    // Each row must reach Load with a lock file already there; otherwise the rows that expect a
    // start would pass without testing anything.
    QVERIFY(QFile::exists(lockPath));

    BoxRecorder boxes(answerOk);
    Form1 form(folder.path(), lockPath);
    QCOMPARE(form.Load(), starts);
    QCOMPARE(boxes.boxes.size(), starts ? 0 : 1);
    if (starts) {
        QCOMPARE(form.controls().Text1->text(), startupHint);
        // The lock is ours now: one more copy is refused.
        Form1 another(folder.path(), lockPath);
        QVERIFY(!another.Load());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.first().prompt, secondCopyPrompt);
    } else {
        QCOMPARE(boxes.boxes.first().prompt, secondCopyPrompt);
    }
}

void TestStartup::messageBoxes_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<MessageBoxAnswer>("answer");

    const QList<QMessageBox::StandardButton> yesNo = {QMessageBox::Yes, QMessageBox::No};
    QTest::newRow("question, Yes")
        << 36 << QMessageBox::Question << yesNo << QMessageBox::Yes << answerYes;
    QTest::newRow("question, No") << 36 << QMessageBox::Question << yesNo << QMessageBox::No
                                  << answerNo;
    QTest::newRow("exclamation, OK")
        << 48 << QMessageBox::Warning << QList<QMessageBox::StandardButton>{QMessageBox::Ok}
        << QMessageBox::Ok << answerOk;
}

// messageBox() returns only when the box is answered, so the test looks at the box and presses its
// button from a timer that fires inside the box's own event loop. What it sees is stored in locals
// and compared after the return.
void TestStartup::messageBoxes()
{
    QFETCH(int, style);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QList<QMessageBox::StandardButton>, buttons);
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(MessageBoxAnswer, answer);
    const QString prompt = QStringLiteral("Гром и молния!\nВторая строка");

    // A timer that must go on ticking while the box waits.
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(10);
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    ticker.start();

    QString seenText, seenTitle;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> seenButtons;
    QTimer answerer;
    answerer.setInterval(20);
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // No event loop runs between the start of the ticker and the call of messageBox(), so five
        // ticks, about 50 ms, can only have been counted while the box was waiting. Until then the
        // timer just tries again.
        if (!box || ticks < 5)
            return;
        // Stopped before the click, so that the timer cannot fire again and press a button twice.
        answerer.stop();
        seenText = box->text();
        seenTitle = box->windowTitle();
        seenIcon = box->icon();
        for (QAbstractButton *b : box->buttons())
            seenButtons << box->standardButton(b);
        box->button(press)->click();
    });
    answerer.start();

    QCOMPARE(messageBox(nullptr, prompt, MessageBoxStyles(style), QStringLiteral("КРЮ-71")),
             answer);
    QCOMPARE(seenText, prompt);
    QCOMPARE(seenTitle, QStringLiteral("КРЮ-71"));
    QCOMPARE(seenIcon, icon);
    // The order of buttons() is not part of what is tested, so both lists are sorted and compared
    // as sets.
    std::sort(seenButtons.begin(), seenButtons.end());
    std::sort(buttons.begin(), buttons.end());
    QCOMPARE(seenButtons, buttons);
    QVERIFY(ticks >= 5);
}

// Leaving a box without choosing counts as No for a question and as OK where that is the only
// button. Dismissing the exit question therefore keeps the window open.
void TestStartup::messageBoxEscapeAndClose_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("escape"); // otherwise the box is closed
    QTest::addColumn<MessageBoxAnswer>("answer");
    QTest::newRow("question, Escape") << int(mbYesNo | mbQuestion) << true << answerNo;
    QTest::newRow("question, closed") << int(mbYesNo | mbQuestion) << false << answerNo;
    QTest::newRow("exclamation, Escape") << int(mbOkOnly | mbExclamation) << true << answerOk;
    QTest::newRow("exclamation, closed") << int(mbOkOnly | mbExclamation) << false << answerOk;
}

void TestStartup::messageBoxEscapeAndClose()
{
    QFETCH(int, style);
    QFETCH(bool, escape);
    QFETCH(MessageBoxAnswer, answer);
    QTimer answerer;
    answerer.setInterval(20);
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        answerer.stop();
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
    answerer.start();
    QCOMPARE(messageBox(nullptr, QStringLiteral("Гром и молния!\nВопрос"), MessageBoxStyles(style),
                        QStringLiteral("КРЮ-71")),
             answer);
}

// Each desktop has a lock of its own: the display is part of its name.
void TestStartup::lockIsPerDesktop()
{
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray display = qgetenv("DISPLAY");
    // With WAYLAND_DISPLAY out of the way DISPLAY alone decides the name. Later both are set, and
    // the Wayland name must win.
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", ":7");
    const QString seven = defaultSingleCopyLockPath();
    qputenv("DISPLAY", ":8");
    const QString eight = defaultSingleCopyLockPath();
    qputenv("DISPLAY", "../host/x:1.0");
    const QString unsafe = defaultSingleCopyLockPath();
    qputenv("WAYLAND_DISPLAY", "wayland-3");
    const QString wayland3 = defaultSingleCopyLockPath();
    // The environment belongs to the whole process, so it is put back before the first check; a
    // failing check returns at once and would skip anything after it.
    qputenv("DISPLAY", display);
    if (wayland.isEmpty())
        qunsetenv("WAYLAND_DISPLAY");
    else
        qputenv("WAYLAND_DISPLAY", wayland);

    QVERIFY2(seven != eight, qPrintable(seven));
    QVERIFY2(QFileInfo(seven).fileName().contains(QLatin1Char('7')), qPrintable(seven));
    // A display name cannot lead the lock out of its folder.
    QCOMPARE(QFileInfo(unsafe).path(), QFileInfo(seven).path());
    // From "../host/x:1.0" the slashes and the colon become underscores and the screen part ".0"
    // is dropped, which leaves ".._host_x_1" between the prefix and the suffix.
    QCOMPARE(QFileInfo(unsafe).fileName(), QStringLiteral("kryu71-.._host_x_1.lock"));
    QVERIFY2(QFileInfo(wayland3).fileName().contains(QStringLiteral("wayland-3")),
             qPrintable(wayland3));
}

int main(int argc, char **argv)
{
    // Checked before Qt Test sees the arguments, as it would not know this option. Three arguments
    // hold the lock, a fourth also empties the file.
    if ((argc == 3 || argc == 4) && qstrcmp(argv[1], holdLockOption) == 0) {
        QCoreApplication application(argc, argv);
        const QString path = QString::fromLocal8Bit(argv[2]);
        // The loop below has no exit, so this object is not destroyed and the lock stays held
        // until the process is killed.
        const SingleCopyLock lock = takeSingleCopyLock(path);
        if (lock.outcome != SingleCopyLock::Outcome::Taken)
            return 1;
        if (argc == 4) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 1;
        }
        std::puts("locked");
        // Standard output is a pipe here and is buffered in blocks. Without the flush the word
        // would stay in the buffer and the parent would give up after its 10 seconds.
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
    QApplication application(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup.moc"
