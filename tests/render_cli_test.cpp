// vireska-render's command line: every bad invocation is refused with one line on standard error
// that names the problem (and the allowed range, where there is one), exit code 2, nothing on
// standard output, and the file at the PNG path left exactly as it was.
#include "tests/render_fixture.h"

#include "core/optics/lens.h"
#include "core/picture/picture.h"

#include <QImage>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Builds the table that drives Refused: each row has a name for the test listing, the arguments,
// and the texts that must all occur in the error line, in whatever order. "{png}" and "{dir}" stay
// as they are here, because the rows are made before a test has its directory; render() fills them
// in. A row naming another file, such as "{dir}/fifo", relies on the test body having made it, so
// a new name needs its setup there too.
std::vector<Bad> badInvocations() {
    const QString conv = QStringLiteral("converging"), div = QStringLiteral("diverging");
    // Puts the row's options after a command line that is complete without them, so that the
    // addition is the only reason to refuse (in the lens rows, the lens is). As the line asks for
    // a PNG, a run wrongly accepted would overwrite picture.png and be noticed.
    auto with = [](const QString& lens, QStringList more) {
        return QStringList{"--lens", lens, "--png", "{png}"} + more;
    };
    // Range rows sit one step outside a limit. 461 for a converging lens is past 460 but inside
    // the diverging 40 to 580, and 451 is past 450 but inside 50 to 560, so a tool that mixed up
    // the lenses would accept them. Relative paths such as "./picture.png" work because run()
    // starts the tool in the test's directory.
    return {
        // Outside the window's scroll bar ranges, which differ between the lenses.
        {"ConvergingObjxAbove", with(conv, {"--objx", "461"}), {"--objx 461", "40 to 460"}},
        {"ConvergingObjxBelow", with(conv, {"--objx", "39"}), {"--objx 39", "40 to 460"}},
        {"ConvergingFxAbove", with(conv, {"--fx", "451"}), {"--fx 451", "50 to 450"}},
        {"ConvergingFxBelow", with(conv, {"--fx", "49"}), {"--fx 49", "50 to 450"}},
        {"ConvergingObjyAbove", with(conv, {"--objy", "271"}), {"--objy 271", "40 to 270"}},
        {"DivergingObjxAbove", with(div, {"--objx", "581"}), {"--objx 581", "40 to 580"}},
        {"DivergingFxAbove", with(div, {"--fx", "561"}), {"--fx 561", "50 to 560"}},
        {"DivergingObjyBelow", with(div, {"--objy", "39"}), {"--objy 39", "40 to 270"}},
        {"Negative", with(conv, {"--objx", "-300"}), {"--objx -300", "40 to 460"}},
        {"Overflowing", with(conv, {"--objx", "99999999999"}), {"99999999999", "40 to 460"}},
        {"OverflowingNegative", with(div, {"--fx", "-99999999999"}), {"--fx", "50 to 560"}},
        // Device pixels per picture pixel: 1 to 4.
        {"ScaleZero", with(conv, {"--scale", "0"}), {"--scale", "1 to 4", "'0'"}},
        {"ScaleAbove", with(div, {"--scale", "5"}), {"--scale", "1 to 4", "'5'"}},
        {"ScaleNotANumber", with(conv, {"--scale", "x"}), {"--scale", "1 to 4", "'x'"}},
        // Not a plain number: only an optional minus sign and digits are one.
        {"NonNumeric", with(conv, {"--objx", "abc"}), {"--objx", "whole number", "40 to 460"}},
        {"Empty", with(conv, {"--objy", ""}), {"--objy", "whole number", "''"}},
        {"PlusSign", with(conv, {"--objx", "+300"}), {"--objx", "whole number", "'+300'"}},
        {"LeadingBlank", with(conv, {"--objx", " 300"}), {"--objx", "whole number", "' 300'"}},
        {"TrailingBlank", with(conv, {"--fx", "300 "}), {"--fx", "whole number"}},
        {"Suffix", with(conv, {"--objx", "5x"}), {"--objx", "whole number", "'5x'"}},
        {"Hexadecimal", with(conv, {"--objx", "0x10"}), {"--objx", "whole number"}},
        {"Decimal", with(conv, {"--objx", "300.0"}), {"--objx", "whole number"}},
        {"Exponent", with(conv, {"--objx", "3e2"}), {"--objx", "whole number"}},
        {"MinusAlone", with(conv, {"--objx", "-"}), {"--objx", "whole number"}},
        {"OtherDigits", with(conv, {"--objx", QStringLiteral("٣٠٠")}), {"whole number"}},
        // Whatever was typed, the error stays one line, reads in its own direction and is cut
        // as every message cuts a value; a file's name is shown whole.
        {"NewlineInValue", with(conv, {"--objx", "3\n00"}), {"'3\\n00'"}},
        {"ReturnAndEscape", with(conv, {"--fx", "\r\x1b[2K"}), {"'\\r\\x1B[2K'"}},
        {"RightToLeftOverride",
         with(QStringLiteral("con\u202Eevig"), {}),
         {"unknown lens 'con\\u202Eevig'"}},
        {"IsolateInOption", with(conv, {QStringLiteral("--\u2067png")}), {"'--\\u2067png'"}},
        {"LongValue",
         with(conv, {"--objx", QString(300, u'7')}),
         {"--objx " + QString(40, u'7') + "… is out of range"}},
        {"LongWord",
         with(conv, {"--objx", QString(300, u'x')}),
         {"--objx must be a whole number from 40 to 460, not '" + QString(40, u'x') + "…'"}},
        {"RightToLeftOverrideInPath",
         {"--lens", conv, "--png", QStringLiteral("{dir}/gone/\u202Egnp.exe")},
         {"/gone/\\u202Egnp.exe'"}},
        {"LineSeparator", with(conv, {"--objx", QStringLiteral("3\u202800")}), {"'3\\u202800'"}},
        {"ParagraphSeparator", with(QStringLiteral("x\u2029"), {}), {"'x\\u2029'"}},
        {"NextLine", with(conv, {"--show", QStringLiteral("p1\u0085")}), {"'p1\\u0085'"}},
        {"Backslash", with(conv, {"--objx", "\\x0a"}), {"'\\\\x0a'"}},
        // The shape of the command line.
        {"Duplicate", with(conv, {"--objx", "300", "--objx", "301"}), {"--objx", "more than once"}},
        {"DuplicateFlag", with(conv, {"--ops", "--ops"}), {"--ops", "more than once"}},
        {"UnknownOption", with(conv, {"--bogus"}), {"unknown option", "'--bogus'"}},
        {"UnknownOptionWithEquals", with(conv, {"--objz=300"}), {"unknown option", "'--objz=300'"}},
        {"FlagWithEquals", with(conv, {"--ops=1"}), {"option --ops takes no value"}},
        {"EmptyValueWithEquals", {"--lens", conv, "--ops", "--png="}, {"--png", "file name"}},
        {"TwiceInBothForms",
         with(conv, {"--lang=en", "--lang", "sk"}),
         {"--lang", "more than once"}},
        {"QtsOwnOption", with(conv, {"-platform", "xcb"}), {"unknown option", "'-platform'"}},
        {"QtsReverse", with(conv, {"-reverse"}), {"unknown option", "'-reverse'"}},
        {"Positional", with(conv, {"picture"}), {"unknown option", "'picture'"}},
        {"MissingValueAtEnd", with(conv, {"--fx"}), {"--fx", "needs a value"}},
        {"OptionTakenForValue", {"--lens", conv, "--png", "--ops"}, {"--png", "needs a value"}},
        {"EmptyPngPath", {"--lens", conv, "--ops", "--png", ""}, {"--png", "file name"}},
        {"UnknownLens",
         with("concave", {}),
         {"unknown lens", "'concave'", "converging, diverging"}},
        {"EmptyLens", with("", {}), {"unknown lens", "''"}},
        {"NoLens", {"--png", "{png}"}, {"--lens", "required"}},
        {"UnknownShowItem", with(conv, {"--show", "p1,p4"}), {"'p4'", "p1,p2,p3,obraz,info"}},
        {"EmptyShowItem", with(conv, {"--show", "p1,,p2"}), {"''", "p1,p2,p3,obraz,info"}},
        {"ShowItemCase", with(conv, {"--show", "P1"}), {"'P1'", "p1,p2,p3,obraz,info"}},
        {"ShowItemTwice",
         with(conv, {"--show", "p1,p2,p1"}),
         {"--show item 'p1' given more than once"}},
        {"NothingToDo", {"--lens", conv}, {"nothing to do", "--ops", "--png"}},
        // The picture cannot be written where asked.
        {"PngInProc", {"--lens", conv, "--png", "/proc/vireska.png"}, {"cannot write"}},
        {"PngInMissingDirectory", {"--lens", div, "--png", "{dir}/gone/x.png"}, {"cannot write"}},
        {"PngUnderAFile", {"--lens", conv, "--png", "{png}/x.png"}, {"cannot write"}},
        {"PngIsADirectory", {"--lens", conv, "--ops", "--png", "{dir}/sub"}, {"cannot write"}},
        // Only a regular file is replaced; a FIFO is not even opened (that would wait).
        {"PngIsAFifo", {"--lens", conv, "--ops", "--png", "{dir}/fifo"}, {"'", "FIFO"}},
        {"PngIsASocket", {"--lens", div, "--png", "{dir}/socket"}, {"/socket'", "socket"}},
        // A scene file instead of the scene options: never both, and a bad one named.
        {"SceneWithLens",
         {"--scene", "{dir}/good.vireska", "--lens", conv, "--png", "{png}"},
         {"--lens", "--scene"}},
        {"SceneWithShow", {"--show", "", "--scene", "{dir}/good.vireska", "--ops"}, {"--show"}},
        {"SceneOutOfRange",
         {"--scene", "{dir}/bad.vireska", "--png", "{png}"},
         {"'", "bad.vireska'", "řádek 3: objx 999 je mimo rozsah 40–460"}},
        {"SceneMissing",
         {"--scene", "{dir}/none.vireska", "--png", "{png}"},
         {"cannot read scene"}},
        {"SceneIsAFifo",
         {"--scene", "{dir}/fifo", "--png", "{png}"},
         {"cannot read scene", "not a regular file"}},
        {"SceneIsADirectory",
         {"--scene", "{dir}/sub", "--ops"},
         {"cannot read scene", "directory"}},
        {"EmptySceneFile", {"--scene", "", "--ops"}, {"--scene", "file name"}},
        // A symbolic link to nothing is not written through, nor replaced: in a shared directory
        // its owner chooses where the file would appear.
        {"PngIsADanglingLink",
         {"--lens", conv, "--png", "{dir}/dangling.png"},
         {"dangling.png'", "symbolic link to a file that does not exist"}},
        {"PdfIsADanglingLink",
         {"--lens", div, "--png", "{png}", "--pdf", "{dir}/dangling.png"},
         {"dangling.png'", "symbolic link"}},
        // Vector pictures: the same rules as the PNG, and all written or none.
        {"EmptySvgPath", {"--lens", conv, "--svg", ""}, {"--svg", "file name"}},
        {"SvgOverThePng", {"--lens", conv, "--png", "{png}", "--svg", "{png}"}, {"two pictures"}},
        // One file by other names: the files are compared, not the names.
        {"SvgOverThePngFromHere",
         {"--lens", conv, "--png", "picture.png", "--svg", "./picture.png"},
         {"--png 'picture.png' and --svg './picture.png' are the same file"}},
        {"PdfOverAHardLink",
         {"--lens", conv, "--png", "{png}", "--pdf", "{dir}/hard.png"},
         {"--png", "--pdf", "hard.png'", "same file"}},
        {"SvgOverASymbolicLink",
         {"--lens", conv, "--svg", "{dir}/alias.png", "--png", "{png}"},
         {"--png", "--svg", "alias.png'", "same file"}},
        // Aids by name, lower case, as --show takes its steps.
        {"UnknownAid", with(conv, {"--aids", "2f,ruler"}), {"'ruler'", "2f,scale,sight,lines"}},
        {"EmptyAidItem", with(div, {"--aids", "scale,,lines"}), {"''", "2f,scale,sight,lines"}},
        {"AidCase", with(conv, {"--aids", "2F"}), {"'2F'", "2f,scale,sight,lines"}},
        {"AidsTwice", with(conv, {"--aids", "2f", "--aids", "scale"}), {"--aids", "once"}},
        {"AidItemTwice",
         with(conv, {"--aids", "2f,2f"}),
         {"--aids item '2f' given more than once"}},
        {"PredictTwice", with(div, {"--predict", "--predict"}), {"--predict", "more than once"}},
        {"UnknownLanguage", with(conv, {"--lang", "cz"}), {"unknown language 'cz'", "cs"}},
        {"EmptyLanguage", with(conv, {"--lang", ""}), {"unknown language ''"}},
        {"NewFileByTwoPaths",
         {"--lens", div, "--svg", "{dir}/new.svg", "--pdf", "{dir}/sub/../new.svg"},
         {"new.svg'", "same file"}},
        {"PdfInMissingDirectory",
         {"--lens", div, "--png", "{png}", "--pdf", "{dir}/gone/x.pdf"},
         {"cannot write", "x.pdf"}},
        // The scene file read is never written over, by whatever name.
        {"PngOverTheScene",
         {"--scene", "{dir}/good.vireska", "--png", "{dir}/good.vireska"},
         {"--png '", "good.vireska' is the scene file --scene '", "lose the scene"}},
        {"SvgOverTheSceneFromHere",
         {"--scene", "{dir}/good.vireska", "--png", "{png}", "--svg", "./good.vireska"},
         {"--svg './good.vireska' is the scene file"}},
        {"PdfOverTheSceneThroughALink",
         {"--scene", "{dir}/good.vireska", "--pdf", "{dir}/scene-alias.vireska"},
         {"--pdf", "scene-alias.vireska' is the scene file"}},
        {"SceneThroughALinkUnderThePng",
         {"--scene", "{dir}/scene-alias.vireska", "--ops", "--png", "{dir}/good.vireska"},
         {"--png", "good.vireska' is the scene file", "scene-alias.vireska'"}},
        {"SvgIsADirectory",
         {"--lens", conv, "--png", "{png}", "--svg", "{dir}/sub"},
         {"directory"}},
    };
}

