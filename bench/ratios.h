// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// The console report, followed by each named ratio of two benchmarks' times,
// so that the figures that matter come out of one run. With repetitions the
// ratios are of the medians.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    using Ratio = std::pair<std::string, std::string>; // measured, reference

    explicit RatioReporter(std::vector<Ratio> ratios) : ratios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                times[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &[measured, reference] : ratios) {
            const double m = timeOf(measured);
            const double r = timeOf(reference);
            if (m > 0 && r > 0)
                GetOutputStream() << measured << " / " << reference << " = " << m / r << "\n";
        }
    }

private:
    double timeOf(const std::string &name) const
    {
        for (const auto *source : {&medians, &times}) {
            const auto found = source->find(name);
            if (found != source->end())
                return found->second;
        }
        return 0;
    }

    std::vector<Ratio> ratios;
    std::map<std::string, double> times;
    std::map<std::string, double> medians;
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
