// The program's command line read from a test's arguments, after the program's name.
#pragma once

#include "windows/commandline.h"

#include <vector>

inline CommandLine commandLine(const std::vector<const char*>& args) {
    std::vector<char*> argv{const_cast<char*>("vireska")};
    for (const char* a : args)
        argv.push_back(const_cast<char*>(a));
    return readCommandLine(int(argv.size()), argv.data());
}
