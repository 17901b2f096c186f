// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/keyingpad.h"

#include "training/sidetone.h"
#include "training/timingstrip.h"
#include "ui/morselamp.h"
#include "ui/morserow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Turns holds of the Space bar or the large key into an alternating list of held and released
// milliseconds, with lamp, tone and timing strip following along. open() arms the pad and starts
// the poll timer; key events, the children's event filter and the button's signals all lead to
// press() and release(), which ignore calls out of turn by means of `opened` and `down`. poll() or
// the owner ends an attempt through finish(), which closes the pad and emits `keyed`. The reading
// comes back through showReading().
constexpr QSize keySize(240, 110);
const QString readWord = QStringLiteral("Принято: ");

QLabel *plainLabel()
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

KeyingPad::KeyingPad(QWidget *parent) : QWidget(parent)
{
    elapsed.start();
    // Nanoseconds divided by 1e6 keep the fraction of a millisecond, which elapsed() would drop.
    now = [this] { return double(elapsed.nsecsElapsed()) / 1e6; };
    poller.setInterval(pollMs);
    connect(&poller, &QTimer::timeout, this, &KeyingPad::poll);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Передача ключом"));

    settings = new MorseSendingRow;
    tone = new QCheckBox(QStringLiteral("Т&он при нажатии"));
    // Checked before `toggled` is connected below, so building the pad opens no sound output.
    tone->setChecked(true);
    tone->setAccessibleName(QStringLiteral("Тон при нажатии ключа"));
    // Written beside the key under the hint, where a reason for no sound
    // can wrap without widening the pad.
    toneState = plainLabel();
    toneState->setObjectName(QStringLiteral("toneState"));
    toneState->setAccessibleName(QStringLiteral("Состояние звука"));

    key = new QPushButton(QStringLiteral("Ключ\n(Пробел)"));
    key->setObjectName(QStringLiteral("morseKey"));
    // If the button took the focus on a click, the pad's focusOutEvent would end the press just
    // begun.
    key->setFocusPolicy(Qt::NoFocus);
    key->setFixedSize(keySize);
    QFont big = key->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    key->setFont(big);
    key->setAccessibleName(QStringLiteral("Ключ"));
    key->setAccessibleDescription(
        QStringLiteral("Держите Пробел или эту кнопку: коротко — точка, втрое дольше — тире"));
    keyLamp = new MorseLamp;
    auto *hint = plainLabel();
    hint->setText(QStringLiteral("Держите Пробел (или ключ мышью): коротко — точка, втрое дольше — "
                                 "тире. Ответ принимается после паузы в %1 точек или по Enter; "
                                 "Backspace или Escape — начать заново.")
                      .arg(endSilenceDots));
    hint->setAccessibleName(QStringLiteral("Как передавать"));

    timing = new TimingStrip;
    timing->setObjectName(QStringLiteral("timingStrip"));
    auto *legend = plainLabel();
    legend->setText(QStringLiteral("Столбик — длительность нажатия (синий) или паузы (серый); "
                                   "зелёная полоса — допуск, черта — точная длина; красный — вне "
                                   "допуска."));
    legend->setAccessibleName(QStringLiteral("Как читать полосу"));
    notes = plainLabel();
    notes->setObjectName(QStringLiteral("keyingNotes"));
    notes->setAccessibleName(QStringLiteral("Замечания к передаче"));
    notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the reading and every note shown, so that nothing below moves
    // when the notes come.
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * (shownNotes + 2) + 4);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(settings, 1);
    top->addWidget(tone);
    auto *beside = new QVBoxLayout;
    beside->setContentsMargins(0, 0, 0, 0);
    beside->addWidget(hint);
    beside->addWidget(toneState);
    beside->addStretch(1);
    auto *keyRow = new QHBoxLayout;
    keyRow->setContentsMargins(0, 0, 0, 0);
    keyRow->addWidget(key);
    keyRow->addWidget(keyLamp);
    keyRow->addLayout(beside, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addLayout(keyRow);
    layout->addWidget(timing);
    layout->addWidget(legend);
    layout->addWidget(notes);

    sideTone = new SideTone(this);
    connect(sideTone, &SideTone::unavailable, this, &KeyingPad::soundUnavailable);
    // A new pitch or volume opens the output anew.
    connect(settings, &MorseSendingRow::changed, this, [this] {
        // openTone() returns at once while the output is open, so the old one has to be closed
        // first.
        sideTone->close();
        openTone();
    });
    connect(tone, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            openTone();
        else
            sideTone->close();
    });
    // Space keys wherever the focus is in the pad: the settings and the tone
    // box would take it for themselves (the box keeps its Alt shortcut).
    for (QWidget *child : findChildren<QWidget *>())
        if (child->focusPolicy() != Qt::NoFocus)
            child->installEventFilter(this);
    connect(key, &QPushButton::pressed, this, &KeyingPad::press);
    connect(key, &QPushButton::released, this, &KeyingPad::release);
}

KeyingPad::~KeyingPad() = default;

int KeyingPad::wpm() const
{
    return settings->sending().wpm;
}

void KeyingPad::open()
{
    // Lets go of a press under way before the lists are cleared; with `down` left set, the next
    // press() would be ignored.
    close();
    held.clear();
    padNotes.clear();
    timing->setBars({});
    notes->clear();
    opened = true;
    poller.start();
    openTone();
}

void KeyingPad::openTone()
{
    // A sound server may take a second to start a stream: the output is
    // opened with the question, before the first press.
    if (!tone->isChecked() || !tone->isEnabled() || sideTone->isOpen())
        return;
    const MorseSending s = settings->sending();
    // The percentage becomes a fraction: 50 is passed as 0.5.
    sideTone->open(s.hz, s.volumePercent / 100.0);
}

