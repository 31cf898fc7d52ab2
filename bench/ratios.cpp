#include "ratios.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

void MedianCollector::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& r : runs) {
        if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
            medians_[r.run_name.function_name] = r.GetAdjustedRealTime();
        else if (r.run_type == Run::RT_Iteration && !medians_.count(r.run_name.function_name))
            medians_[r.run_name.function_name] = r.GetAdjustedRealTime(); // single repetition
    }
    ConsoleReporter::ReportRuns(runs);
}

double MedianCollector::median(const std::string& name) const {
    const auto it = medians_.find(name);
    return it == medians_.end() ? 0.0 : it->second;
}

namespace {

struct Row {
    std::string label;
    double value; // 0: not measured
    double goal;
};

bool printRow(const Row& r) {
    const bool ok = r.value > 0 && r.value <= r.goal;
    if (r.value > 0)
        std::printf("| %-44s | %6.2f | <= %-4.1f | %-4s |\n", r.label.c_str(), r.value, r.goal,
                    ok ? "met" : "MISS");
    else
        std::printf("| %-44s | %6s | <= %-4.1f | %-4s |\n", r.label.c_str(), "-", r.goal, "-");
    return ok || r.value == 0;
}

} // namespace

bool printRatioTable(const MedianCollector& m, const std::string& startupFile) {
    auto ratio = [&](const std::string& a, const std::string& b) {
        const double x = m.median(a), y = m.median(b);
        return x > 0 && y > 0 ? x / y : 0.0;
    };
    std::vector<Row> rows;
    for (const char* lens : {"converging", "diverging"}) {
        const std::string l = lens;
        rows.push_back({l + ": bench / fill", ratio(l + "/bench", l + "/fill"), 1.5});
        rows.push_back({l + ": full / fill", ratio(l + "/full", l + "/fill"), 3.0});
        rows.push_back({l + ": far / full", ratio(l + "/far", l + "/full"), 1.2});
        rows.push_back({l + ": event / fill", ratio(l + "/event", l + "/fill"), 5.0});
    }
    rows.push_back({"render: vireska-render / minimal Qt program",
                    ratio("render/vireska-render", "render/minimal-qt"), 1.5});
    std::ifstream in(startupFile);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        double value = 0, goal = 0;
        if (words >> name >> value >> goal) {
            std::replace(name.begin(), name.end(), '_', ' ');
            rows.push_back({name, value, goal});
        }
    }

    std::printf("\n| %-44s | %6s | %-7s | %-4s |\n", "ratio (medians, same run)", "value", "goal",
                "");
    std::printf("|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(8, '-').c_str(),
                std::string(9, '-').c_str(), std::string(6, '-').c_str());
    bool all = true;
    for (const Row& r : rows)
        all = printRow(r) && all;
    return all;
}
