// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "training/cards.h"
#include "training/koch.h"

#include "ui/morselamp.h"

#include <QWidget>

class MorsePlayer;
class MorseSendingRow;
class QComboBox;
class QLabel;
class QPushButton;

// The question of a Morse exercise: a large lamp and what the sound is
// doing, a key that sends it again (Ctrl+R), the speed, pitch and volume the
// finder uses too, and for the letters and figures the order they come in
// and the rule that brings the next one. After the answer it shows the dots
// and dashes. Sending stops when another question is asked, when it is
// hidden (the round ended, the window closed) and on stop().
class MorsePrompt : public QWidget
{
    Q_OBJECT

public:
    explicit MorsePrompt(QWidget *parent = nullptr);
    ~MorsePrompt() override;

    // Sends `code` (letters and digits, or a procedure signal) the way
    // `side` says: tone, lamp or both.
    void ask(const QString &code, training::Side side);
    void replay();
    void stop();
    // After the answer: the characters and their dots and dashes.
    void reveal(const QString &code);

    // The order row and the state of the letters brought in, for an
    // exercise that brings them in one by one; hidden otherwise.
    void showKoch(bool shown, const QString &state);
    koch::Order order() const;

    MorseLamp *lamp() const { return signalLamp; }
    QLabel *soundLine() const { return soundState; }
    // In the lamp's place where only the sound is sent.
    QLabel *soundIndicator() const { return soundMark; }
    QPushButton *replayButton() const { return replayKey; }
    QComboBox *orderChooser() const { return orderBox; }

    // What the sound line says when the sound cannot be played.
    static inline const QString unavailableWord = QStringLiteral("Звук недоступен: ");

signals:
    void orderChosen();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void soundUnavailable(const QString &reason);
    void flash(double delayMs, MorseLamp::TimeSource following = {});
    void saveOrder();
    void showPlaying(bool playing);

    QString code;
    training::Side side = training::Side::Sound;
    bool lightWithSound = false;
    QString soundReason; // why there is no sound, once it failed
    MorseLamp *signalLamp;
    MorsePlayer *player = nullptr;
    QLabel *soundMark;
    QLabel *soundState;
    QLabel *written;
    QPushButton *replayKey;
    MorseSendingRow *sendingRow;
    QWidget *kochRow;
    QComboBox *orderBox;
    QLabel *kochState;
};
