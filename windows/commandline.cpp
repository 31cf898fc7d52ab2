/*
 * Turns the program's arguments into a CommandLine in two passes. The first looks for a request
 * for help or the version; the second reads the language, the challenge seed, the prediction
 * switch and the scene file, and picks out what Qt is to get. A mistake does not stop the reading:
 * its message goes into the error field, where a later one from the options replaces it.
 */
#include "windows/commandline.h"

#include "core/formats/scenefile.h"
#include "core/optics/challenge.h"
#include "core/ui/language.h"
#include "core/ui/texts.h"

#include <cstring>
#include <string_view>

namespace {

bool isOption(const char* arg, const char* name) {
    return std::strcmp(arg, name) == 0;
}

// Qt's own options that take a value, with one dash or two: their value is no scene file.
bool takesValue(const char* arg) {
    // Kept without dashes, since those are stripped before the comparison.
    static const char* const names[] = {"platform",
                                        "platformpluginpath",
                                        "platformtheme",
                                        "plugin",
                                        "qmljsdebugger",
                                        "qwindowgeometry",
                                        "qwindowicon",
                                        "qwindowtitle",
                                        "session",
                                        "style",
                                        "stylesheet",
                                        "display",
                                        "geometry",
                                        "title",
                                        "font",
                                        "bgcolor",
                                        "fgcolor",
                                        "btncolor",
                                        "name",
                                        "visual",
                                        "ncols",
                                        "cmap",
                                        "im",
                                        "dialogs",
                                        "fontengine",
                                        "inputstyle"};
    if (arg[0] != '-') return false;
    // Both -style and --style come down to "style". The whole name must match, so "-style=x" is
    // not found here and the argument after it is not skipped.
    const char* name = arg + (arg[1] == '-' ? 2 : 1);
    for (const char* n : names)
        if (std::strcmp(name, n) == 0) return true;
    return false;
}

} // namespace

CommandLine readCommandLine(int argc, char** argv) {
    CommandLine c;
    // Wherever they stand, whatever stands before them.
    for (int i = 1; i < argc && c.answer == CommandLine::Answer::None; ++i) {
        if (isOption(argv[i], "--help") || isOption(argv[i], "-h"))
            c.answer = CommandLine::Answer::Help;
        else if (isOption(argv[i], "--version"))
            c.answer = CommandLine::Answer::Version;
    }
    // Qt gets the program's name and, at most, one platform option with its value.
    c.qtArgs = {argv[0]};
    bool badChallenge = false; // a --challenge given, with no seed the program takes
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--lang" || arg.starts_with("--lang=")) {
            // A missing code is an empty one, which no language has.
            std::string code;
            // In the joined form the code starts after the 7 characters of "--lang="; otherwise
            // the next argument is taken, whatever it looks like.
            if (arg != "--lang")
                code = arg.substr(7);
            else if (i + 1 < argc)
                code = argv[++i];
            if (c.language)
                c.error = core::formatText("app.repeatedOption", "--lang");
            else if (!core::hasLanguage(code))
                c.error = core::unknownLanguage(code);
            // Stored even when refused, so that another --lang is still reported as repeated.
            c.language = code;
        } else if (arg == "--challenge" || arg.starts_with("--challenge=")) {
            std::string seed;
            if (arg != "--challenge")
                seed = arg.substr(12);
            else if (i + 1 < argc)
                seed = argv[++i];
            // Worked out before the new seed overwrites the old. A refused seed leaves challenge
            // empty, so badChallenge is what remembers that the option was already there.
            const bool repeated = c.challenge.has_value() || badChallenge;
            c.challenge = core::parseSeed(seed);
            badChallenge = !c.challenge;
            if (repeated)
                c.error = core::formatText("app.repeatedOption", "--challenge");
            else if (badChallenge)
                c.error = core::formatText("link.badChallenge",
                                           core::quotedValue(seed, core::shownValueBytes));
        } else if (arg == "--predict") {
            if (c.predict) c.error = core::formatText("app.repeatedOption", arg);
            c.predict = true;
        } else if (i + 1 < argc &&
                   (isOption(argv[i], "-platform") || isOption(argv[i], "--platform"))) {
            // Replaces the whole list, so the last platform option given wins.
            c.qtArgs = {argv[0], argv[i], argv[i + 1]};
            ++i;
        } else if (takesValue(argv[i])) {
            // Skips the value, so that in "-style fusion" the word fusion is not opened as a
            // scene.
            ++i;
        } else if (!c.sceneFile && argv[i][0] != '-') {
            // The first argument without a dash that no option has claimed; further ones are
            // ignored, and so are unknown options.
            c.sceneFile = argv[i];
        }
    }
    // Checked after the loop because the scene may follow --predict, and only when no other error
    // is waiting to be shown.
    if (c.predict && !c.sceneFile && c.error.empty()) c.error = core::text("app.predictNeedsScene");
    // Ends the list with a null pointer, as argv itself ends; it must not be counted as an
    // argument.
    c.qtArgs.push_back(nullptr);
    return c;
}
