// SPDX-License-Identifier: GPL-3.0-or-later
// What the sound benchmarks share: the median of their figures and the
// recorder of the sound server's monitor.
#pragma once

#include "core/morsetone.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// The sound server's monitor of the sink (KRYU71_MONITOR, default
// null.monitor), recorded with parec from once it has settled: the moment the
// first loud sample of a tone arrives in it, or all it records for a while.
class Monitor
{
public:
    Monitor()
    {
        const QString monitor = qEnvironmentVariableIsEmpty("KRYU71_MONITOR")
                                    ? QStringLiteral("null.monitor")
                                    : qEnvironmentVariable("KRYU71_MONITOR");
        recorder.start(QStringLiteral("parec"),
                       {QStringLiteral("--device=") + monitor, QStringLiteral("--format=s16le"),
                        QStringLiteral("--rate=%1").arg(morsetone::sampleRate),
                        QStringLiteral("--channels=1"), QStringLiteral("--raw"),
                        QStringLiteral("--latency-msec=5")});
        if (!recorder.waitForStarted())
            return;
        // An idle null sink runs up to two seconds ahead of the clock; the
        // recorder's low latency brings it back once that much has passed.
        // Without the wait every figure below is late by what is left of it.
        QEventLoop wait;
        QTimer::singleShot(settleMs, &wait, &QEventLoop::quit);
        wait.exec();
        // What the recorder had before the press is silence before it.
        recorder.readAllStandardOutput();
        running = true;
    }
    ~Monitor()
    {
        recorder.kill();
        recorder.waitForFinished();
    }
    bool isRunning() const { return running; }

    // Ms on `clock` when the first loud sample was read back, or -1 if none
    // came within `timeoutMs` or `stop` says so.
    double firstLoud(const QElapsedTimer &clock, int timeoutMs,
                     const std::function<bool()> &stop = {})
    {
        QByteArray recorded;
        while (clock.elapsed() < timeoutMs && !(stop && stop())) {
            recorder.waitForReadyRead(2);
            QCoreApplication::processEvents();
            recorded += recorder.readAllStandardOutput();
            for (qsizetype i = 0; i + 1 < recorded.size(); i += 2) {
                qint16 s;
                std::memcpy(&s, recorded.constData() + i, 2);
                if (std::abs(int(s)) > morsetone::peak / 10)
                    return double(clock.nsecsElapsed()) / 1e6;
            }
            recorded.remove(0, recorded.size() & ~qsizetype(1));
        }
        return -1;
    }

    // All that is recorded until `untilMs` on `clock`.
    QByteArray recordUntil(const QElapsedTimer &clock, int untilMs)
    {
        QByteArray recorded;
        while (clock.elapsed() < untilMs) {
            recorder.waitForReadyRead(20);
            QCoreApplication::processEvents();
            recorded += recorder.readAllStandardOutput();
        }
        return recorded;
    }

    static constexpr int settleMs = 2500;

private:
    QProcess recorder;
    bool running = false;
};
