// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/keyingpad.h"

#include "core/morse.h"
#include "core/morsekeyer.h"
#include "support/datafixture.h"
#include "support/toneenvelope.h"
#include "training/progressstore.h"
#include "training/sendingexercise.h"
#include "training/sidetone.h"
#include "training/timingstrip.h"
#include "training/trainingwindow.h"
#include "ui/morselamp.h"
#include "ui/morserow.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace training;

namespace {

// Each element's length times its factor, the factors taken in turn.
QList<double> scheduled(const Card &card, int wpm, const QList<double> &factors)
{
    QList<double> lengths;
    const QList<morse::Element> elements = morse::schedule(morse::readText(card.id), {wpm, 0});
    for (qsizetype i = 0; i < elements.size(); ++i)
        lengths.append(elements[i].ms * factors[i % factors.size()]);
    return lengths;
}

QList<Exercise> sendingExercises()
{
    QList<Exercise> found;
    for (const Exercise &e : buildExercises(realDataFolder()))
        if (e.answer == Side::Keyed)
            found.append(e);
    return found;
}

// A trainer asking one card of a sending exercise, its key pad on a clock the
// test moves, its tone off.
struct Sending
{
    explicit Sending(const QString &exerciseKey, const QString &cardId)
        : window(realDataFolder(), progress.path(), 3, nullptr, [] { return day; })
    {
        for (int i = 0; i < window.exercises().size(); ++i)
            if (window.exercises()[i].key == exerciseKey)
                exercise = i;
        const Exercise &e = window.exercises().value(exercise);
        for (int p = 0; p < e.deck.size(); ++p)
            if (e.card(p).id == cardId)
                position = p;
        pad = window.keyingPad();
        pad->setClock([this] { return ms; });
        pad->toneBox()->setChecked(false);
        window.show();
        window.askCards(exercise, {position});
    }

    QWidget *focused() const { return QApplication::focusWidget(); }
    void key(QEvent::Type type, bool repeat = false)
    {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
        QApplication::sendEvent(focused() ? focused() : pad, &event);
    }
    void press() { key(QEvent::KeyPress); }
    void release() { key(QEvent::KeyRelease); }
    // Holds and releases in dots, starting and ending with a hold.
    void keyDots(const QList<double> &dots)
    {
        const double dot = morse::dotMs(pad->wpm());
        for (qsizetype i = 0; i < dots.size(); ++i) {
            if (i % 2 == 0)
                press();
            ms += dots[i] * dot;
            if (i % 2 == 0)
                release();
        }
    }
    // Silence until the attempt ends by itself.
    void wait(double dots)
    {
        ms += dots * morse::dotMs(pad->wpm());
        pad->poll();
    }
    bool answered() const { return !window.round().results.isEmpty(); }

    static inline const QDateTime day = QDateTime(QDate(2027, 3, 1), QTime(9, 0), Qt::UTC);
    QTemporaryDir progress;
    TrainingWindow window;
    int exercise = -1;
    int position = -1;
    KeyingPad *pad = nullptr;
    double ms = 1000;
};

} // namespace

class TestSending : public QObject
{
    Q_OBJECT

private slots:
    // No sound server is reachable here: the tone cannot be opened.
    void initTestCase() { qputenv("PULSE_SERVER", "unix:/nonexistent/pulse"); }
    void everyCardKeyable();
    void rightKeyingIsRight_data();
    void rightKeyingIsRight();
    void wrongKeying_data();
    void wrongKeying();
    void strip_data();
    void strip();
    void keyedInWindow_data();
    void keyedInWindow();
    void repeatAndFocus();
    void spaceInPadControls();
    void longHold();
    void clearing();
    void mouseKey();
    void noSoundSaidWithinTheWidth();
    void toneFollowsGate_data();
    void toneFollowsGate();
};

