// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/sidetone.h"

#include "core/morsetone.h"
#include "ui/morseplayer.h"

#include <QAudioSink>
#include <QIODevice>

#include <cmath>
#include <numbers>

// Plays a sine tone that a gate fades in and out. SideTone opens an audio output and a timer then
// calls feed, which has GatedSine fill whatever room the output has. The sink and its device are
// set by open and dropped together by close or a failure, and feed does nothing without them.
GatedSine::GatedSine(int hz, double volume)
    : step(2 * std::numbers::pi * hz / morsetone::sampleRate), amplitude(morsetone::peak * volume)
{
}

void GatedSine::fill(qint16 *out, qint64 count)
{
    for (qint64 i = 0; i < count; ++i) {
        if (gate && rise < edgeSamples)
            ++rise;
        else if (!gate && rise > 0)
            --rise;
        // A raised cosine from 0 through 0.5 halfway to 1 softens the edges, which would click if
        // cut off. Since `rise` moves one step per sample, a gate that changes midway turns back
        // from the gain reached.
        const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * rise / edgeSamples);
        out[i] = qint16(std::lround(amplitude * gain * std::sin(phase)));
        // The phase carries over to the next call, so blocks join without a jump; wrapping it
        // keeps it small and precise.
        phase = std::fmod(phase + step, 2 * std::numbers::pi);
    }
}

SideTone::SideTone(QObject *parent) : QObject(parent)
{
    feeder.setInterval(feedMs);
    feeder.setTimerType(Qt::PreciseTimer);
    connect(&feeder, &QTimer::timeout, this, &SideTone::feed);
}

SideTone::~SideTone()
{
    close();
}

// When already open, this returns true and ignores the new pitch and volume; close first to change
// them.
bool SideTone::open(int hz, double volume)
{
    if (sink)
        return true;
    QString whyNot;
    sink = toneOutput(whyNot);
    if (!sink) {
        emit unavailable(whyNot);
        return false;
    }
    tone = GatedSine(hz, volume);
    connect(sink.get(), &QAudioSink::stateChanged, this, &SideTone::stateChanged);
    // The server starts playing once the output's buffer is full, and stops
    // when it runs dry: the buffer is kept full, as short as the key needs.
    sink->setBufferSize(sink->format().bytesForDuration(qint64(aheadMs) * 1000));
    // A state change during the start may release the sink, so it is tested again before use.
    output = sink->start();
    if (!sink || !output || sink->error() != QAudio::NoError) {
        close();
        emit unavailable(QStringLiteral("устройство не открывается"));
        return false;
    }
    // Fills the buffer at once instead of waiting for the first tick.
    feed();
    feeder.start();
    return true;
}

void SideTone::close()
{
    feeder.stop();
    output = nullptr;
    if (!sink)
        return;
    // Disconnected before stopping, so that the stop does not come back through stateChanged.
    sink->disconnect(this);
    sink->stop();
    sink.reset();
}

void SideTone::feed()
{
    if (!sink || !output)
        return;
    // Room is counted in whole 16-bit samples: 960 free bytes take 480.
    const qint64 count = sink->bytesFree() / qint64(sizeof(qint16));
    if (count <= 0)
        return;
    QByteArray samples(count * qint64(sizeof(qint16)), Qt::Uninitialized);
    tone.fill(reinterpret_cast<qint16 *>(samples.data()), count);
    output->write(samples);
}

void SideTone::stateChanged()
{
    if (!sink || sink->state() != QAudio::StoppedState || sink->error() == QAudio::NoError)
        return;
    // Deleting the output inside its own signal is not safe: it goes later.
    feeder.stop();
    output = nullptr;
    sink->disconnect(this);
    // release() leaves `sink` empty, so a later open can start anew while the old output awaits
    // deletion.
    sink.release()->deleteLater();
    emit unavailable(QStringLiteral("вывод прервался"));
}
