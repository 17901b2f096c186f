// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/morseplayer.h"

#include "core/morsetone.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>

namespace {

// Silence before the tone: an output that starts only when a stream comes,
// or clips the stream's first moment, clips none of the tone.
constexpr qint64 headSamples = qint64(MorsePlayer::leadInMs) * morsetone::sampleRate / 1000;

// Silence after the tone, so that an output that drops what it still holds
// when it is stopped at the end drops none of the tone.
constexpr qint64 tailSamples = morsetone::sampleRate / 2;

// The tone as a device read a piece at a time for the output, and
// the silence after it.
class ToneDevice : public QIODevice
{
public:
    ToneDevice(const QList<morse::Element> &elements, int hz, double volume,
               const QElapsedTimer &clock, MorsePlayer::Timeline &steps)
        : tone(elements, hz, volume), clock(clock), steps(steps)
    {
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return (headSamples - head + tone.size() - tone.position() + tailSamples - tail) *
                   qint64(sizeof(qint16)) +
               QIODevice::bytesAvailable();
    }
    bool atEnd() const override { return tone.position() >= tone.size() && tail >= tailSamples; }
    bool ended() const { return atEnd(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = maxSize / qint64(sizeof(qint16));
        if (steps.firstHanded < 0)
            steps.firstHanded = double(clock.nsecsElapsed()) / 1e6;
        if (steps.firstTone < 0 && count > headSamples - head)
            steps.firstTone = double(clock.nsecsElapsed()) / 1e6;
        // qint16 has no stricter alignment than what the output hands over,
        // but go through a buffer rather than assume it.
        qint64 done = 0;
        qint16 piece[1024];
        while (done < count && head < headSamples) {
            const qint64 n = std::min<qint64>({count - done, 1024, headSamples - head});
            std::memset(data + done * qint64(sizeof(qint16)), 0, size_t(n) * sizeof(qint16));
            head += n;
            done += n;
        }
        while (done < count) {
            qint64 n = tone.read(piece, std::min<qint64>(count - done, 1024));
            if (n == 0) {
                n = std::min<qint64>({count - done, 1024, tailSamples - tail});
                if (n == 0)
                    break;
                std::fill_n(piece, n, qint16(0));
                tail += n;
            }
            std::memcpy(data + done * qint64(sizeof(qint16)), piece, size_t(n) * sizeof(qint16));
            done += n;
        }
        return done * qint64(sizeof(qint16));
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    morsetone::ToneSamples tone;
    const QElapsedTimer &clock;
    MorsePlayer::Timeline &steps;
    qint64 head = 0;
    qint64 tail = 0;
};

QString reasonOf(QAudio::Error error)
{
    switch (error) {
    case QAudio::OpenError:
        return QStringLiteral("устройство не открывается");
    case QAudio::IOError:
        return QStringLiteral("ошибка вывода звука");
    case QAudio::FatalError:
        return QStringLiteral("сервер не отвечает");
    default:
        return QStringLiteral("вывод прервался");
    }
}

} // namespace

std::unique_ptr<QAudioSink> toneOutput(QString &whyNot)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        whyNot = QStringLiteral("нет устройства вывода");
        return nullptr;
    }
    QAudioFormat format;
    format.setSampleRate(morsetone::sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        whyNot = QStringLiteral("нет звука 16 бит, %1 Гц").arg(morsetone::sampleRate);
        return nullptr;
    }
    return std::make_unique<QAudioSink>(device, format);
}

MorsePlayer::MorsePlayer(QObject *parent) : QObject(parent)
{
    feeder.setTimerType(Qt::PreciseTimer);
    feeder.setInterval(feedMs);
    connect(&feeder, &QTimer::timeout, this, &MorsePlayer::feed);
}

MorsePlayer::~MorsePlayer()
{
    release();
}

bool MorsePlayer::play(const QList<morse::Element> &elements, int hz, double volume)
{
    release();
    clock.start();
    steps = {};
    QString whyNot;
    sink = toneOutput(whyNot);
    if (!sink) {
        emit unavailable(whyNot);
        return false;
    }
    source = std::make_unique<ToneDevice>(morsetone::bounded(elements), hz, volume, clock, steps);
    source->open(QIODevice::ReadOnly);
    startedSent = false;
    connect(sink.get(), &QAudioSink::stateChanged, this, &MorsePlayer::stateChanged);
    // Written to, not read from: the output would first ask for samples a
    // period after its start; the first are handed at once instead.
    output = sink->start();
    feed();
    feeder.start();
    steps.opened = double(clock.nsecsElapsed()) / 1e6;
    // The output may have failed, and said so, while it was being started.
    if (!sink)
        return false;
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
        const QString reason = reasonOf(sink->error());
        release();
        emit unavailable(reason);
        return false;
    }
    return true;
}

std::optional<double> MorsePlayer::playedMs() const
{
    if (!sink)
        return std::nullopt;
    const qint64 processed = sink->processedUSecs();
    if (processed <= 0)
        return std::nullopt;
    return double(processed) / 1000 - leadInMs;
}

void MorsePlayer::stop()
{
    release();
}

void MorsePlayer::stateChanged()
{
    if (!sink)
        return;
    const QAudio::State state = sink->state();
    if (state == QAudio::ActiveState && !startedSent) {
        startedSent = true;
        emit started();
        return;
    }
    const bool ended = static_cast<ToneDevice *>(source.get())->ended();
    if (state == QAudio::IdleState && ended) {
        release(true);
        emit finished();
        return;
    }
    if (state == QAudio::StoppedState && sink->error() != QAudio::NoError) {
        const QString reason = reasonOf(sink->error());
        release(true);
        emit unavailable(reason);
    }
}

void MorsePlayer::feed()
{
    if (!sink || !output)
        return;
    char piece[4096];
    qint64 room = sink->bytesFree() & ~qint64(1);
    while (room > 0) {
        const qint64 n = source->read(piece, std::min<qint64>(room, sizeof piece));
        if (n <= 0) {
            feeder.stop();
            return;
        }
        const qint64 written = output->write(piece, n);
        if (written < n) {
            // The output took less than it said it had room for; what it
            // left is lost, which the next pieces' timing cannot make good.
            return;
        }
        room -= n;
    }
}

void MorsePlayer::release(bool later)
{
    feeder.stop();
    output = nullptr;
    if (!sink)
        return;
    sink->disconnect(this);
    sink->stop();
    if (later) {
        // The output goes first, before the source it reads from.
        sink.release()->deleteLater();
        source.release()->deleteLater();
    } else {
        sink.reset();
        source.reset();
    }
}