// Both exercises are there, with the letters, the figures and every
// procedure signal but the call, each card a code of its own.
void TestSending::everyCardKeyable()
{
    const QList<Exercise> exercises = sendingExercises();
    QCOMPARE(exercises.size(), 2);
    QCOMPARE(exercises[0].deck.size(), 36);
    QCOMPARE(exercises[1].deck.size(), qsizetype(morse::procedureSignalCount - 1));
    for (const Exercise &e : exercises) {
        QSet<QString> codes;
        for (int p = 0; p < e.deck.size(); ++p) {
            const QString code = sendingCode(e.card(p));
            QVERIFY2(!code.isEmpty() && !code.contains(u'/'), qPrintable(e.card(p).id));
            codes.insert(code);
        }
        QCOMPARE(codes.size(), e.deck.size());
    }
    // The signals show their meaning from the data file.
    for (int p = 0; p < exercises[1].deck.size(); ++p)
        QVERIFY2(sendingPrompt(exercises[1].card(p)).contains(exercises[1].card(p).meaning) &&
                     !exercises[1].card(p).meaning.isEmpty(),
                 qPrintable(exercises[1].card(p).id));
}

void TestSending::rightKeyingIsRight_data()
{
    QTest::addColumn<int>("wpm");
    QTest::addColumn<QList<double>>("factors");
    const struct
    {
        const char *name;
        QList<double> factors;
    } patterns[] = {
        {"on the schedule", {1.0}},   {"all long", {1.25}},
        {"all short", {0.75}},        {"long short", {1.25, 0.75}},
        {"short long", {0.75, 1.25}}, {"long holds short gaps", {1.25, 0.75, 0.75, 1.25}}};
    for (int wpm : {5, 20, 40})
        for (const auto &p : patterns)
            QTest::newRow(qPrintable(QStringLiteral("%1 wpm %2").arg(wpm).arg(p.name)))
                << wpm << p.factors;
}

// Every card of both exercises keyed on its schedule, or with every element
// a quarter off, is right, and the strip shows nothing outside its band.
void TestSending::rightKeyingIsRight()
{
    QFETCH(int, wpm);
    QFETCH(QList<double>, factors);
    for (const Exercise &e : sendingExercises()) {
        for (int p = 0; p < e.deck.size(); ++p) {
            const QList<double> lengths = scheduled(e.card(p), wpm, factors);
            const KeyedVerdict verdict = judgeKeyed(e.card(p), lengths, wpm);
            QVERIFY2(verdict.right, qPrintable(e.card(p).id + u' ' + verdict.keyed.written + u' ' +
                                               verdict.keyed.faults.join(u';')));
            for (const timingstrip::Bar &bar : timingstrip::barsOf(lengths, wpm))
                QVERIFY(!bar.outside);
        }
    }
}

void TestSending::wrongKeying_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QList<double>>("dots"); // held, released, ...
    QTest::addColumn<bool>("faulted");       // the keyer notes an element off
    QTest::newRow("E as a dash") << "E" << QList<double>{3} << false;
    QTest::newRow("T as a dot") << "T" << QList<double>{1} << false;
    QTest::newRow("A as two letters") << "A" << QList<double>{1, 3, 3} << false;
    QTest::newRow("A, the dash too short") << "A" << QList<double>{1, 1, 1.7} << true;
    QTest::newRow("A, the dot too long") << "A" << QList<double>{1.6, 1, 3} << true;
    QTest::newRow("S, a gap too short") << "S" << QList<double>{1, 0.2, 1, 1, 1} << true;
    QTest::newRow("0, one dash too long")
        << "0" << QList<double>{3, 1, 3, 1, 4.5, 1, 3, 1, 3} << true;
    QTest::newRow("AR keyed as two letters")
        << "AR" << QList<double>{1, 1, 3, 3, 1, 1, 3, 1, 1} << false;
    QTest::newRow("RPT, a word gap inside")
        << "RPT" << QList<double>{1, 1, 3, 1, 1, 6, 1, 1, 3, 3, 1, 3, 3} << false;
}

