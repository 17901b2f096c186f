// SPDX-License-Identifier: GPL-3.0-or-later
// The tone of the hand key in the trainer: whether each element keyed sounds
// as long as it was held, and the second as far after the first as it was
// pressed, recorded from the server's monitor. The output is opened before the
// first press, as the keying pad keeps it open while it is shown.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_sending
// Needs a running sound server (PULSE_SERVER, or the user's) with a sink
// whose monitor is named in KRYU71_MONITOR (default: null.monitor).
#include "core/morse.h"
#include "core/morsetone.h"
#include "training/sidetone.h"

#include "soundmonitor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The loud stretches of a recording: [start, end) in milliseconds, gaps
// shorter than a millisecond joined (a sine crosses zero every half period).
QList<std::pair<double, double>> loudStretches(const QByteArray &raw)
{
    QList<std::pair<double, double>> stretches;
    const double perSample = 1000.0 / morsetone::sampleRate;
    const qsizetype join = morsetone::sampleRate / 1000;
    qsizetype lastLoud = -join - 1;
    for (qsizetype i = 0; 2 * i + 1 < raw.size(); ++i) {
        qint16 s;
        std::memcpy(&s, raw.constData() + 2 * i, 2);
        if (std::abs(int(s)) < morsetone::peak / 4)
            continue;
        if (i - lastLoud > join)
            stretches.append({i * perSample, i * perSample});
        stretches.last().second = (i + 1) * perSample;
        lastLoud = i;
    }
    return stretches;
}

// The letter A keyed at `wpm`, the key's edges timed on the monotonic clock.
void BM_SideToneFollowsKey(benchmark::State &state)
{
    const int wpm = int(state.range(0));
    const QList<morse::Element> schedule = morse::schedule(morse::readText(u"A"), {wpm, 0});
    QList<double> lengthErrors;
    QList<double> spacingErrors;
    for (auto _ : state) {
        SideTone tone;
        QString unavailable;
        QObject::connect(&tone, &SideTone::unavailable,
                         [&unavailable](const QString &reason) { unavailable = reason; });
        if (!tone.open(morse::defaultTone, 1.0)) {
            state.SkipWithError(qPrintable(unavailable));
            return;
        }
        // The pad opens the output when it is shown, well before the first
        // press; the recorder settles meanwhile.
        Monitor recorder;
        if (!recorder.isRunning()) {
            state.SkipWithError("parec does not start");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        QList<double> edges; // when each press and release was made
        for (const morse::Element &e : schedule) {
            tone.setKeyDown(e.on);
            edges.append(double(clock.nsecsElapsed()) / 1e6);
            waitMs(int(std::lround(e.ms)));
        }
        tone.setKeyDown(false);
        edges.append(double(clock.nsecsElapsed()) / 1e6);
        const QByteArray recorded = recorder.recordUntil(clock, 6000);
        const auto stretches = loudStretches(recorded);
        if (stretches.size() != 2 || !unavailable.isEmpty()) {
            state.SkipWithError("the two elements of A were not heard");
            return;
        }
        // Held (from the key's edges) against heard.
        lengthErrors.append((stretches[0].second - stretches[0].first) - (edges[1] - edges[0]));
        lengthErrors.append((stretches[1].second - stretches[1].first) - (edges[3] - edges[2]));
        spacingErrors.append(
            std::abs((stretches[1].first - stretches[0].first) - (edges[2] - edges[0])));
    }
    state.counters["worst_spacing_error_ms"] =
        spacingErrors.isEmpty() ? 0 : *std::max_element(spacingErrors.begin(), spacingErrors.end());
    QList<double> magnitudes;
    for (double e : lengthErrors)
        magnitudes.append(std::abs(e));
    state.counters["median_length_error_ms"] = median(magnitudes);
    state.counters["worst_length_error_ms"] =
        magnitudes.isEmpty() ? 0 : *std::max_element(magnitudes.begin(), magnitudes.end());
}
BENCHMARK(BM_SideToneFollowsKey)->Arg(20)->Arg(40)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
