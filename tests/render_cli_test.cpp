// vireska-render's command line: every bad invocation is refused with one line on standard error
// that names the problem (and the allowed range, where there is one), exit code 2, nothing on
// standard output, and the file at the PNG path left exactly as it was.
#include "tests/run_program.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// In a fresh directory holding one file, picture.png, that a run must not harm unless it
// succeeds. "{png}" in an argument stands for that file's path, "{dir}" for the directory's.
class RenderCli : public ::testing::Test {
protected:
    static inline const QByteArray oldBytes = "the picture that was here before\n";

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile old(png());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(oldBytes);
    }

    QString png() const { return dir.filePath(QStringLiteral("picture.png")); }

    QStringList entries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    QByteArray pngBytes() const {
        QFile f(png());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    ProgramRun render(QStringList args) const {
        for (QString& a : args)
            a.replace(QLatin1String("{png}"), png()).replace(QLatin1String("{dir}"), dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return runProgram(QStringLiteral(VIRESKA_RENDER_PATH), args, env, 120000);
    }

    QTemporaryDir dir;
};

struct Bad {
    const char* name;
    QStringList args;
    QStringList says; // what the one error line must contain
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Bad& bad, std::ostream* os) {
    *os << bad.name;
}

std::vector<Bad> badInvocations() {
    const QString conv = QStringLiteral("converging"), div = QStringLiteral("diverging");
    auto with = [](const QString& lens, QStringList more) {
        return QStringList{"--lens", lens, "--png", "{png}"} + more;
    };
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
        {"NewlineInValue", with(conv, {"--objx", "3\n00"}), {"'3\\x0a00'"}},
        // The shape of the command line.
        {"Duplicate", with(conv, {"--objx", "300", "--objx", "301"}), {"--objx", "more than once"}},
        {"DuplicateFlag", with(conv, {"--ops", "--ops"}), {"--ops", "more than once"}},
        {"UnknownOption", with(conv, {"--bogus"}), {"unknown option", "'--bogus'"}},
        {"OptionWithEquals", with(conv, {"--objx=300"}), {"unknown option", "'--objx=300'"}},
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
        {"EmptyShow", with(conv, {"--show", ""}), {"--show", "p1,p2,p3,obraz,info"}},
        {"ShowItemCase", with(conv, {"--show", "P1"}), {"'P1'", "p1,p2,p3,obraz,info"}},
        {"NothingToDo", {"--lens", conv}, {"nothing to do", "--ops", "--png"}},
        // The picture cannot be written where asked.
        {"PngInProc", {"--lens", conv, "--png", "/proc/vireska.png"}, {"cannot write"}},
        {"PngInMissingDirectory", {"--lens", div, "--png", "{dir}/gone/x.png"}, {"cannot write"}},
        {"PngUnderAFile", {"--lens", conv, "--png", "{png}/x.png"}, {"cannot write"}},
        {"PngIsADirectory", {"--lens", conv, "--ops", "--png", "{dir}/sub"}, {"cannot write"}},
    };
}

class Refused : public RenderCli, public ::testing::WithParamInterface<Bad> {};

TEST_P(Refused, WithOneLineExitCode2AndNoHarm) {
    const Bad& bad = GetParam();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QStringList before = entries();

    const ProgramRun r = render(bad.args);

    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.left(200).toStdString();
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith('\n')) << r.err.toStdString();
    const QString line = QString::fromLocal8Bit(r.err).trimmed();
    EXPECT_TRUE(line.startsWith(QLatin1String("vireska-render: "))) << line.toStdString();
    for (const QString& s : bad.says)
        EXPECT_TRUE(line.contains(s))
            << "'" << line.toStdString() << "' lacks '" << s.toStdString() << "'";
    EXPECT_EQ(pngBytes(), oldBytes);
    EXPECT_EQ(entries(), before); // no temporary file left beside it
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("sub"))).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(RenderCli, Refused, ::testing::ValuesIn(badInvocations()),
                         [](const ::testing::TestParamInfo<Bad>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(RenderCli, HelpPrintsTheUsageAndSucceeds) {
    const ProgramRun r = render({"--help"});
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
        const ProgramRun r = render({"--lens", lens, "--objx", "40", "--objy", "270", "--fx", "50",
                                     "--show", "p1,p2,p3,obraz,info", "--png", "{png}"});
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        const QImage written(png(), "PNG");
        EXPECT_EQ(written.size(), QSize(977, 585));
        EXPECT_EQ(entries(), QStringList{"picture.png"});
    }
}

// The same drawing at a screen's pixel ratio: a larger PNG, the same canvas calls.
TEST_F(RenderCli, ScaleEnlargesThePictureButNotTheCalls) {
    const QStringList scene = {"--lens", "diverging", "--show", "p1,p2,p3,obraz,info",
                               "--ops",  "--png",     "{png}"};
    const ProgramRun one = render(scene);
    const ProgramRun two = render(scene + QStringList{"--scale", "2"});
    ASSERT_TRUE(one.finished && two.finished);
    EXPECT_EQ(two.exitCode, 0);
    EXPECT_TRUE(two.err.isEmpty()) << two.err.toStdString();
    EXPECT_EQ(QImage(png(), "PNG").size(), QSize(1954, 1170));
    EXPECT_FALSE(one.out.isEmpty());
    EXPECT_EQ(two.out, one.out);
}

} // namespace