// Keyed as another code, or the right code with an element off: wrong.
void TestSending::wrongKeying()
{
    QFETCH(QString, card);
    QFETCH(QList<double>, dots);
    QFETCH(bool, faulted);
    for (int wpm : {5, 20, 40}) {
        Card asked;
        asked.id = card;
        QList<double> lengths;
        for (double d : dots)
            lengths.append(d * morse::dotMs(wpm));
        const KeyedVerdict verdict = judgeKeyed(asked, lengths, wpm);
        QVERIFY(!verdict.right);
        QCOMPARE(!verdict.keyed.faults.isEmpty(), faulted);
    }
}

void TestSending::strip_data()
{
    QTest::addColumn<QList<double>>("dots");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QList<int>>("outside"); // indexes of the bars off
    using K = timingstrip::Kind;
    const auto kinds = [](std::initializer_list<K> list) {
        QList<int> k;
        for (K kind : list)
            k.append(int(kind));
        return k;
    };
    QTest::newRow("a dot") << QList<double>{1} << kinds({K::Dot}) << QList<int>{};
    QTest::newRow("dot too short") << QList<double>{0.5} << kinds({K::Dot}) << QList<int>{0};
    QTest::newRow("dot at its longest") << QList<double>{1.39} << kinds({K::Dot}) << QList<int>{};
    QTest::newRow("dot too long") << QList<double>{1.5} << kinds({K::Dot}) << QList<int>{0};
    QTest::newRow("dash too short") << QList<double>{1.7} << kinds({K::Dash}) << QList<int>{0};
    QTest::newRow("dash at its shortest")
        << QList<double>{1.81} << kinds({K::Dash}) << QList<int>{};
    QTest::newRow("dash too long") << QList<double>{4.3} << kinds({K::Dash}) << QList<int>{0};
    QTest::newRow("gap too short")
        << QList<double>{1, 0.3, 3} << kinds({K::Dot, K::ElementGap, K::Dash}) << QList<int>{1};
    QTest::newRow("gaps of every kind")
        << QList<double>{1, 1, 3, 3, 1, 6, 3}
        << kinds({K::Dot, K::ElementGap, K::Dash, K::CharacterGap, K::Dot, K::WordGap, K::Dash})
        << QList<int>{};
}

// Each element is read as the keyer reads it and marked where the keyer
// finds it off; the same at every speed.
void TestSending::strip()
{
    QFETCH(QList<double>, dots);
    QFETCH(QList<int>, kinds);
    QFETCH(QList<int>, outside);
    for (int wpm : {5, 20, 40}) {
        QList<double> lengths;
        for (double d : dots)
            lengths.append(d * morse::dotMs(wpm));
        const QList<timingstrip::Bar> bars = timingstrip::barsOf(lengths, wpm);
        QCOMPARE(bars.size(), dots.size());
        QList<int> gotKinds;
        QList<int> gotOutside;
        for (int i = 0; i < bars.size(); ++i) {
            gotKinds.append(int(bars[i].kind));
            if (bars[i].outside)
                gotOutside.append(i);
            QVERIFY(bars[i].lowDots <= bars[i].idealDots && bars[i].idealDots <= bars[i].highDots);
            QCOMPARE(bars[i].outside,
                     bars[i].dots < bars[i].lowDots || bars[i].dots > bars[i].highDots);
        }
        QCOMPARE(gotKinds, kinds);
        QCOMPARE(gotOutside, outside);
        // A hold off is one the keyer notes.
        QCOMPARE(morsekeyer::decode(lengths, wpm).faults.isEmpty(), outside.isEmpty());
    }
}

