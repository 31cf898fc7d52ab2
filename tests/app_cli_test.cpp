// The program's own command line: --help and --version answer without a window or a display.
#include "core/ui/language.h"
#include "tests/command_line.h"
#include "tests/run_program.h"

#include <gtest/gtest.h>

namespace {

// Checks the command line on two levels. The first three tests start the built program through
// vireska(), which takes its display away, and compare the exit code, stdout and stderr gathered
// in Outcome. The last two parse the arguments in-process with commandLine() and look at the
// fields it returns. Each test loops over its cases, and those that start the program assert
// finished first, because the other values mean little for a run that did not end.
struct Outcome {
    bool finished;
    int code;
    QString out, err;
};

// The program with a display platform but no display: opening a window would abort it.
Outcome vireska(const QStringList& args, const QString& stdoutFile = {}) {
    ProgramStart start{QStringLiteral(VIRESKA_APP_PATH), args};
    // Naming the platform overrides an inherited value such as offscreen, under which a window
    // could open unnoticed and the test would still pass.
    start.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    start.env.remove(QStringLiteral("DISPLAY"));
    start.env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Only the /dev/full test names a file; the others leave this empty and read the answer from
    // out.
    start.stdoutFile = stdoutFile;
    start.timeoutMs = 30000;
    const ProgramRun r = runProgram(start);
    return {r.finished, r.exitCode, QString::fromUtf8(r.out), QString::fromUtf8(r.err)};
}

TEST(AppCommandLine, HelpAndVersionAnswerWithoutADisplay) {
    const struct {
        QStringList args;
        // Empty stands for the usage text, which is checked by its beginning and its options, not
        // word for word.
        QString out;
    } cases[] = {
        {{"--version"}, QStringLiteral("vireska " VIRESKA_VERSION "\n")},
        {{"--help"}, {}},
        {{"-h"}, {}},
        // The first of them counts, wherever it stands; other arguments are ignored.
        {{"-reverse", "--version", "--help"}, QStringLiteral("vireska " VIRESKA_VERSION "\n")},
        {{"whatever", "--help"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Outcome r = vireska(c.args);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.code, 0);
        // Even a warning on stderr fails the case.
        EXPECT_EQ(r.err, QString());
        if (!c.out.isEmpty()) {
            EXPECT_EQ(r.out, c.out);
        } else {
            // No case here gives --lang, so the usage is expected in Czech.
            EXPECT_TRUE(r.out.startsWith(QString::fromUtf8("Použití: vireska")))
                << r.out.toStdString();
            // Every option the program takes.
            for (const char* option :
                 {"--help", "--version", "--lang KÓD", "--lang=KÓD", "--challenge ČÍSLO",
                  "--challenge=ČÍSLO", "--predict", "(cs, sk, en, uk)"})
                EXPECT_TRUE(r.out.contains(QString::fromUtf8(option))) << option;
        }
    }
}

TEST(AppCommandLine, AnAnswerThatCannotBeWrittenFails) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        // Writes to /dev/full fail with ENOSPC on Linux. Buffered output may fail only when it is
        // flushed, so the program has to check the flush as well before it reports success.
        const Outcome r = vireska({QString::fromLatin1(option)}, QStringLiteral("/dev/full"));
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.code, 2);
        // One newline, together with the prefix checked below, pins a single-line message.
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("vireska: "))) << r.err.toStdString();
    }
}

