// SPDX-License-Identifier: GPL-3.0-or-later
// core: pure units on Qt Core and Gui: data files, their readers, the sections, the decoder.
#pragma once

#include "core/morse.h"

#include <QByteArray>
#include <QList>

// The tone of a Morse schedule as 16-bit mono samples: a sine whose every
// element rises and falls along a raised cosine, so that no click is heard,
// and the WAV file that holds them.

namespace morsetone {

inline constexpr int sampleRate = 48000;

// Each edge rises or falls over this long, centred on the edge's time in the
// schedule, so that half the amplitude is reached on the edge itself. The
// samples begin half an edge before the schedule's time 0 and end half an
// edge after its end.
inline constexpr double edgeMs = 5.0;
inline constexpr double leadMs = edgeMs / 2;

// A signal sounds at most this long; a longer schedule is cut (before its
// first element that would end later).
inline constexpr double longestMs = 5 * 60 * 1000.0;

// The loudest sample, at volume 1, and the volume a tone has unless told.
inline constexpr int peak = 30000;
inline constexpr double defaultVolume = 0.8;

// The schedule cut to what may sound, and whether anything was left out.
QList<morse::Element> bounded(const QList<morse::Element> &elements, bool *cut = nullptr);

// The samples of a schedule, produced a piece at a time so that a player need
// never hold a long signal whole.
class ToneSamples
{
public:
    // `volume` from 0 to 1.
    ToneSamples(const QList<morse::Element> &elements, int hz, double volume,
                int rate = sampleRate);

    qint64 size() const { return total; }
    qint64 position() const { return next; }
    // Writes the next samples, at most `count`, and says how many.
    qint64 read(qint16 *out, qint64 count);

private:
    struct Interval
    {
        double startMs;
        double endMs;
    };
    QList<Interval> intervals;
    double hz;
    double amplitude;
    int rate;
    qint64 total = 0;
    qint64 next = 0;
    qsizetype current = 0; // the first interval that has not ended
};

// All the samples at once.
QList<qint16> samples(const QList<morse::Element> &elements, int hz, double volume,
                      int rate = sampleRate);

// A WAV file: RIFF, PCM, one channel of 16-bit samples at `rate`.
QByteArray wavFile(const QList<qint16> &samples, int rate = sampleRate);
inline constexpr int wavHeaderSize = 44;

} // namespace morsetone