void TestSending::keyedInWindow_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QList<double>>("dots");
    QTest::addColumn<bool>("byEnter"); // else by the silence after it
    QTest::addColumn<bool>("right");
    const QString characters = QStringLiteral("send/characters/key");
    const QString signalKey = QStringLiteral("send/signals/key");
    QTest::newRow("A right") << characters << "A" << QList<double>{1, 1, 3} << false << true;
    QTest::newRow("A right, Enter")
        << characters << "A" << QList<double>{1.2, 0.8, 2.5} << true << true;
    QTest::newRow("A, dash too short")
        << characters << "A" << QList<double>{1, 1, 1.7} << false << false;
    QTest::newRow("5 as 4") << characters << "5" << QList<double>{1, 1, 1, 1, 1, 1, 1, 1, 3}
                            << false << false;
    QTest::newRow("AR right") << signalKey << "AR" << QList<double>{1, 1, 3, 1, 1, 1, 3, 1, 1}
                              << false << true;
    QTest::newRow("AR with a letter gap")
        << signalKey << "AR" << QList<double>{1, 1, 3, 3, 1, 1, 3, 1, 1} << false << false;
}

// Space held and released on the window's clock: the answer is judged once
// the silence of a word gap has passed (or Enter is pressed), the reading and
// the keyer's notes are shown, and the card moves in its box, saved.
void TestSending::keyedInWindow()
{
    QFETCH(QString, exercise);
    QFETCH(QString, card);
    QFETCH(QList<double>, dots);
    QFETCH(bool, byEnter);
    QFETCH(bool, right);
    Sending s(exercise, card);
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QVERIFY(s.position >= 0);
    QVERIFY(s.pad->isVisible());
    QCOMPARE(s.focused(), s.pad);
    s.keyDots(dots);
    QVERIFY(!s.answered());
    if (byEnter) {
        QTest::keyClick(&s.window, Qt::Key_Return);
    } else {
        // Just short of the silence the attempt is still open.
        s.wait(KeyingPad::endSilenceDots - 0.1);
        QVERIFY(!s.answered());
        s.wait(0.1);
    }
    QVERIFY(s.answered());
    QCOMPARE(s.window.round().results.last(), right);
    QVERIFY(!s.pad->isOpen());
    QCOMPARE(s.pad->lengths().size(), dots.size());
    const morsekeyer::Keyed keyed = morsekeyer::decode(s.pad->lengths(), s.pad->wpm());
    QVERIFY(s.pad->notesText().contains(keyed.written));
    for (const QString &fault : keyed.faults)
        QVERIFY2(s.pad->notesText().contains(fault), qPrintable(fault));
    QCOMPARE(s.pad->strip()->bars().size(), dots.size());
    // A right answer waits for its next day; a wrong one is due again today.
    const ExerciseProgress shown = s.window.progress().exercises.value(exercise);
    QCOMPARE(shown.cards.value(card).due > Sending::day.date(), right);
    s.window.waitForSaves();
    const Progress saved = ProgressStore(s.progress.path()).load();
    QCOMPARE(saved.exercises.value(exercise).cards.value(card).due, shown.cards.value(card).due);
    // Further keying does nothing until the next question.
    s.keyDots({1});
    QCOMPARE(s.pad->lengths().size(), dots.size());
}

// The repeats of a key held down are not presses; a focus lost while the key
// is down ends the hold, and the lamp follows the key.
void TestSending::repeatAndFocus()
{
    Sending s(QStringLiteral("send/characters/key"), QStringLiteral("T"));
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    const double dot = morse::dotMs(s.pad->wpm());
    s.press();
    QVERIFY(s.pad->lamp()->isLit());
    for (int i = 0; i < 5; ++i) {
        s.ms += dot / 2;
        s.key(QEvent::KeyRelease, true);
        s.key(QEvent::KeyPress, true);
    }
    QVERIFY(s.pad->isDown());
    s.ms += dot / 2;
    s.release();
    QCOMPARE(s.pad->lengths(), QList<double>{3 * dot});
    QVERIFY(!s.pad->lamp()->isLit());

    s.ms += dot;
    s.press();
    s.ms += dot;
    s.window.findChild<QLineEdit *>()->setFocus(); // any control outside the pad
    QVERIFY(!s.pad->isDown());
    QVERIFY(!s.pad->lamp()->isLit());
    QCOMPARE(s.pad->lengths(), (QList<double>{3 * dot, dot, dot}));
    // The key still held when the focus comes back repeats: no new press.
    s.pad->setFocus();
    s.ms += dot;
    s.key(QEvent::KeyPress, true);
    QVERIFY(!s.pad->isDown());
    QCOMPARE(s.pad->lengths().size(), 3);
}

