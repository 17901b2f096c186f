// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/morse.h"

#include <QList>
#include <QString>

// Measuring a recorded or written Morse tone: where its elements begin and
// end, read from the samples' amplitude, and its pitch.

struct MeasuredTone
{
    double firstEdgeMs = -1;        // the first rising edge, from the first sample
    QList<morse::Element> elements; // from that edge on, alternately on and off
};

// The amplitude at each sample is the root mean square over one period of
// `hz` around it, scaled to a sine's peak; an edge is where it crosses
// `threshold` (interpolated between samples).
MeasuredTone measureTone(const QList<qint16> &samples, int rate, int hz, double threshold);

// What differs between the measured elements and the schedule: a count that
// differs, or the first element whose state differs or whose length is off by
// `toleranceMs` or more; empty when they agree.
QString elementsDiffer(const MeasuredTone &measured, const QList<morse::Element> &schedule,
                       double toleranceMs);

// The pitch from the zero crossings of samples [from, to).
double pitchHz(const QList<qint16> &samples, int rate, qsizetype from, qsizetype to);

// The largest step from one sample to the next.
int largestStep(const QList<qint16> &samples);
