/*
 * Turns the benchmark's measurements into a table of ratios, each set against a goal, and one
 * overall verdict. MedianCollector gathers times while the benchmarks run, so printRatioTable has
 * to be called after them. It builds its rows from those medians, the instruction counts and two
 * optional text files, then prints and judges them. A ratio of zero stands for a missing
 * measurement and is printed as a dash.
 */
#include "ratios.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

void MedianCollector::ReportRuns(const std::vector<Run>& runs) {
    // A median overwrites what is stored, while a single run is kept just when its name has no
    // entry yet, so a later repetition cannot displace a median.
    for (const Run& r : runs) {
        if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
            medians_[r.run_name.function_name] = r.GetAdjustedRealTime();
        else if (r.run_type == Run::RT_Iteration && !medians_.count(r.run_name.function_name))
            medians_[r.run_name.function_name] = r.GetAdjustedRealTime(); // single repetition
    }
    // The base class does the console printing, which this override would otherwise silence.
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
    double time = 0; // the time ratio beside an instruction ratio; 0: none
};

bool printRow(const Row& r) {
    // The unrounded value is compared: 1.504 against a goal of 1.5 prints as 1.50 and still
    // misses. A zero is never ok, though it prints a dash rather than MISS.
    const bool ok = r.value > 0 && r.value <= r.goal;
    char value[16] = "-", time[16] = "";
    if (r.value > 0) std::snprintf(value, sizeof value, "%.2f", r.value);
    if (r.time > 0) std::snprintf(time, sizeof time, "%.2f", r.time);
    std::printf("| %-44s | %6s | <= %-4.1f | %-4s | %6s |\n", r.label.c_str(), value, r.goal,
                r.value > 0 ? (ok ? "met" : "MISS") : "-", time);
    return ok;
}

std::string grouped(double n) {
    std::string digits = std::to_string(static_cast<long long>(n + 0.5));
    // Commas go in from the right so that the positions still to come stay valid: 1234567 becomes
    // 1234,567 at i = 4, then 1,234,567 at i = 1.
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(std::size_t(i), ",");
    return digits;
}

const char* const lenses[] = {"converging", "diverging"};
// Apart from the fill, which has no lens in its key, these names are joined to a lens as in
// converging/bench and must match the keys of the counts; an unmatched one shows as a dash.
const char* const cases[] = {"fill", "bench", "full", "far", "aids", "event"};

void printInstructions(const std::map<std::string, double>& instructions) {
    std::printf("\n| %-20s |", "instructions/redraw");
    for (const char* c : cases)
        std::printf(" %10s |", c);
    std::printf("\n|%s|", std::string(22, '-').c_str());
    for (std::size_t i = 0; i < std::size(cases); ++i)
        std::printf("%s|", std::string(12, '-').c_str());
    for (const char* l : lenses) {
        std::printf("\n| %-20s |", l);
        for (const std::string c : cases) {
            const auto it = instructions.find(c == "fill" ? c : l + ("/" + c));
            std::printf(" %10s |", it == instructions.end() ? "-" : grouped(it->second).c_str());
        }
    }
    std::printf("\n");
}

} // namespace

bool printRatioTable(const MedianCollector& m, const std::map<std::string, double>& instructions,
                     const std::string& startupFile, const std::string& webFile) {
    auto ratio = [&](const std::string& a, const std::string& b) {
        // The two times must share a unit, as GetAdjustedRealTime gives them in the unit the
        // benchmark was registered with. Either one missing makes the ratio 0.
        const double x = m.median(a), y = m.median(b);
        return x > 0 && y > 0 ? x / y : 0.0;
    };
    auto counted = [&](const std::string& name) {
        const auto it = instructions.find(name);
        return it == instructions.end() ? 0.0 : it->second;
    };
    auto instructionRatio = [&](const std::string& a, const std::string& b) {
        const double x = counted(a), y = counted(b);
        return x > 0 && y > 0 ? x / y : 0.0;
    };
    std::vector<Row> rows;
    for (const std::string l : lenses) {
        // One fill is counted for both lenses: it is the same work.
        rows.push_back({l + ": bench / fill", instructionRatio(l + "/bench", "fill"), 1.5,
                        ratio(l + "/bench", l + "/fill")});
        rows.push_back({l + ": full / fill", instructionRatio(l + "/full", "fill"), 3.0,
                        ratio(l + "/full", l + "/fill")});
        rows.push_back({l + ": far / full", instructionRatio(l + "/far", l + "/full"), 1.2,
                        ratio(l + "/far", l + "/full")});
        rows.push_back({l + ": aids / full", instructionRatio(l + "/aids", l + "/full"), 1.2,
                        ratio(l + "/aids", l + "/full")});
        rows.push_back({l + ": event / fill", instructionRatio(l + "/event", "fill"), 5.0,
                        ratio(l + "/event", l + "/fill")});
    }
    // Marks the end of the rows that must have been measured; a redraw row pushed after this point
    // would be treated as optional.
    const std::size_t redrawRows = rows.size();
    rows.push_back({"render: vireska-render / minimal Qt program",
                    ratio("render/vireska-render", "render/minimal-qt"), 1.5});
    // The page, timed in the browser in the same run as the desktop: its time per change
    // ("web/<lens>/event NANOSECONDS") against the desktop's; the files' other rows ("NAME VALUE
    // GOAL", blanks in the name written as '_') are ratios measured side by side already.
    auto readRows = [&](const std::string& file) {
        // A file that does not open yields no lines and so adds no rows.
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string name;
            double value = 0, goal = 0;
            if (!(words >> name >> value)) continue;
            if (name.rfind("web/", 0) == 0) {
                // For "web/converging/event 1200" the desktop name is converging/event; with a
                // desktop median of 800 ns the row gets 1.5, within the goal of 2.0. Without that
                // median it gets 0.
                const std::string desktop = name.substr(4);
                const double d = m.median(desktop);
                std::printf("%s: %.0f ns per change; desktop %s: %.0f ns\n", name.c_str(), value,
                            desktop.c_str(), d);
                rows.push_back(
                    {"page: " + desktop.substr(0, desktop.find('/')) + " change / desktop event",
                     d > 0 ? value / d : 0.0, 2.0});
            } else if (words >> goal) {
                std::replace(name.begin(), name.end(), '_', ' ');
                rows.push_back({name, value, goal});
            }
        }
    };
    readRows(webFile);
    readRows(startupFile);

    printInstructions(instructions);
    std::printf("\n| %-44s | %6s | %-7s | %-4s | %6s |\n", "ratio (redraws judged by instructions)",
                "value", "goal", "", "time");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(8, '-').c_str(),
                std::string(9, '-').c_str(), std::string(6, '-').c_str(),
                std::string(8, '-').c_str());
    // A miss does not stop the loop, so the table is printed whole. A render ratio of 0 leaves the
    // verdict alone; a redraw ratio of 0 fails it.
    bool all = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A redraw row must have been counted; the other rows may be left out of a partial run.
        const bool ok = printRow(rows[i]);
        if (!ok && (i < redrawRows || rows[i].value > 0)) all = false;
    }
    return all;
}
