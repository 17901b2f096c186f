// SPDX-License-Identifier: GPL-3.0-or-later
// Morse by light and sound: how late the lamp shows its edges against the
// schedule over a long signal (median and worst, and whether the lateness
// grows towards the end), alone and following the sound; and how long a
// press of «Звук» takes until the tone is at the sound server, recorded from
// the server's monitor, split into our steps and the server's own delay.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_morse
// The sound benchmarks need a running server (PULSE_SERVER, or the user's),
// with a sink whose monitor is named in KRYU71_MONITOR (default:
// null.monitor), and parec and pacat.
#include "core/morse.h"
#include "core/morsetone.h"
#include "ui/morselamp.h"
#include "ui/morseplayer.h"

#include "soundmonitor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace {

double steadyMs()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void BM_LampEdges(benchmark::State &state)
{
    const int words = int(state.range(0));
    const QString text = QStringLiteral("PARIS ").repeated(words).trimmed();
    const QList<morse::Element> schedule =
        morse::schedule(morse::readText(text), {morse::fastestWpm, 0});
    QList<double> lateness;
    for (auto _ : state) {
        MorseLamp lamp;
        lamp.show();
        QEventLoop loop;
        QObject::connect(&lamp, &MorseLamp::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(int(morse::durationMs(schedule)) + 5000, &loop, &QEventLoop::quit);
        lamp.start(schedule);
        loop.exec();
        lateness = lamp.edgeLateness();
    }
    const qsizetype quarter = lateness.size() / 4;
    state.counters["edges"] = double(lateness.size());
    state.counters["median_late_ms"] = median(lateness);
    state.counters["worst_late_ms"] =
        lateness.isEmpty() ? 0 : *std::max_element(lateness.begin(), lateness.end());
    state.counters["earliest_ms"] =
        lateness.isEmpty() ? 0 : *std::min_element(lateness.begin(), lateness.end());
    // Drift: the lateness of the last quarter against the first.
    state.counters["first_quarter_median_ms"] = median(lateness.mid(0, quarter));
    state.counters["last_quarter_median_ms"] = median(lateness.mid(lateness.size() - quarter));
    state.counters["signal_s"] = morse::durationMs(schedule) / 1000;
}
BENCHMARK(BM_LampEdges)->Arg(10)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

// From play() to the first tone sample in the server's monitor, and the
// steps of our own on the way: the output opened and started, the first
// samples handed to it, the first that were tone (the lead-in's silence
// before it). What lies between the last of these and the monitor is the server's
// and the recorder's: BM_ReferenceToMonitor measures it alone.
void BM_SoundToSink(benchmark::State &state)
{
    const QList<morse::Element> schedule = morse::schedule(morse::readText(u"E"), {});
    QList<double> delays;
    QList<double> opened;
    QList<double> handed;
    QList<double> toned;
    for (auto _ : state) {
        Monitor monitor;
        if (!monitor.isRunning()) {
            state.SkipWithError("parec does not start");
            return;
        }
        QElapsedTimer clock;
        MorsePlayer player;
        QString unavailable;
        QObject::connect(&player, &MorsePlayer::unavailable,
                         [&unavailable](const QString &reason) { unavailable = reason; });
        clock.start();
        player.play(schedule, morse::defaultTone, 1.0);
        const double found =
            monitor.firstLoud(clock, 3000, [&unavailable] { return !unavailable.isEmpty(); });
        if (!unavailable.isEmpty()) {
            state.SkipWithError(qPrintable(unavailable));
            return;
        }
        if (found < 0) {
            state.SkipWithError("no tone reached the monitor");
            return;
        }
        delays.append(found);
        opened.append(player.timeline().opened);
        handed.append(player.timeline().firstHanded);
        toned.append(player.timeline().firstTone);
    }
    state.counters["median_opened_ms"] = median(opened);
    state.counters["median_first_handed_ms"] = median(handed);
    state.counters["median_first_tone_handed_ms"] = median(toned);
    state.counters["median_to_sink_ms"] = median(delays);
    state.counters["worst_to_sink_ms"] = *std::max_element(delays.begin(), delays.end());
    state.counters["lead_in_ms"] = MorsePlayer::leadInMs;
}
BENCHMARK(BM_SoundToSink)->Iterations(10)->Unit(benchmark::kMillisecond);

// The server's and the recorder's own share: a tone written to pacat, which
// is already connected and waiting, at a known moment, to its first loud
// sample in the monitor.
void BM_ReferenceToMonitor(benchmark::State &state)
{
    const QList<qint16> tone = morsetone::samples(morse::schedule(morse::readText(u"T"), {}),
                                                  morse::defaultTone, morsetone::defaultVolume);
    const QByteArray bytes(reinterpret_cast<const char *>(tone.constData()),
                           tone.size() * qsizetype(sizeof(qint16)));
    QList<double> delays;
    for (auto _ : state) {
        QProcess player;
        player.start(QStringLiteral("pacat"),
                     {QStringLiteral("--format=s16le"),
                      QStringLiteral("--rate=%1").arg(morsetone::sampleRate),
                      QStringLiteral("--channels=1"), QStringLiteral("--raw"),
                      QStringLiteral("--latency-msec=5")});
        if (!player.waitForStarted()) {
            state.SkipWithError("pacat does not start");
            return;
        }
        Monitor monitor; // its wait lets pacat connect too
        if (!monitor.isRunning()) {
            state.SkipWithError("parec does not start");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        player.write(bytes);
        const double found = monitor.firstLoud(clock, 3000);
        player.closeWriteChannel();
        player.waitForFinished(3000);
        if (found < 0) {
            state.SkipWithError("no tone reached the monitor");
            return;
        }
        delays.append(found);
    }
    state.counters["median_to_monitor_ms"] = median(delays);
    state.counters["worst_to_monitor_ms"] = *std::max_element(delays.begin(), delays.end());
}
BENCHMARK(BM_ReferenceToMonitor)->Iterations(10)->Unit(benchmark::kMillisecond);

// Light and sound together over a long signal: each lamp edge against the
// moment the output reported that edge's schedule time as played, polled
// every millisecond (median and worst, first and last quarter: no drift).
void BM_LampWithSound(benchmark::State &state)
{
    const int words = int(state.range(0));
    const QString text = QStringLiteral("PARIS ").repeated(words).trimmed();
    const QList<morse::Element> schedule =
        morse::schedule(morse::readText(text), {morse::fastestWpm, 0});
    QList<double> apart;
    for (auto _ : state) {
        MorsePlayer player;
        MorseLamp lamp;
        lamp.show();
        QString unavailable;
        QObject::connect(&player, &MorsePlayer::unavailable,
                         [&unavailable](const QString &reason) { unavailable = reason; });
        // As the finder's «Свет и звук» does it.
        QObject::connect(&player, &MorsePlayer::started, &lamp, [&] {
            lamp.start(schedule, MorsePlayer::leadInMs, [&player] { return player.playedMs(); });
        });
        // (steady ms, schedule ms played) as the output reports them.
        QList<std::pair<double, double>> reports;
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (const std::optional<double> played = player.playedMs())
                reports.append({steadyMs(), *played});
        });
        poll.start(1);
        QEventLoop loop;
        QObject::connect(&lamp, &MorseLamp::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(int(morse::durationMs(schedule)) + 10000, &loop, &QEventLoop::quit);
        player.play(schedule, morse::defaultTone, 0.5);
        if (unavailable.isEmpty())
            loop.exec();
        if (!unavailable.isEmpty()) {
            state.SkipWithError(qPrintable(unavailable));
            return;
        }
        const QList<double> &shown = lamp.edgeTimes();
        apart.clear();
        double edge = 0;
        qsizetype r = 0;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            while (r + 1 < reports.size() && reports[r + 1].second < edge)
                ++r;
            if (r + 1 < reports.size()) {
                // When the reports passed `edge`, between two of them.
                const auto &[t0, p0] = reports[r];
                const auto &[t1, p1] = reports[r + 1];
                const double when = p1 > p0 ? t0 + (edge - p0) * (t1 - t0) / (p1 - p0) : t1;
                apart.append(shown[i] - when);
            }
            if (i < schedule.size())
                edge += schedule[i].ms;
        }
    }
    if (apart.isEmpty()) {
        state.SkipWithError("no edges");
        return;
    }
    const qsizetype quarter = apart.size() / 4;
    QList<double> sizes;
    for (double a : apart)
        sizes.append(std::abs(a));
    state.counters["edges"] = double(apart.size());
    state.counters["median_apart_ms"] = median(apart);
    state.counters["worst_apart_ms"] = *std::max_element(sizes.begin(), sizes.end());
    state.counters["first_quarter_median_ms"] = median(apart.mid(0, quarter));
    state.counters["last_quarter_median_ms"] = median(apart.mid(apart.size() - quarter));
    state.counters["signal_s"] = morse::durationMs(schedule) / 1000;
}
BENCHMARK(BM_LampWithSound)->Arg(10)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
