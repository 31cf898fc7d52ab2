#include "app/icon.h"
#include "core/ui/texts.h"
#include "platform/application.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

#include <QByteArray>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Writes a text to standard output; a failed write is reported on one line and ends with 2.
int print(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        std::fprintf(stderr, "vireska: %s\n", core::text("app.cannotWriteOutput").data());
        return 2;
    }
    return 0;
}

bool isOption(const char* arg, const char* name) {
    return std::strcmp(arg, name) == 0;
}

// Qt's own options that take a value, with one dash or two: their value is no scene file.
bool takesValue(const char* arg) {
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
    const char* name = arg + (arg[1] == '-' ? 2 : 1);
    for (const char* n : names)
        if (std::strcmp(name, n) == 0) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts: no window, no display needed.
    for (int i = 1; i < argc; ++i) {
        if (isOption(argv[i], "--help") || isOption(argv[i], "-h"))
            return print(core::text("app.usage"));
        if (isOption(argv[i], "--version")) return print("vireska " VIRESKA_VERSION "\n");
    }
    // Qt sees only the program name, so its own options (-reverse, -style, -stylesheet,
    // -qwindowgeometry, ...) cannot change the windows. The one exception is -platform: it
    // chooses the window system the windows appear on, exactly as QT_QPA_PLATFORM does, and
    // nothing of what they show.
    // The first argument that is neither an option nor the value of one of Qt's names a scene
    // to open.
    std::vector<char*> qtArgs{argv[0]};
    const char* sceneFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (i + 1 < argc && (isOption(argv[i], "-platform") || isOption(argv[i], "--platform"))) {
            qtArgs = {argv[0], argv[i], argv[i + 1]};
            ++i;
        } else if (takesValue(argv[i])) {
            ++i;
        } else if (!sceneFile && argv[i][0] != '-') {
            sceneFile = argv[i];
        }
    }
    qtArgs.push_back(nullptr);
    int qtArgc = int(qtArgs.size()) - 1;

    platform::Application app(qtArgc, qtArgs.data());
    setProgramIcon();
    Form1 = new TForm1;
    Form2 = new TForm2;
    // The name's bytes as given: decoded, a name not in the locale's encoding would be lost.
    if (sceneFile) Form1->openSceneFileWhenActive(QByteArray(sceneFile));
    Form1->show();
    Form1->activateWindow();
    const int code = app.exec();
    delete Form2;
    delete Form1;
    return code;
}
