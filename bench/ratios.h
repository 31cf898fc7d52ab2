#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Keeps the median real time of every benchmark of the run, as the console shows them.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Median time per iteration in nanoseconds; 0 when the benchmark did not run.
    double median(const std::string& name) const;

private:
    std::map<std::string, double> medians_;
};

// Prints the instructions per redraw, then one table of the ratios and their goals, with the
// start-up figures read from `startupFile` (lines "name ratio goal") when it exists. The redraw
// goals are judged on `instructions` (per redraw, by case name), their time ratios shown beside.
// The page's times per change read from `webFile` (lines "web/<lens>/event nanoseconds", from
// bench/web_bench.py), when it exists, are set against the desktop's event case; its other lines
// are ratios as in the start-up file.
// Returns false when a goal is missed or the redraws were not counted.
bool printRatioTable(const MedianCollector& m, const std::map<std::string, double>& instructions,
                     const std::string& startupFile, const std::string& webFile = {});
