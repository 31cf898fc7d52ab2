#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the program's command line asks for:
//   vireska [--help | --version] [--lang CODE] [--challenge SEED] [[--predict] SCÉNA.vireska]
// Qt sees only the program name, so its own options (-reverse, -style, -stylesheet,
// -qwindowgeometry, ...) cannot change the windows. The one exception is -platform: it chooses
// the window system the windows appear on, exactly as QT_QPA_PLATFORM does, and nothing of what
// they show.
struct CommandLine {
    enum class Answer { None, Help, Version };
    Answer answer = Answer::None;           // the first of --help, -h and --version
    std::optional<std::string> language;    // --lang CODE or --lang=CODE
    std::optional<std::uint32_t> challenge; // --challenge SEED: a practice series to start
    bool predict = false;                   // --predict: the scene file opens as a prediction
    // A --lang without a code the program has, a --challenge without a seed, any of the three
    // given twice, a --predict without a scene file. The last problem found.
    std::string error;
    // The first argument that is neither an option nor the value of one of Qt's options.
    const char* sceneFile = nullptr;
    std::vector<char*> qtArgs; // for QApplication, ended by a null pointer
};

CommandLine readCommandLine(int argc, char** argv);
