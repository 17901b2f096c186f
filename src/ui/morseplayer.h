// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include "core/morse.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class QAudioSink;
class QIODevice;

// The desktop's sound output, set up for the Morse tone (mono, 16 bits, the
// tone's sample rate) but not started; null with the reason in Russian, as
// «Звук недоступен: …» ends, when there is none that can take it.
std::unique_ptr<QAudioSink> toneOutput(QString &whyNot);

// Plays a Morse schedule as a tone on the desktop's sound output. Nothing of
// the sound system is touched before the first play. Playing never blocks:
// the samples are made a piece at a time, as the output has room for them,
// the first at once when it starts. A new play replaces the
// one under way; stop() ends it at once.
class MorsePlayer : public QObject
{
    Q_OBJECT

public:
    // The tone begins this long after the output starts.
    static constexpr int leadInMs = 20;

    explicit MorsePlayer(QObject *parent = nullptr);
    ~MorsePlayer() override;

    // `volume` from 0 to 1. Returns false, after `unavailable`, when no output
    // can be opened.
    bool play(const QList<morse::Element> &elements, int hz, double volume);
    void stop();
    bool isPlaying() const { return sink != nullptr; }
    // The schedule time of the tone the output has taken from us, in ms from
    // its first element (negative in the lead-in): what it says it has
    // processed, which leaves out what it still holds in its own buffer.
    // Nothing before it has taken anything.
    std::optional<double> playedMs() const;

    // When the last play got as far as each step, in ms from its call to
    // play(), or -1 while not yet: the output opened and started, the first
    // samples handed to it, and the first that were tone, not silence.
    struct Timeline
    {
        double opened = -1;
        double firstHanded = -1;
        double firstTone = -1;
    };
    const Timeline &timeline() const { return steps; }

signals:
    // The output started; the tone follows `leadInMs` later.
    void started();
    // The whole tone was played.
    void finished();
    // No sound: no output device, no sound server, or the output failed
    // under way. `reason` is Russian, for the user.
    void unavailable(const QString &reason);

private:
    void stateChanged();
    // Hands the output as many samples as it has room for.
    void feed();
    // Ends the play. From inside the output's own signal the output cannot be
    // deleted at once: `later` hands it to the event loop.
    void release(bool later = false);

    std::unique_ptr<QAudioSink> sink;
    std::unique_ptr<QIODevice> source;
    QIODevice *output = nullptr; // the output's own, while it plays
    // How often the output is given more: well within its buffer.
    static constexpr int feedMs = 10;
    QTimer feeder;
    bool startedSent = false;
    QElapsedTimer clock; // from the call to play()
    Timeline steps;
};