// Space keys while a control of the pad (the speed, the tone box) has the
// focus, and the control keeps its value.
void TestSending::spaceInPadControls()
{
    Sending s(QStringLiteral("send/characters/key"), QStringLiteral("E"));
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    QList<QWidget *> controls;
    for (QWidget *child : s.pad->findChildren<QWidget *>())
        if (child->focusPolicy() != Qt::NoFocus && child->isVisible() &&
            !qobject_cast<QLineEdit *>(child))
            controls.append(child);
    QVERIFY(controls.size() >= 2);
    for (QWidget *control : std::as_const(controls)) {
        control->setFocus();
        const bool checked = s.pad->toneBox()->isChecked();
        s.keyDots({1});
        QCOMPARE(s.pad->lengths().size(), 1);
        QCOMPARE(s.pad->toneBox()->isChecked(), checked);
        QTest::keyClick(s.pad, Qt::Key_Backspace);
    }
}

// A key held far too long is cut off: the answer is wrong with a note, and
// the window does not wait for the release.
void TestSending::longHold()
{
    Sending s(QStringLiteral("send/characters/key"), QStringLiteral("T"));
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    s.press();
    s.wait(KeyingPad::longestHoldDots - 0.1);
    QVERIFY(!s.answered());
    s.wait(0.1);
    QVERIFY(s.answered());
    QVERIFY(!s.window.round().results.last());
    QVERIFY(!s.pad->isDown());
    QVERIFY(s.pad->notesText().contains(KeyingPad::longHoldNote.arg(KeyingPad::longestHoldDots)));
    s.release();
    QCOMPARE(s.pad->lengths().size(), 1);
}

// Backspace and Escape clear an attempt and keep the window; Escape with
// nothing keyed closes it.
void TestSending::clearing()
{
    Sending s(QStringLiteral("send/characters/key"), QStringLiteral("E"));
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    for (Qt::Key clearKey : {Qt::Key_Backspace, Qt::Key_Escape}) {
        s.keyDots({3});
        QVERIFY(s.pad->hasKeyed());
        QTest::keyClick(s.focused(), clearKey);
        QVERIFY(!s.pad->hasKeyed());
        QVERIFY(s.pad->strip()->bars().isEmpty());
        QVERIFY(s.window.isVisible());
    }
    // After a clear the right keying is still right.
    s.keyDots({1});
    s.wait(KeyingPad::endSilenceDots);
    QVERIFY(s.window.round().results.value(0));
    QTest::keyClick(s.focused(), Qt::Key_Escape);
    QVERIFY(!s.window.isVisible());
}

// The key on the screen keys as Space does.
void TestSending::mouseKey()
{
    Sending s(QStringLiteral("send/characters/key"), QStringLiteral("N"));
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    const double dot = morse::dotMs(s.pad->wpm());
    QPushButton *key = s.pad->keyButton();
    QVERIFY(!key->accessibleName().isEmpty());
    QTest::mousePress(key, Qt::LeftButton);
    QVERIFY(s.pad->lamp()->isLit());
    s.ms += 3 * dot;
    QTest::mouseRelease(key, Qt::LeftButton);
    s.ms += dot;
    QTest::mousePress(key, Qt::LeftButton);
    s.ms += dot;
    QTest::mouseRelease(key, Qt::LeftButton);
    s.wait(KeyingPad::endSilenceDots);
    QVERIFY(s.window.round().results.value(0));
}