// Keeps `held` and `padNotes`, which finish() still reads afterwards. A press cut off here adds no
// length; finish() calls release() first for that reason.
void KeyingPad::close()
{
    opened = false;
    poller.stop();
    if (down) {
        down = false;
        keyDown(false);
    }
}

// The first press fixes the speed for the whole attempt, so a later change in the settings does
// not alter how it is read. Each later press first records the silence before it. Presses at 0 and
// 200 ms, released at 100 and 500, give 100, 100, 300: the list starts and ends with a hold
// whenever the key is up.
void KeyingPad::press()
{
    if (!opened || down)
        return;
    const double t = now();
    if (held.isEmpty())
        attemptWpm = wpm();
    else
        held.append(t - releasedAt);
    down = true;
    pressedAt = t;
    keyDown(true);
}

// Does nothing without a press under way, so finish(), the focus and hide handlers and a late key
// release can call it freely.
void KeyingPad::release()
{
    if (!opened || !down)
        return;
    const double t = now();
    held.append(t - pressedAt);
    down = false;
    releasedAt = t;
    keyDown(false);
    timing->setBars(timingstrip::barsOf(held, attemptWpm));
}

void KeyingPad::finish()
{
    if (!opened)
        return;
    release();
    if (held.isEmpty())
        return;
    close();
    timing->setBars(timingstrip::barsOf(held, attemptWpm));
    // Emitted after close(), so a slot may open the next attempt. The arguments refer to the pad's
    // own lists, which open() clears, so a directly connected slot must read or copy them before
    // it does.
    emit keyed(held, attemptWpm, padNotes);
}

bool KeyingPad::clear()
{
    if (!opened || !hasKeyed())
        return false;
    open();
    return true;
}

void KeyingPad::poll()
{
    if (!opened)
        return;
    const double t = now();
    const double dot = morse::dotMs(attemptWpm);
    // With a dot of 60 ms a hold is cut at the first poll from 600 ms on. The note is added before
    // finish(), which sends the notes out. The pad is closed by then, so the real release of the
    // key that follows is ignored.
    if (down && t - pressedAt >= longestHoldDots * dot) {
        padNotes.append(longHoldNote.arg(longestHoldDots));
        finish();
    } else if (!down && !held.isEmpty() && t - releasedAt >= endSilenceDots * dot) {
        finish();
    }
}

void KeyingPad::showReading(const morsekeyer::Keyed &keyed, const QStringList &ownNotes)
{
    QStringList lines{readWord + keyed.written + QStringLiteral(" (") + keyed.letters +
                      QStringLiteral(")")};
    // The pad's own notes come first and so are the last to be cut. Of five notes, three are shown
    // and the last line counts the other two.
    const QStringList all = ownNotes + keyed.faults;
    lines += all.mid(0, shownNotes);
    if (all.size() > shownNotes)
        lines.append(QStringLiteral("…и ещё замечаний: %1.").arg(all.size() - shownNotes));
    notes->setText(lines.join(u'\n'));
}

QString KeyingPad::notesText() const
{
    return notes->text();
}

bool KeyingPad::event(QEvent *event)
{
    // Escape clears an attempt under way instead of closing the window.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && opened && hasKeyed()) {
        // Accepting the override makes Qt deliver Escape as an ordinary key press, which
        // keyPressEvent() turns into clear(), rather than trigger a shortcut.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

// Only Space is taken from the children, and returning true keeps it from them. Other keys go to
// the child as usual and reach the pad only if the child ignores them.
bool KeyingPad::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->key() == Qt::Key_Space) {
            if (event->type() == QEvent::KeyPress)
                keyPressEvent(keyEvent);
            else
                keyReleaseEvent(keyEvent);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KeyingPad::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        // A key held down repeats; only its first press counts.
        if (!event->isAutoRepeat())
            press();
        // Repeats are accepted too, or they would travel on to the parent widget.
        event->accept();
        return;
    case Qt::Key_Backspace:
        clear();
        event->accept();
        return;
    case Qt::Key_Escape:
        // With nothing to clear, Escape falls through to the base class, which leaves it
        // unaccepted for the window.
        if (clear()) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void KeyingPad::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        // Auto-repeat sends releases as well as presses while the key is still held; taking one
        // would split a dash.
        if (!event->isAutoRepeat())
            release();
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void KeyingPad::focusOutEvent(QFocusEvent *event)
{
    // The release of a key held when the focus went would never come here.
    release();
    QWidget::focusOutEvent(event);
}

void KeyingPad::keyDown(bool on)
{
    // Space never touches the button, so its pressed look is set here. setDown() emits neither
    // pressed() nor released(), so this does not call back into press() or release().
    key->setDown(on);
    const double longest = longestHoldDots * morse::dotMs(attemptWpm);
    if (on)
        keyLamp->start({{true, longest}});
    else
        keyLamp->stop();
    if (!tone->isChecked() || !tone->isEnabled())
        return;
    // Does nothing when the output is already open; it matters after hideEvent() has closed it.
    if (on)
        openTone();
    sideTone->setKeyDown(on);
}

// The attempt itself stays open and the poller keeps running, so what was keyed still ends after
// its silence.
void KeyingPad::hideEvent(QHideEvent *event)
{
    release();
    sideTone->close();
    QWidget::hideEvent(event);
}

void KeyingPad::soundUnavailable(const QString &reason)
{
    // The keying goes on without sound; the box says why there is none.
    tone->setChecked(false);
    // Unchecking a checked box fires `toggled`, which closes the output; disabling it then stops
    // openTone() and keyDown() from trying again.
    tone->setEnabled(false);
    toneState->setText(MorseRow::unavailableWord + reason);
}