// Joins the directory fixture to a table row, so each row runs in a fresh directory with its own
// old picture. It is a class apart from RenderCli so that the TEST_F tests below need no
// parameter.
class Refused : public RenderCli, public ::testing::WithParamInterface<Bad> {};

// Makes every kind of entry the rows may point at, records the directory, runs the tool once and
// checks that nothing changed. All rows get the same entries, so harm to a file the row never
// named is seen too.
TEST_P(Refused, WithOneLineExitCode2AndNoHarm) {
    const Bad& bad = GetParam();
    // Has three uses: an output path that is a directory, the step in "{dir}/sub/../new.svg",
    // which resolves only if it exists, and the place where the dangling link's target would
    // appear.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // No process opens the other end, so a tool that opened this FIFO in the ordinary blocking way
    // would never get past the open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0644),
              0);
    // (Not a system device such as /dev/null: a faulty build run as root would replace it.)
    sockaddr_un address{};
    // The address was zeroed above, and that supplies the end of the path: the copy below brings
    // no terminating zero.
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(dir.filePath(QStringLiteral("socket")));
    // Strictly less, so that at least one zero byte follows the path. On Linux sun_path has 108
    // bytes, so 107 characters pass and 108 fail. A very long temporary directory stops the test
    // here instead of writing past the array.
    ASSERT_LT(socketPath.size(), qsizetype(sizeof address.sun_path));
    std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));
    // Should this return -1, bind() fails with it, so the assertion on the next line covers both
    // calls.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding is what creates the entry in the directory, and it stays after the descriptor is
    // closed. Nobody has to listen, since the tool needs only to see what kind of file it is.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(listener);
    // The two scenes differ in objx alone, so the bad one has a single fault to report.
    for (const char* name : {"good.vireska", "bad.vireska"}) {
        // Declared inside the loop so that its destructor flushes and closes the file at the end
        // of each pass, well before the tool reads it.
        QFile scene(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(scene.open(QIODevice::WriteOnly));
        scene.write(QByteArray("vireska-scene 1\nlens = converging\nobjx = ") +
                    (qstrcmp(name, "bad.vireska") ? "300" : "999") +
                    "\nobjy = 155\nfx = 400\nshow = p1\n");
    }
    // A second name for the same file, so comparing paths cannot reveal it. The system call is
    // used because QFile::link makes symbolic links on Unix.
    ASSERT_EQ(::link(QFile::encodeName(png()), QFile::encodeName(dir.filePath("hard.png"))), 0);
    ASSERT_TRUE(QFile::link(png(), dir.filePath(QStringLiteral("alias.png"))));
    // The target is relative to the link's own directory, so it means sub/new.png there, which
    // does not exist. Its parent does, so a tool that wrote through the link would succeed and
    // leave a file in sub.
    ASSERT_TRUE(QFile::link(QStringLiteral("sub/new.png"), dir.filePath("dangling.png")));
    ASSERT_TRUE(QFile::link(dir.filePath("good.vireska"), dir.filePath("scene-alias.vireska")));
    // Taken after all the setup and before the run; an entry made later would count as harm done
    // by the tool. entries() includes system entries and so sees the FIFO, the socket and the
    // dangling link.
    const QStringList before = entries();
    // Unlike entries(), files() does not ask for system entries. That keeps it from opening the
    // FIFO, where the test itself would hang.
    const auto contents = files();

    const Outcome r = render(bad.args);

    // Checked first and fatally, because the exit code and the output mean little for a run that
    // did not end.
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 2);
    // Only the first 200 bytes are quoted on failure, since a listing of canvas calls sent here by
    // mistake could be long.
    EXPECT_TRUE(r.out.isEmpty()) << r.out.left(200).toStdString();
    // errorLine() itself checks that there is exactly one newline, at the end, that the tool's
    // name comes first and that no control or separator character is left.
    const QString line = errorLine(r);
    expectSays(line, bad.says);
    // pngBytes() is empty when the file cannot be opened, so a deleted picture fails here as well
    // as a changed one.
    EXPECT_EQ(pngBytes(), oldBytes);
    EXPECT_EQ(entries(), before); // no temporary file left beside it
    // Names alone would not show a scene file emptied or a picture changed through its hard link;
    // the bytes do.
    EXPECT_EQ(files(), contents);
    // Neither snapshot looks inside subdirectories, so sub needs its own check.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("sub"))).isEmpty());
    // Qt returns the target as an absolute path although the link holds a relative one. Had the
    // link been replaced by a regular file, the result would be an empty string.
    EXPECT_EQ(QFile::symLinkTarget(dir.filePath(QStringLiteral("dangling.png"))),
              dir.filePath(QStringLiteral("sub/new.png")));
}