// Without sound the pad says why beside the key, where the reason wraps:
// the pad grows no wider, so the window needs no sideways scrolling.
void TestSending::noSoundSaidWithinTheWidth()
{
    Sending s(QStringLiteral("send/signals/key"), QStringLiteral("AR"));
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    auto *scroll = s.pad->parentWidget();
    while (scroll && !qobject_cast<QScrollArea *>(scroll))
        scroll = scroll->parentWidget();
    QVERIFY(scroll);
    const QScrollBar *sideways = static_cast<QScrollArea *>(scroll)->horizontalScrollBar();
    QVERIFY(!sideways->isVisible());
    s.pad->toneBox()->setChecked(true);
    s.window.askCards(s.exercise, {s.position});
    QTRY_VERIFY(!s.pad->toneBox()->isEnabled());
    const auto *state = s.pad->findChild<QLabel *>(QStringLiteral("toneState"));
    QVERIFY(state);
    QVERIFY(state->text().startsWith(MorseRow::unavailableWord));
    QVERIFY(state->isVisible());
    // The layouts settle through posted requests, one level at a time.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(!sideways->isVisible());
}

void TestSending::toneFollowsGate_data()
{
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("wpm");
    QTest::newRow("low, slow") << 400 << 5;
    QTest::newRow("middle") << morse::defaultTone << 20;
    QTest::newRow("high, fast") << 1000 << 40;
}

// The key's tone, the gate opened and closed as a letter is keyed: each
// element sounds as long as the gate was open (its half-loud edges come half
// an edge after the key's), at its pitch, with no step larger than the sine
// and its raised-cosine edge make together, and silence after.
void TestSending::toneFollowsGate()
{
    QFETCH(int, hz);
    QFETCH(int, wpm);
    const QList<morse::Element> schedule = morse::schedule(morse::readText(u"AR"), {wpm, 0});
    GatedSine tone(hz, 1.0);
    QList<qint16> samples;
    const auto take = [&](double ms) {
        const auto count = qsizetype(std::lround(ms * morsetone::sampleRate / 1000));
        const qsizetype at = samples.size();
        samples.resize(at + count);
        tone.fill(samples.data() + at, count);
    };
    for (const morse::Element &e : schedule) {
        tone.gate = e.on;
        take(e.ms);
    }
    tone.gate = false;
    take(100);
    const double loudest = morsetone::peak;
    const MeasuredTone measured = measureTone(samples, morsetone::sampleRate, hz, loudest / 2);
    QVERIFY(std::abs(measured.firstEdgeMs - morsetone::edgeMs / 2) < 1.0);
    const QString differs = elementsDiffer(measured, schedule, 1.0);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    const auto middle = qsizetype((schedule.last().ms / 2) * morsetone::sampleRate / 1000);
    const qsizetype lastStart = samples.size() - qsizetype(100 * morsetone::sampleRate / 1000) -
                                qsizetype(schedule.last().ms * morsetone::sampleRate / 1000);
    const double pitch =
        pitchHz(samples, morsetone::sampleRate, lastStart + middle / 2, lastStart + middle * 3 / 2);
    QVERIFY2(std::abs(pitch - hz) < hz * 0.01, qPrintable(QString::number(pitch)));
    const double sineStep = loudest * 2 * std::numbers::pi * hz / morsetone::sampleRate;
    const double edgeStep = loudest * std::numbers::pi / (2 * GatedSine::edgeSamples);
    QVERIFY2(largestStep(samples) <= sineStep + edgeStep + 2,
             qPrintable(QString::number(largestStep(samples))));
    QCOMPARE(samples.last(), qint16(0));
}

QTEST_MAIN(TestSending)
#include "test_sending.moc"
