// SPDX-License-Identifier: GPL-3.0-or-later
// Morse by light and sound: how late the lamp shows its edges against the
// schedule over a long signal (median and worst, and whether the lateness
// grows towards the end), and how long a press of «Звук» takes until the tone
// is at the sound server, recorded from the server's monitor.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_morse
// The sound benchmark needs a running server (PULSE_SERVER, or the user's),
// with a sink named in KRYU71_MONITOR (default: null.monitor).
#include "core/morse.h"
#include "core/morsetone.h"
#include "ui/morselamp.h"
#include "ui/morseplayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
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

// From play() to the first tone sample in the server's monitor.
void BM_SoundToSink(benchmark::State &state)
{
    const QString monitor = qEnvironmentVariableIsEmpty("KRYU71_MONITOR")
                                ? QStringLiteral("null.monitor")
                                : qEnvironmentVariable("KRYU71_MONITOR");
    const QList<morse::Element> schedule = morse::schedule(morse::readText(u"E"), {});
    QList<double> delays;
    for (auto _ : state) {
        QProcess recorder;
        recorder.start(QStringLiteral("parec"),
                       {QStringLiteral("--device=") + monitor, QStringLiteral("--format=s16le"),
                        QStringLiteral("--rate=%1").arg(morsetone::sampleRate),
                        QStringLiteral("--channels=1"), QStringLiteral("--raw"),
                        QStringLiteral("--latency-msec=5")});
        if (!recorder.waitForStarted()) {
            state.SkipWithError("parec does not start");
            return;
        }
        {
            QEventLoop wait;
            QTimer::singleShot(300, &wait, &QEventLoop::quit);
            wait.exec();
        }
        // What the recorder had before the press is silence before it.
        recorder.readAllStandardOutput();
        QByteArray recorded;
        QElapsedTimer clock;
        MorsePlayer player;
        QString unavailable;
        QObject::connect(&player, &MorsePlayer::unavailable,
                         [&unavailable](const QString &reason) { unavailable = reason; });
        clock.start();
        player.play(schedule, morse::defaultTone, 1.0);
        double found = -1;
        while (found < 0 && clock.elapsed() < 3000 && unavailable.isEmpty()) {
            recorder.waitForReadyRead(5);
            QCoreApplication::processEvents();
            recorded += recorder.readAllStandardOutput();
            for (qsizetype i = 0; i + 1 < recorded.size(); i += 2) {
                qint16 s;
                std::memcpy(&s, recorded.constData() + i, 2);
                if (std::abs(int(s)) > morsetone::peak / 10) {
                    // When the first loud sample was read back.
                    found = double(clock.nsecsElapsed()) / 1e6;
                    break;
                }
            }
        }
        recorder.kill();
        recorder.waitForFinished();
        if (!unavailable.isEmpty()) {
            state.SkipWithError(qPrintable(unavailable));
            return;
        }
        if (found < 0) {
            state.SkipWithError("no tone reached the monitor");
            return;
        }
        delays.append(found);
    }
    state.counters["median_to_sink_ms"] = median(delays);
    state.counters["worst_to_sink_ms"] = *std::max_element(delays.begin(), delays.end());
    state.counters["lead_in_ms"] = MorsePlayer::leadInMs;
}
BENCHMARK(BM_SoundToSink)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