// Each row becomes a test of its own, for example
// RenderCli/Refused.WithOneLineExitCode2AndNoHarm/ScaleZero, which can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(RenderCli, Refused, ::testing::ValuesIn(badInvocations()),
                         [](const ::testing::TestParamInfo<Bad>& p) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores, so keep to that in new rows.
                             return std::string(p.param.name);
                         });

// Help works without --lens, which is otherwise required, and goes to standard output, where the
// refusals must leave nothing.
TEST_F(RenderCli, HelpPrintsTheUsageAndSucceeds) {
    const Outcome r = render({"--help"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith("usage: vireska-render --lens converging|diverging"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("--png")) << r.out.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

// A good run replaces the file whole, through a temporary that does not stay behind.
TEST_F(RenderCli, WritesThePictureInPlaceOfTheOldFile) {
    for (const char* lens : {"converging", "diverging"}) {
        SCOPED_TRACE(lens);
        // All three numbers are limits that both lenses share: 40 is the lowest objx, 270 the
        // highest objy and 50 the lowest fx. This is the accepted side of the rows that refuse 39,
        // 271 and 49.
        const Outcome r = render({"--lens", lens, "--objx", "40", "--objy", "270", "--fx", "50",
                                  "--show", "p1,p2,p3,obraz,info", "--png", "{png}"});
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        // The old content is plain text, which does not decode as a PNG and would give a null
        // image, so the size below proves the file was replaced.
        const QImage written(png(), "PNG");
        EXPECT_EQ(written.size(), QSize(977, 585));
        EXPECT_EQ(entries(), QStringList{"picture.png"});
    }
}

// The same name in another directory is another file.
TEST_F(RenderCli, SameNameElsewhereIsAnotherFile) {
    // Made beforehand because the tool refuses an output path in a missing directory.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const Outcome r =
        render({"--lens", "converging", "--png", "{png}", "--svg", "sub/picture.png"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QImage(png(), "PNG").size(), QSize(977, 585));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("sub/picture.png"))));
}

// --name=VALUE is --name VALUE, as the desktop program takes it.
TEST_F(RenderCli, AValueAfterAnEqualsSign) {
    const Outcome apart = render(
        {"--lens", "diverging", "--objx", "200", "--show", "p1,info", "--lang", "en", "--ops"});
    const Outcome joined =
        render({"--lens=diverging", "--objx=200", "--show=p1,info", "--lang=en", "--ops"});
    ASSERT_TRUE(apart.finished && joined.finished);
    EXPECT_EQ(joined.exitCode, 0) << joined.err.toStdString();
    // Without this, two runs that both printed nothing would count as equal.
    EXPECT_FALSE(joined.out.isEmpty());
    EXPECT_EQ(joined.out, apart.out);
}

// An empty list of steps is the bench alone, as without --show.
TEST_F(RenderCli, EmptyShowDrawsNoStep) {
    const Outcome none = render({"--lens", "converging", "--ops"});
    const Outcome empty = render({"--lens", "converging", "--show", "", "--ops"});
    // The control run: it shows that a step does change the listing, so the equality of the other
    // two means something.
    const Outcome some = render({"--lens", "converging", "--show", "p1", "--ops"});
    ASSERT_TRUE(none.finished && empty.finished && some.finished);
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_TRUE(empty.err.isEmpty()) << empty.err.toStdString();
    EXPECT_FALSE(empty.out.isEmpty());
    EXPECT_EQ(empty.out, none.out);
    EXPECT_NE(some.out, none.out);
}

// Aids draw over the scene's picture, the one the core draws with them; an empty list is none.
// A scene file's own aids are drawn, and --aids adds to them.
TEST_F(RenderCli, AidsDrawOverThePicture) {
    const QStringList scene = {"--lens", "converging", "--objx", "330",    "--objy",
                               "200",    "--fx",       "280",    "--show", "p1,p2,p3,obraz",
                               "--ops"};
    // Fixes the decimal separator to a point, whatever the tester's locale, as the text "21.3 cm"
    // below requires.
    const QStringList c = {"LC_ALL=C.UTF-8"};
    const Outcome plain = render(scene, c);
    const Outcome empty = render(scene + QStringList{"--aids", ""}, c);
    // The aids are deliberately not in the order the error messages list them
    // (2f,scale,sight,lines), so the match with the core's listing also shows that their order
    // does not matter.
    const Outcome all = render(scene + QStringList{"--aids", "lines,sight,2f,scale"}, c);
    ASSERT_TRUE(plain.finished && empty.finished && all.finished);
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_TRUE(all.err.isEmpty()) << all.err.toStdString();
    EXPECT_EQ(empty.out, plain.out);
    // The same scene as on the command line, set by hand; a number changed in one place must be
    // changed in the other.
    core::Scene s;
    s.objx = 330, s.objy = 200, s.fx = 280, s.p1on = s.p2on = s.p3on = s.obrazon = 1;
    QByteArray expected;
    for (const std::string& line :
         core::listing(core::pictureOf(core::LensKind::Converging, s, {true, true, true, true})))
        expected += QByteArray::fromStdString(line) + '\n';
    EXPECT_EQ(all.out, expected);
    // A literal line as well, because the comparison above takes its expectation from the core and
    // would not notice if the core's own drawing changed.
    EXPECT_TRUE(all.out.contains("text 33 33 #0000ff 20 21.3 cm")) << all.out.toStdString();

    QFile file(dir.filePath(QStringLiteral("a.vireska")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("vireska-scene 2\nlens = converging\nobjx = 330\nobjy = 200\nfx = 280\n"
               "show = p1,p2,p3,obraz\naids = scale,lines\n");
    // Closed explicitly because the object lives on while the tool runs, and buffered text might
    // not yet be on disk.
    file.close();
    // The file brings scale and lines, the option 2f and sight. Together they are the four aids of
    // the earlier run, so the output must be the same; if the option replaced the file's list, two
    // would be missing.
    const Outcome fromFile =
        render({"--scene", "{dir}/a.vireska", "--aids", "2f,sight", "--ops"}, c);
    ASSERT_TRUE(fromFile.finished);
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
    EXPECT_EQ(fromFile.out, all.out);
}

// A prediction before "Ukázat": the bench and the grey arrow standing at the lens, whatever the
// boxes say, in every format. A scene file saved as a prediction draws the same.
TEST_F(RenderCli, PredictionHidesWhatTheBoxesWouldShow) {
    // Draws one scene in all three formats and returns the bytes in a fixed order: 0 the canvas
    // calls, 1 the PNG, 2 the SVG. Each call overwrites the same two files, so they are read back
    // before it returns. The checks are EXPECT because a fatal ASSERT cannot be used in a lambda
    // that returns a value.
    const auto drawn = [&](QStringList args) {
        const Outcome r =
            render(args + QStringList{"--ops", "--png", "{png}", "--svg", "{dir}/picture.svg"});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QFile svg(dir.filePath(QStringLiteral("picture.svg")));
        EXPECT_TRUE(svg.open(QIODevice::ReadOnly));
        return QList<QByteArray>{r.out, pngBytes(), svg.readAll()};
    };
    for (const core::LensKind kind : {core::LensKind::Converging, core::LensKind::Diverging}) {
        const QString lens = kind == core::LensKind::Converging ? "converging" : "diverging";
        SCOPED_TRACE(lens.toStdString());
        const QStringList scene = {"--lens", lens, "--objx", "200", "--aids", "scale"};
        const QList<QByteArray> predicted = drawn(scene + QStringList{"--predict"});
        EXPECT_EQ(drawn(scene + QStringList{"--predict", "--show", "p1,p2,p3,obraz,info"}),
                  predicted);
        // Only objx is set, as on the command line. The comparison therefore also needs the core's
        // default objy and fx to be those the tool uses when the options are left out.
        core::Scene s;
        s.objx = 200;
        core::Prediction p;
        p.on = true;
        // Done inside the loop because the prediction's start depends on the kind of lens.
        p.restart(kind);
        QByteArray expected;
        // The flags follow the order 2f, scale, sight, lines, so the second alone stands for
        // "--aids scale".
        for (const std::string& line :
             core::listing(core::pictureOf(kind, s, {false, true, false, false}, p)))
            expected += QByteArray::fromStdString(line) + '\n';
        EXPECT_EQ(predicted[0], expected);
        // The PNG and the SVG have the arrow too.
        const QList<QByteArray> plain = drawn(scene);
        // The PNG and SVG are only shown to differ from the same scene without --predict; the
        // exact content is checked through the canvas calls above.
        EXPECT_NE(predicted[1], plain[1]);
        EXPECT_NE(predicted[2], plain[2]);
    }
    QFile file(dir.filePath(QStringLiteral("p.vireska")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Spells out objy 155 and fx 400, which the command line below leaves to the defaults, so the
    // two match only while the defaults draw the same. The full show list must have no effect, as
    // predict is on.
    file.write("vireska-scene 3\nlens = diverging\nobjx = 200\nobjy = 155\nfx = 400\n"
               "show = p1,p2,p3,obraz,info\naids = scale\npredict = 1\n");
    file.close();
    EXPECT_EQ(drawn({"--scene", "{dir}/p.vireska"}),
              drawn({"--lens", "diverging", "--objx", "200", "--aids", "scale", "--predict"}));
}

// A chosen language brings its separator whatever the locale says; without one, the locale's.
TEST_F(RenderCli, ChosenLanguageSetsTheSeparator) {
    const QStringList scene = {"--lens", "converging", "--show", "info", "--ops"};
    const Outcome locale = render(scene, {"LC_ALL=C.UTF-8"});
    const Outcome czech = render(scene + QStringList{"--lang", "cs"}, {"LC_ALL=C.UTF-8"});
    ASSERT_TRUE(locale.finished && czech.finished);
    EXPECT_EQ(czech.exitCode, 0) << czech.err.toStdString();
    // The newline belongs to the check: the text must end after one decimal, so "-0.95" would not
    // match. The Czech line differs in the separator alone.
    EXPECT_TRUE(locale.out.contains("text 800 190 #ff0000 20 -0.9\n")) << locale.out.toStdString();
    EXPECT_TRUE(czech.out.contains("text 800 190 #ff0000 20 -0,9\n")) << czech.out.toStdString();
}

// The same drawing at a screen's pixel ratio: a larger PNG, the same canvas calls.
TEST_F(RenderCli, ScaleEnlargesThePictureButNotTheCalls) {
    const QStringList scene = {"--lens", "diverging", "--show", "p1,p2,p3,obraz,info",
                               "--ops",  "--png",     "{png}"};
    const Outcome one = render(scene);
    // Writes over the first run's PNG, so the size read below is that of the scaled picture: twice
    // 977 by 585 is 1954 by 1170. Keep this run last.
    const Outcome two = render(scene + QStringList{"--scale", "2"});
    ASSERT_TRUE(one.finished && two.finished);
    EXPECT_EQ(two.exitCode, 0);
    EXPECT_TRUE(two.err.isEmpty()) << two.err.toStdString();
    EXPECT_EQ(QImage(png(), "PNG").size(), QSize(1954, 1170));
    EXPECT_FALSE(one.out.isEmpty());
    EXPECT_EQ(two.out, one.out);
}

} // namespace
