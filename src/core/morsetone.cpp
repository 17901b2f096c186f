// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morsetone.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace morsetone {

namespace {

// How far an edge's rise has come `ms` after the edge: 0 half an edge
// before it, 1 half an edge after it, a raised cosine between.
double rise(double ms)
{
    // Both limits are needed because the cosine is periodic and would rise and fall again outside
    // the edge.
    if (ms <= -leadMs)
        return 0;
    if (ms >= leadMs)
        return 1;
    // On the edge itself, at `ms` 0, the cosine's argument is half of pi and the result 0.5.
    return 0.5 - 0.5 * std::cos(std::numbers::pi * (ms + leadMs) / edgeMs);
}

// WAV numbers are little-endian whatever the byte order of the machine.
void putLe16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void putLe32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

} // namespace

QList<morse::Element> bounded(const QList<morse::Element> &elements, bool *cut)
{
    QList<morse::Element> kept;
    double end = 0;
    for (const morse::Element &e : elements) {
        // An element that ends exactly at the limit is kept.
        if (end + e.ms > longestMs) {
            if (cut)
                *cut = true;
            // Never end on a gap.
            while (!kept.isEmpty() && !kept.last().on)
                kept.removeLast();
            return kept;
        }
        end += e.ms;
        kept.append(e);
    }
    if (cut)
        *cut = false;
    return kept;
}

ToneSamples::ToneSamples(const QList<morse::Element> &elements, int hz, double volume, int rate)
    : hz(hz), amplitude(peak * std::clamp(volume, 0.0, 1.0)), rate(rate)
{
    double at = 0;
    for (const morse::Element &e : elements) {
        if (e.on)
            intervals.append({at, at + e.ms});
        at += e.ms;
    }
    // Half an edge is added at both ends: a single 60 ms dot at 48000 Hz takes 65 * 48 = 3120
    // samples. An empty schedule keeps a total of 0.
    if (!elements.isEmpty())
        total = qint64(std::ceil((at + 2 * leadMs) * rate / 1000.0));
}

// `next` and `current` last from call to call, so pieces of any size join into the same signal as
// one whole read. At the end it returns 0.
qint64 ToneSamples::read(qint16 *out, qint64 count)
{
    const qint64 n = std::min(count, total - next);
    const double step = 2 * std::numbers::pi * hz / rate;
    for (qint64 k = 0; k < n; ++k, ++next) {
        const double ms = double(next) * 1000.0 / rate - leadMs;
        // An interval is left only once its fall is over, half an edge after its end. Time only
        // grows, so `current` never has to go back.
        while (current < intervals.size() && intervals[current].endMs + leadMs <= ms)
            ++current;
        double envelope = 0;
        if (current < intervals.size()) {
            const Interval &i = intervals[current];
            // The rise times the mirrored fall. Looking at one interval is enough as long as gaps
            // last at least `edgeMs`, so that neighbouring edges don't overlap.
            envelope = rise(ms - i.startMs) * rise(i.endMs - ms);
        }
        // The phase runs on through the gaps, one sine for the whole signal.
        out[k] = qint16(std::lround(amplitude * envelope * std::sin(step * double(next))));
    }
    return n;
}

QList<qint16> samples(const QList<morse::Element> &elements, int hz, double volume, int rate)
{
    ToneSamples tone(elements, hz, volume, rate);
    QList<qint16> all(tone.size());
    tone.read(all.data(), all.size());
    return all;
}

QByteArray wavFile(const QList<qint16> &samples, int rate)
{
    constexpr quint16 channels = 1;
    constexpr quint16 bits = 16;
    constexpr quint16 pcm = 1;
    // The format holds sizes in 32 bits, so the samples must stay below 4 GiB.
    const quint32 dataBytes = quint32(samples.size()) * 2;
    QByteArray out;
    out.reserve(wavHeaderSize + dataBytes);
    out.append("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    putLe32(out, 36 + dataBytes);
    out.append("WAVEfmt ", 8);
    putLe32(out, 16);
    putLe16(out, pcm);
    putLe16(out, channels);
    putLe32(out, quint32(rate));
    // Bytes per second, 96000 at the default rate, then bytes per sample frame, 2.
    putLe32(out, quint32(rate) * channels * bits / 8);
    putLe16(out, channels * bits / 8);
    putLe16(out, bits);
    out.append("data", 4);
    putLe32(out, dataBytes);
    for (qint16 s : samples)
        putLe16(out, quint16(s));
    return out;
}

} // namespace morsetone
