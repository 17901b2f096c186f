// SPDX-License-Identifier: GPL-3.0-or-later
// training: the trainer: cards, rounds, Leitner boxes, progress file, trainer window.
#pragma once

#include "core/morsetone.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QAudioSink;
class QIODevice;

// A sine let through by a gate: the gain follows the gate along a raised
// cosine over one edge, so that opening or closing it never clicks.
class GatedSine
{
public:
    static constexpr int edgeSamples = int(morsetone::edgeMs * morsetone::sampleRate / 1000);

    GatedSine() = default;
    GatedSine(int hz, double volume);

    bool gate = false;
    // The next `count` samples at morsetone::sampleRate.
    void fill(qint16 *out, qint64 count);

private:
    double step = 0;      // phase per sample
    double amplitude = 0; // at full gain
    double phase = 0;
    int rise = 0; // samples into an edge: 0 silent, a whole edge full
};

// The tone of a hand key: one output kept open while the learner keys, its
// sine let through while the key is down. A tone started anew for every
// press would come a whole output start-up late, after a dot had ended;
// here the samples are written only a short way ahead of the key, so that a
// press is heard that much later. Each edge rises or falls over a few
// milliseconds, so that no click is heard.
class SideTone : public QObject
{
    Q_OBJECT

public:
    // How far ahead of the key the samples are written, and how often more
    // are written.
    static constexpr int aheadMs = 30;
    static constexpr int feedMs = 5;

    explicit SideTone(QObject *parent = nullptr);
    ~SideTone() override;

    // Opens the output if it is not open. False, after `unavailable`, when no
    // output can be opened.
    bool open(int hz, double volume);
    void close();
    bool isOpen() const { return sink != nullptr; }
    void setKeyDown(bool down) { tone.gate = down; }

signals:
    // `reason` is Russian, for the user.
    void unavailable(const QString &reason);

private:
    void feed();
    void stateChanged();

    std::unique_ptr<QAudioSink> sink;
    QIODevice *output = nullptr; // the sink's own
    QTimer feeder;
    GatedSine tone;
};
