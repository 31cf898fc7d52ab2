/*
 * Counts instructions by letting the benchmark program run itself a second time under valgrind.
 * The parent side, countInstructions, starts that child with the iteration count in its option and
 * waits for it; the child side, runCounted, dumps the counters under each case's name. The dumps
 * land in one file in a temporary directory, which the parent parses by those names and then
 * removes.
 */
#include "instructions.h"

#include <valgrind/callgrind.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

extern char** environ;

void runCounted(const std::vector<CountedCase>& cases, int iterations) {
    for (const CountedCase& c : cases) {
        c.setUp();
        for (int i = 0; i < 4; ++i)
            c.redraw();
        // Collection is off at the start (--collect-atstart=no), so this toggle turns it on and
        // the next one off; an unpaired toggle would invert what later cases count.
        CALLGRIND_TOGGLE_COLLECT;
        for (int i = 0; i < iterations; ++i)
            c.redraw();
        CALLGRIND_TOGGLE_COLLECT;
        // Dumping also resets the counters, so a case's total holds only its own redraws.
        CALLGRIND_DUMP_STATS_AT(c.name.c_str());
        if (c.tearDown) c.tearDown();
    }
}

namespace {

// The parts of a combined callgrind dump: "desc: Trigger: Client Request: NAME" ... "totals: N".
std::map<std::string, double> readDumps(const std::string& file, int iterations) {
    const std::string trigger = "desc: Trigger: ", request = "Client Request: ",
                      totals = "totals: ";
    std::map<std::string, double> counts;
    std::ifstream in(file);
    std::string line, name;
    // A dump's trigger line precedes its totals, so name carries over between lines. With 100
    // iterations, a total of 5000000 is stored as 50000 per redraw.
    while (std::getline(in, line)) {
        if (line.rfind(trigger, 0) == 0) // ours, or another dump (the one at the end) to skip
            name = line.compare(trigger.size(), request.size(), request) == 0
                       ? line.substr(trigger.size() + request.size())
                       : "";
        else if (line.rfind(totals, 0) == 0 && !name.empty())
            counts[name] = std::stod(line.substr(totals.size())) / iterations;
    }
    return counts;
}

} // namespace

std::map<std::string, double> countInstructions(int iterations) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The link is resolved in this process: passed on as it stands, /proc/self would mean the
    // valgrind process.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        std::cerr << "instruction counts: cannot find this program: " << error.message() << "\n";
        return {};
    }
    char dirTemplate[] = "/tmp/vireska-callgrind-XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::perror("instruction counts: temporary directory");
        return {};
    }
    const fs::path dir = dirTemplate;
    const std::string out = (dir / "callgrind.out").string(), log = (dir / "valgrind.log").string();
    std::vector<std::string> args = {"valgrind",
                                     "--tool=callgrind",
                                     "--collect-atstart=no",
                                     "--combine-dumps=yes",
                                     "--callgrind-out-file=" + out,
                                     "--log-file=" + log,
                                     self.string(),
                                     countOption + std::to_string(iterations)};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::map<std::string, double> counts;
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, "valgrind", nullptr, nullptr, argv.data(), environ) != 0) {
        std::cerr << "instruction counts: valgrind is missing (scripts/install-deps.sh installs "
                     "it)\n";
    } else if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream in(log);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        std::cerr << "instruction counts: the run under callgrind failed; its log:\n" << text;
    } else {
        counts = readDumps(out, iterations);
    }
    // Reached after success and failure alike; passing error keeps a failed removal from throwing.
    fs::remove_all(dir, error);
    return counts;
}