// --lang: a bad or missing code is refused in one Czech line before any window; --help speaks
// the language given anywhere on the line. A bad --challenge seed is refused the same way.
TEST(AppCommandLine, LanguageOption) {
    // %1 takes the code with its Czech quotes, so --lang without a value shows an empty pair.
    const QString refused =
        QString::fromUtf8("vireska: neznámý jazyk %1 (povoleno: cs, sk, en, uk)\n");
    // Builds the expected usage from the program's own texts, so the cases test which language is
    // chosen, not the wording.
    const auto usage = [](const char* code) {
        return QString::fromStdString(
            core::substitute(core::textIn(code, "app.usage"), {core::languageList()}));
    };
    // A bad language beats --help even when --help comes first: --help --lang=de gives code 2 and
    // no usage. Refusals leave stdout empty, answers leave stderr empty.
    const struct {
        QStringList args;
        int code;
        QString out, err;
    } cases[] = {
        {{"--lang", "xx"}, 2, {}, refused.arg(QString::fromUtf8("„xx“"))},
        {{"--lang"}, 2, {}, refused.arg(QString::fromUtf8("„“"))},
        {{"--help", "--lang=de"}, 2, {}, refused.arg(QString::fromUtf8("„de“"))},
        {{"--help", "--lang", "en"}, 0, usage("en"), {}},
        {{"--lang=uk", "-h"}, 0, usage("uk"), {}},
        {{"--lang", "sk", "--help"}, 0, usage("sk"), {}},
        {{"--version", "--lang", "sk"}, 0, QStringLiteral("vireska " VIRESKA_VERSION "\n"), {}},
        {{"--challenge", "pět"},
         2,
         {},
         QString::fromUtf8("vireska: challenge „pět“ není číslo série (povoleno: 0–4294967295)\n")},
        {{"--predict"},
         2,
         {},
         QString::fromUtf8("vireska: volba --predict patří k souboru scény (vireska --predict "
                           "SCÉNA.vireska)\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Outcome r = vireska(c.args);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

// --lang and --challenge, in either form, are given once, as vireska-render and links take them.
TEST(AppCommandLine, AnOptionGivenTwiceIsRefused) {
    // These errors lack the "vireska: " prefix and the newline seen on the started program's
    // stderr. A repeat wins over a bad value: --lang=xx --lang=en reports the second --lang, not
    // the unknown xx.
    const struct {
        std::vector<const char*> args;
        std::string error;
    } cases[] = {
        {{"--lang", "en", "--lang", "en"}, "volba --lang je uvedena podruhé"},
        {{"--lang=xx", "--lang=en"}, "volba --lang je uvedena podruhé"},
        {{"--challenge", "7", "--challenge=7"}, "volba --challenge je uvedena podruhé"},
        {{"--challenge=x", "--challenge", "7"}, "volba --challenge je uvedena podruhé"},
        {{"--lang", "uk", "--challenge", "7"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(commandLine(c.args).error, c.error);
    }
}

// --predict opens the scene file as a prediction: given once, and only with a scene file.
TEST(AppCommandLine, PredictGoesWithASceneFile) {
    const std::string twice = "volba --predict je uvedena podruhé";
    const std::string noScene =
        "volba --predict patří k souboru scény (vireska --predict SCÉNA.vireska)";
    // The missing scene file is the weakest complaint: --predict --predict reports the repeat and
    // --predict --lang xx the language, though neither names a scene.
    const struct {
        std::vector<const char*> args;
        // Stays true beside an error, so it does not tell that the line was accepted.
        bool predict;
        std::string error;
        const char* scene;
    } cases[] = {
        {{"--predict", "lekce.vireska"}, true, "", "lekce.vireska"},
        {{"lekce.vireska", "--lang", "en", "--predict"}, true, "", "lekce.vireska"},
        {{"lekce.vireska"}, false, "", "lekce.vireska"},
        {{"--predict"}, true, noScene, nullptr},
        {{"--predict", "--challenge", "7"}, true, noScene, nullptr},
        {{"--predict", "lekce.vireska", "--predict"}, true, twice, "lekce.vireska"},
        {{"--predict", "--predict"}, true, twice, nullptr},
        {{"--predict", "--lang", "xx"},
         true,
         "neznámý jazyk „xx“ (povoleno: cs, sk, en, uk)",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine command = commandLine(c.args);
        EXPECT_EQ(command.predict, c.predict);
        EXPECT_EQ(command.error, c.error);
        // Compares the texts, not the pointers, and accepts null, which equals only another null:
        // nullptr in the table means no scene file.
        EXPECT_STREQ(command.sceneFile, c.scene);
    }
}

} // namespace
