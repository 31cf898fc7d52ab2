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

// Prints one table of the ratios and their goals, with the start-up figures read from
// `startupFile` (lines "name ratio") when it exists. Returns false when a goal is missed.
bool printRatioTable(const MedianCollector& m, const std::string& startupFile);
