// SPDX-License-Identifier: GPL-3.0-or-later
#include "toneenvelope.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Recovers on and off times from samples by following the tone's loudness, and compares them with
// a schedule. Pitch and sample steps are measured from the raw samples, apart from the envelope.
MeasuredTone measureTone(const QList<qint16> &samples, int rate, int hz, double threshold)
{
    MeasuredTone result;
    const qsizetype n = samples.size();
    // At 8000 samples a second and 800 Hz the window is 10 samples; it is never less than one.
    const qsizetype window = std::max<qsizetype>(1, qsizetype(std::lround(double(rate) / hz)));
    // Prefix sums of the squares make every window's mean one subtraction.
    QList<double> squares(n + 1, 0.0);
    for (qsizetype i = 0; i < n; ++i)
        squares[i + 1] = squares[i] + double(samples[i]) * samples[i];
    // A sine of peak A has a mean square of A²/2, hence the factor 2. Near the end the window is
    // cut short, and the mean is taken over the samples left.
    auto amplitude = [&](qsizetype i) {
        const qsizetype from = std::clamp<qsizetype>(i - window / 2, 0, n);
        const qsizetype to = std::clamp<qsizetype>(from + window, 0, n);
        if (to <= from)
            return 0.0;
        return std::sqrt(2 * (squares[to] - squares[from]) / double(to - from));
    };
    QList<double> edges;
    double before = amplitude(0);
    bool on = before > threshold;
    for (qsizetype i = 1; i < n; ++i) {
        const double now = amplitude(i);
        if ((now > threshold) != on) {
            // The two amplitudes lie on either side of the threshold, so they differ. From 400 to
            // 600 with a threshold of 500, part is 0.5, and the edge falls midway between the
            // samples.
            const double part = (threshold - before) / (now - before);
            edges.append((double(i - 1) + part) * 1000.0 / rate);
            on = !on;
        }
        before = now;
    }
    if (edges.isEmpty())
        return result;
    // A signal that starts loud has no first rising edge to measure from.
    if (amplitude(0) > threshold)
        edges.removeFirst();
    if (edges.isEmpty())
        return result;
    result.firstEdgeMs = edges.first();
    // The first edge kept is a rising one, so odd steps end a tone: edges at 10, 70 and 130 ms
    // give 60 on, then 60 off. Whatever follows the last edge is not reported.
    for (qsizetype i = 1; i < edges.size(); ++i)
        result.elements.append({i % 2 == 1, edges[i] - edges[i - 1]});
    return result;
}

double pitchHz(const QList<qint16> &samples, int rate, qsizetype from, qsizetype to)
{
    double first = -1;
    double last = -1;
    int crossings = 0;
    for (qsizetype i = std::max<qsizetype>(from, 1); i < std::min(to, samples.size()); ++i) {
        const int a = samples[i - 1];
        const int b = samples[i];
        // Only upward crossings count, so neighbouring ones are a whole period apart.
        if (a < 0 && b >= 0) {
            const double at = double(i - 1) + double(-a) / double(b - a);
            if (first < 0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2)
        return 0;
    // Crossings enclose one period fewer than their number: 11 over 100 samples at 8000 a second
    // give 10 * 8000 / 100 = 800 Hz.
    return (crossings - 1) * double(rate) / (last - first);
}

int largestStep(const QList<qint16> &samples)
{
    int step = 0;
    for (qsizetype i = 1; i < samples.size(); ++i)
        step = std::max(step, std::abs(int(samples[i]) - int(samples[i - 1])));
    return step;
}

QString elementsDiffer(const MeasuredTone &measured, const QList<morse::Element> &schedule,
                       double toleranceMs)
{
    if (measured.elements.size() != schedule.size())
        return QStringLiteral("%1 elements measured, %2 scheduled")
            .arg(measured.elements.size())
            .arg(schedule.size());
    for (qsizetype i = 0; i < schedule.size(); ++i) {
        const morse::Element &got = measured.elements[i];
        // Written as a negated "less than", so a length that is not a number also counts as a
        // difference.
        if (got.on != schedule[i].on || !(std::abs(got.ms - schedule[i].ms) < toleranceMs))
            return QStringLiteral("element %1: %2 ms, scheduled %3 ms")
                .arg(i)
                .arg(got.ms)
                .arg(schedule[i].ms);
    }
    return {};
}
