// SPDX-License-Identifier: GPL-3.0-or-later
// ui: widgets every window shares: selectors, text area, pictures, hoist view, message box.
#pragma once

#include "core/morse.h"

#include <QObject>
#include <QString>

#include <memory>

class QAudioSink;
class QIODevice;

// The desktop's sound output for a Morse tone: 16-bit mono samples at the
// tone's rate. Null when there is none, with the reason in Russian, for the
// user.
std::unique_ptr<QAudioSink> toneOutput(QString *reason);

// Plays a Morse schedule as a tone on the desktop's sound output. Nothing of
// the sound system is touched before the first play. Playing never blocks:
// the samples are made as the output asks for them. A new play replaces the
// one under way; stop() ends it at once.
class MorsePlayer : public QObject
{
    Q_OBJECT

public:
    // The tone begins this long after the output starts.
    static constexpr int leadInMs = 80;

    explicit MorsePlayer(QObject *parent = nullptr);
    ~MorsePlayer() override;

    // `volume` from 0 to 1. Returns false, after `unavailable`, when no output
    // can be opened.
    bool play(const QList<morse::Element> &elements, int hz, double volume);
    void stop();
    bool isPlaying() const { return sink != nullptr; }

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
    // Ends the play. From inside the output's own signal the output cannot be
    // deleted at once: `later` hands it to the event loop.
    void release(bool later = false);

    std::unique_ptr<QAudioSink> sink;
    std::unique_ptr<QIODevice> source;
    bool startedSent = false;
};
