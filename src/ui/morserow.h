// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include "core/morse.h"
#include "ui/morselamp.h"

#include <QWidget>

class MorsePlayer;
class QLabel;
class QPushButton;
class QSettings;
class QSpinBox;

// How Morse is sent, kept with the user's settings.
struct MorseSending
{
    int wpm = morse::defaultWpm;
    int overallWpm = 0; // 0: gaps at the character speed
    int hz = morse::defaultTone;
    int volumePercent = 80;

    morse::Speed speed() const { return {wpm, overallWpm}; }
    // Read from `settings`, every value brought into its range.
    static MorseSending load(QSettings &settings);
    void save(QSettings &settings) const;
};

// The small row that sets the speeds, the pitch and the volume, saving each
// change at once.
class MorseSendingRow : public QWidget
{
    Q_OBJECT

public:
    explicit MorseSendingRow(QWidget *parent = nullptr);
    MorseSending sending() const;

signals:
    void changed();

private:
    void store();

    QSpinBox *wpm;
    QSpinBox *overall;
    QSpinBox *tone;
    QSpinBox *volume;
};

// A text in Morse: its dots and dashes, and buttons that flash it on a lamp,
// sound it, or both in step. The sound system is first touched when «Звук» is
// pressed; without sound the buttons say why and the light still works.
class MorseRow : public QWidget
{
    Q_OBJECT

public:
    // `sending` is asked at each start, so that the settings row's changes
    // count at once.
    explicit MorseRow(QWidget *parent = nullptr);

    // The text to send; false (and nothing to send) when it has a character
    // with no Morse.
    bool setText(const QString &text);
    QString written() const;

    void setSending(const MorseSending &s) { current = s; }

    void light();
    void sound();
    void both();
    void stop();

    // Says that the text was cut to what one signal sends at most.
    QLabel *cutNote() const { return cutLabel; }
    QPushButton *lightButton() const { return lightKey; }
    QPushButton *soundButton() const { return soundKey; }
    QPushButton *bothButton() const { return bothKey; }
    QPushButton *pauseButton() const { return pauseKey; }
    MorseLamp *lamp() const { return signalLamp; }
    // Made at the first sound.
    MorsePlayer *player() const { return tonePlayer; }

    // The words «Звук» stands for until sound fails, and the start of what it
    // says then.
    static inline const QString soundWord = QStringLiteral("Звук");
    static inline const QString unavailableWord = QStringLiteral("Звук недоступен: ");

private:
    void flash(double delayMs = 0, MorseLamp::TimeSource following = {});
    bool startSound(bool withLight);
    void soundUnavailable(const QString &reason);
    void togglePause();
    QList<morse::Element> elements() const;

    morse::Text text;
    MorseSending current;
    QLabel *code;
    QLabel *cutLabel;
    QPushButton *lightKey;
    QPushButton *soundKey;
    QPushButton *bothKey;
    QPushButton *pauseKey;
    MorseLamp *signalLamp;
    MorsePlayer *tonePlayer = nullptr;
    bool lightWithSound = false;
};
