// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// The console report, followed by each named ratio of two benchmarks' times,
// so that the figures that matter come out of one run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    using Ratio = std::pair<std::string, std::string>; // measured, reference

    explicit RatioReporter(std::vector<Ratio> ratios) : ratios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &[measured, reference] : ratios) {
            const auto m = times.find(measured);
            const auto r = times.find(reference);
            if (m != times.end() && r != times.end() && r->second > 0)
                GetOutputStream() << measured << " / " << reference << " = "
                                  << m->second / r->second << "\n";
        }
    }

private:
    std::vector<Ratio> ratios;
    std::map<std::string, double> times;
};

// Runs the registered benchmarks with a headless window system unless one is
// asked for, and reports the given ratios.
inline int runBenchmarks(int argc, char **argv, std::vector<RatioReporter::Ratio> ratios)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
