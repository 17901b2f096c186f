// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "core/morse.h"
#include "core/morsekeyer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

class MorseLamp;
class MorseSendingRow;
class QCheckBox;
class QLabel;
class QPushButton;
class SideTone;
class TimingStrip;

// A hand key on the screen: held and released with the Space bar (or the
// mouse on the large key), while the lamp and, where there is sound, a tone
// follow it (the output is opened with the question and kept while the pad
// is shown). The lengths of the holds and releases are taken from a clock in
// milliseconds; an attempt ends after a word gap of silence, or at once on
// finish() (Enter), and is then handed on as `keyed`. Backspace, and Escape,
// clear an attempt under way; Escape with nothing keyed is left to the
// window (which closes).
class KeyingPad : public QWidget
{
    Q_OBJECT

public:
    // Milliseconds from any fixed moment; tests give their own.
    using Clock = std::function<double()>;

    // Silence that ends an attempt, and the longest hold taken before it is
    // cut off with a note, in dots of the speed chosen.
    static constexpr double endSilenceDots = morse::wordGapDots;
    static constexpr double longestHoldDots = 10;
    // How often the silence and the hold are looked at.
    static constexpr int pollMs = 10;
    // Keyer's notes shown at once; the rest are counted.
    static constexpr int shownNotes = 3;

    explicit KeyingPad(QWidget *parent = nullptr);
    ~KeyingPad() override;

    void setClock(Clock clock) { now = std::move(clock); }

    // A new attempt: everything keyed before is cleared and the key works.
    void open();
    // The key stops working until the next open(); what was shown stays.
    void close();
    bool isOpen() const { return opened; }

    void press();
    void release();
    // Ends the attempt now (a press under way ends with it); nothing happens
    // when nothing was keyed.
    void finish();
    // Clears the attempt; false when there was nothing to clear.
    bool clear();
    // Ends the attempt after its silence, or a hold that went on too long.
    void poll();

    bool isDown() const { return down; }
    bool hasKeyed() const { return down || !held.isEmpty(); }
    // The lengths keyed so far: held, released, held, ...
    const QList<double> &lengths() const { return held; }
    // The speed the attempt is read at, chosen in the settings row.
    int wpm() const;

    // What the keyer made of an attempt: the strip, the notes (the keyer's
    // and the pad's own), and the letters read.
    void showReading(const morsekeyer::Keyed &keyed, const QStringList &ownNotes);
    QString notesText() const;

    QPushButton *keyButton() const { return key; }
    MorseLamp *lamp() const { return keyLamp; }
    TimingStrip *strip() const { return timing; }
    QCheckBox *toneBox() const { return tone; }

    static inline const QString longHoldNote =
        QStringLiteral("Ключ удерживался дольше %1 точек — нажатие прервано.");

signals:
    // An attempt ended: its lengths, the speed, and notes of the pad's own
    // (a hold cut off).
    void keyed(const QList<double> &lengthsMs, int wpm, const QStringList &ownNotes);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void keyDown(bool on);
    void openTone();
    void soundUnavailable(const QString &reason);

    Clock now;
    QElapsedTimer elapsed;
    QTimer poller;
    bool opened = false;
    bool down = false;
    double pressedAt = 0;
    double releasedAt = 0;
    int attemptWpm = morse::defaultWpm;
    QList<double> held;
    QStringList padNotes;

    MorseSendingRow *settings;
    QPushButton *key;
    MorseLamp *keyLamp;
    QCheckBox *tone;
    QLabel *toneState;
    TimingStrip *timing;
    QLabel *notes;
    SideTone *sideTone;
};
