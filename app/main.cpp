#include "app/icon.h"
#include "core/ui/language.h"
#include "platform/application.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/commandline.h"

#include <QByteArray>

#include <cstdio>
#include <string_view>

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

} // namespace

int main(int argc, char** argv) {
    CommandLine command = readCommandLine(argc, argv);
    // Answered before Qt starts: no window, no display needed.
    if (!command.error.empty()) {
        std::fprintf(stderr, "vireska: %s\n", command.error.c_str());
        return 2;
    }
    // Before the application reads the locale's separator and loads Qt's texts: the language's
    // own are taken instead.
    if (command.language) core::chooseLanguage(*command.language);
    if (command.answer == CommandLine::Answer::Help)
        return print(core::formatText("app.usage", core::languageList()));
    if (command.answer == CommandLine::Answer::Version)
        return print("vireska " VIRESKA_VERSION "\n");

    int qtArgc = int(command.qtArgs.size()) - 1;
    platform::Application app(qtArgc, command.qtArgs.data());
    setProgramIcon();
    Form1 = new TForm1;
    Form2 = new TForm2;
    // The name's bytes as given: decoded, a name not in the locale's encoding would be lost.
    if (command.sceneFile)
        Form1->openSceneFileWhenActive(QByteArray(command.sceneFile), command.predict);
    if (command.challenge) Form1->startChallengeWhenActive(*command.challenge);
    Form1->show();
    Form1->activateWindow();
    const int code = app.exec();
    delete Form2;
    delete Form1;
    return code;
}
