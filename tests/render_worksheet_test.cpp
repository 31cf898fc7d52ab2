// vireska-render --worksheet: the PDF a teacher prints, read back by poppler (pages, sizes,
// fonts, texts, pixels), the benches on its pages against the pictures the windows draw, and the
// bad invocations refused with one line and nothing written.
#include "tests/render_fixture.h"

#include "core/formats/numfmt.h"
#include "core/formats/worksheet.h"
#include "core/optics/lens.h"
#include "core/ui/texts.h"

#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double dpi = 72;

const QStringList cLocale = {"LC_ALL=C.UTF-8"};

// The decimal comma of Czech while a sheet is made here, as the tool's --lang cs has it.
struct Comma {
    char32_t old = core::decimalSeparator();
    Comma() { core::setDecimalSeparator(U','); }
    ~Comma() { core::setDecimalSeparator(old); }
};

const char* const lessonScene = "vireska-scene 2\n"
                                "# Lupa: předmět je blíž než ohnisko.\n"
                                "lens = converging\nobjx = 390\nobjy = 237\nfx = 340\n"
                                "show = p1,p2,p3,obraz,info\n";

// The tasks a run of the tool draws, as the core makes them.
core::Worksheet sheetOf(core::SheetSource source, int count, std::uint32_t seed,
                        const core::SheetTask& current = {}) {
    const Comma comma;
    core::Worksheet sheet;
    sheet.title = std::string(core::text("worksheet.defaultTitle"));
    sheet.tasks = core::sheetTasks(source, count, seed, current);
    return sheet;
}

// All of a text's blanks and line breaks as single spaces: pdftotext breaks lines its own way.
QString words(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

bool near(QRgb p, QRgb colour, int tolerance) {
    return std::abs(qRed(p) - qRed(colour)) <= tolerance &&
           std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
           std::abs(qBlue(p) - qBlue(colour)) <= tolerance;
}

QRgb rgbOf(core::Color c) {
    return qRgb(int(c >> 16 & 0xff), int(c >> 8 & 0xff), int(c & 0xff));
}

class RenderWorksheet : public RenderCli {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // A worksheet in Czech, numbers with its comma, whatever the machine's locale.
    Outcome worksheet(const QStringList& args) const {
        return render(args + QStringList{"--lang", "cs"}, cLocale);
    }

    ProgramRun poppler(const char* program, const QStringList& args) const {
        ProgramStart start{QStandardPaths::findExecutable(QString::fromLatin1(program)), args};
        start.workingDirectory = dir.path();
        const ProgramRun r = runProgram(start);
        EXPECT_TRUE(r.finished && r.exitCode == 0) << program << ": " << r.err.toStdString();
        return r;
    }

    // Each page's size in points.
    QList<QSizeF> pageSizes(const QString& pdf) const {
        const QString info =
            QString::fromUtf8(poppler("pdfinfo", {"-f", "1", "-l", "99", pdf}).out);
        QList<QSizeF> sizes;
        static const QRegularExpression size(
            QStringLiteral(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)"));
        for (auto m = size.globalMatch(info); m.hasNext();) {
            const auto match = m.next();
            sizes << QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
        }
        return sizes;
    }

    // Page `n` (1-based) drawn by poppler at `dpi`.
    QImage page(const QString& pdf, int n) const {
        // Without antialiasing every pixel is of one colour drawn there, the thinnest line's too.
        poppler("pdftoppm", {"-r", QString::number(dpi), "-aa", "no", "-aaVector", "no", "-f",
                             QString::number(n), "-l", QString::number(n), "-png", "-singlefile",
                             pdf, path("page")});
        return QImage(path("page.png")).convertToFormat(QImage::Format_RGB32);
    }

    // Page `n`'s text, one line per line.
    QString pageText(const QString& pdf, int n) const {
        return QString::fromUtf8(
            poppler("pdftotext",
                    {"-f", QString::number(n), "-l", QString::number(n), "-enc", "UTF-8", pdf, "-"})
                .out);
    }

    void writeScene(const QString& name, const char* text) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

// A picture's rectangle on a page drawn at `dpi`, a pixel in from its edges: clear of the texts
// and rules beside it.
QRect pixelsOf(const core::SheetPicture& p) {
    const double k = dpi / 25.4;
    return QRect(QPoint(int(std::ceil(p.x * k)) + 1, int(std::ceil(p.y * k)) + 1),
                 QPoint(int((p.x + p.width) * k) - 2, int((p.y + p.height) * k) - 2));
}

// How many pixels of the rectangle are near the colour.
int pixelsNear(const QImage& image, const QRect& r, QRgb colour, int tolerance) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += near(image.pixel(x, y), colour, tolerance);
    return n;
}

// The pages: as many as the layout has (tasks, then the key), every one A4 portrait, every face
// embedded, and the SVG pages beside the PDF when asked for.
TEST_F(RenderWorksheet, PagesAreA4PortraitWithEveryFaceEmbedded) {
    for (int count : {1, 4, 6}) {
        SCOPED_TRACE(count);
        const core::Worksheet sheet = sheetOf(core::SheetSource::Seed, count, 7);
        const auto pages = core::worksheetPages(sheet);
        ASSERT_GT(int(pages.size()), core::taskPageCount(sheet));
        const Outcome r = worksheet({"--worksheet", "--tasks", QString::number(count), "--seed",
                                     "7", "--pdf", "{dir}/w.pdf", "--svg", "{dir}/w"});
        ASSERT_TRUE(r.finished);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty() && r.err.isEmpty()) << r.err.toStdString();

        const QList<QSizeF> sizes = pageSizes(path("w.pdf"));
        ASSERT_EQ(sizes.size(), qsizetype(pages.size()));
        for (const QSizeF& s : sizes) {
            EXPECT_NEAR(s.width(), 595.28, 0.5);
            EXPECT_NEAR(s.height(), 841.89, 0.5);
        }
        const QString fonts = QString::fromUtf8(poppler("pdffonts", {path("w.pdf")}).out);
        EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-Bold"))) << fonts.toStdString();
        const QStringList rows = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
        EXPECT_FALSE(rows.isEmpty()) << fonts.toStdString();
        for (const QString& row : rows)
            EXPECT_TRUE(row.contains(QStringLiteral(" yes "))) << row.toStdString();

        QStringList expected = {"picture.png", "w.pdf"};
        for (int i = 1; i <= int(pages.size()); ++i)
            expected << QStringLiteral("w-%1.svg").arg(i);
        expected.sort();
        EXPECT_EQ(entries(), expected);
        for (const QString& name : entries())
            if (name.endsWith(QLatin1String(".svg"))) QFile::remove(path(name));
    }
}

// What the pupil reads: the title, the name line, each task's number and words; the key's title.
TEST_F(RenderWorksheet, TextsAreTheTitleTheNameLineAndTheTasks) {
    const core::Worksheet sheet = sheetOf(core::SheetSource::Seed, 4, 2027);
    const Outcome r = worksheet({"--worksheet", "--seed", "2027", "--pdf", "{dir}/w.pdf"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const int taskPages = core::taskPageCount(sheet);
    QString tasks;
    for (int n = 1; n <= taskPages; ++n)
        tasks += words(pageText(path("w.pdf"), n));
    EXPECT_TRUE(tasks.startsWith(QStringLiteral("Zobrazení tenkou čočkou Jméno:")))
        << tasks.toStdString();
    int from = 0;
    for (std::size_t i = 0; i < sheet.tasks.size(); ++i) {
        SCOPED_TRACE(i);
        // In order, each number before its words.
        const int at = int(tasks.indexOf(QStringLiteral("Úloha %1 ").arg(i + 1), from));
        ASSERT_GE(at, 0) << tasks.toStdString();
        from = int(tasks.indexOf(QString::fromStdString(sheet.tasks[i].text), at));
        EXPECT_GE(from, 0) << sheet.tasks[i].text << " in " << tasks.toStdString();
    }
    const QString key = words(pageText(path("w.pdf"), taskPages + 1));
    EXPECT_TRUE(key.startsWith(QStringLiteral("Zobrazení tenkou čočkou – řešení ")))
        << key.toStdString();
    EXPECT_TRUE(key.contains(QStringLiteral("Úloha 1 "))) << key.toStdString();

    // A title of one's own, no name line; a scene file's words for its task, random ones after.
    writeScene(QStringLiteral("lupa.vireska"), lessonScene);
    const Outcome own = worksheet({"--worksheet", "--scene", "{dir}/lupa.vireska", "--tasks", "2",
                                   "--title", "Čočky – 7. A", "--no-name", "--pdf", "{dir}/w.pdf"});
    ASSERT_EQ(own.exitCode, 0) << own.err.toStdString();
    const QString first = words(pageText(path("w.pdf"), 1));
    EXPECT_TRUE(first.startsWith(QStringLiteral("Čočky – 7. A "))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("Jméno"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Úloha 1 Lupa: předmět je blíž než ohnisko.")))
        << first.toStdString();
    const core::Worksheet random = sheetOf(core::SheetSource::Seed, 1, 1);
    EXPECT_TRUE(first.contains(QString::fromStdString(random.tasks[0].text)))
        << first.toStdString();

    // The ready-made cases, in the menus' order.
    const core::Worksheet cases = sheetOf(core::SheetSource::Cases, 3, 0);
    const Outcome ready =
        worksheet({"--worksheet", "--cases", "--tasks", "3", "--pdf", "{dir}/w.pdf"});
    ASSERT_EQ(ready.exitCode, 0) << ready.err.toStdString();
    const QString readyText = words(pageText(path("w.pdf"), 1) + ' ' + pageText(path("w.pdf"), 2));
    for (const core::SheetTask& t : cases.tasks)
        EXPECT_TRUE(readyText.contains(QString::fromStdString(t.text)))
            << t.text << " in " << readyText.toStdString();
}

// On paper the benches are white. A task's holds the red object but no ray of the other
// colours and no blue image; the key's hold all three rays.
TEST_F(RenderWorksheet, TaskBenchesAreBlankAndTheKeysHoldTheRays) {
    const core::Worksheet sheet = sheetOf(core::SheetSource::Seed, 4, 2027);
    const auto pages = core::worksheetPages(sheet);
    const Outcome r = worksheet({"--worksheet", "--seed", "2027", "--pdf", "{dir}/w.pdf"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QRgb white = qRgb(255, 255, 255), cream = rgbOf(core::clCream);
    const QRgb red = rgbOf(core::clRed), green = rgbOf(core::clGreen), blue = rgbOf(core::clBlue);
    for (std::size_t n = 0; n < pages.size(); ++n) {
        SCOPED_TRACE(n + 1);
        const bool task = int(n) < core::taskPageCount(sheet);
        const QImage image = page(path("w.pdf"), int(n + 1));
        ASSERT_EQ(image.size(), QSize(595, 842));
        ASSERT_FALSE(pages[n].pictures.empty());
        for (const core::SheetPicture& p : pages[n].pictures) {
            const QRect box = pixelsOf(p);
            const int area = box.width() * box.height();
            // Mostly paper, and not a pixel of the screen's cream.
            EXPECT_GT(pixelsNear(image, box, white, 0), area * 8 / 10);
            EXPECT_EQ(pixelsNear(image, box, cream, 1), 0);
            EXPECT_GT(pixelsNear(image, box, red, 40), 20);
            for (QRgb colour : {green, blue}) {
                const int drawn = pixelsNear(image, box, colour, 40);
                if (task)
                    EXPECT_EQ(drawn, 0) << std::hex << colour;
                else
                    EXPECT_GT(drawn, 20) << std::hex << colour;
            }
        }
    }
}

// The calls each picture of the sheet draws: a task is the window's bench with the 2F marks and
// the ruler but without the block of values; a key has the rays and the image too.
TEST(WorksheetPictures, AreTheWindowsPicturesOnWhite) {
    core::Worksheet sheet = sheetOf(core::SheetSource::Seed, 6, 11);
    const auto cases = core::sheetTasks(core::SheetSource::Cases, 6, 0, {});
    sheet.tasks.insert(sheet.tasks.end(), cases.begin(), cases.end());
    const auto pages = core::worksheetPages(sheet);
    std::vector<const core::SheetPicture*> pictures;
    for (const core::SheetPage& p : pages)
        for (const core::SheetPicture& picture : p.pictures)
            pictures.push_back(&picture);
    ASSERT_EQ(pictures.size(), 2 * sheet.tasks.size());
    const core::Aids aids{true, true, false, false};
    const std::string label(core::text("panel.a"));
    for (std::size_t i = 0; i < sheet.tasks.size(); ++i) {
        SCOPED_TRACE(sheet.tasks[i].text);
        core::Scene scene = sheet.tasks[i].scene;
        scene.p1on = scene.p2on = scene.p3on = scene.obrazon = scene.infoon = 0;
        std::vector<core::Op> bench = core::pictureOf(sheet.tasks[i].lens, scene, aids);
        // The values in cm with no box ticked: a, f and y, six navy texts, label and value by
        // row, from "a =" on.
        auto values = std::find_if(bench.begin(), bench.end(), [&](const core::Op& op) {
            return op.kind == core::Op::Kind::Text && op.text == label;
        });
        ASSERT_LE(values + 6, bench.end());
        for (auto op = values; op != values + 6; ++op) {
            EXPECT_EQ(op->kind, core::Op::Kind::Text);
            EXPECT_EQ(op->font.color, core::clNavy);
        }
        bench.erase(values, values + 6);
        EXPECT_EQ(pictures[i]->ops, core::onWhite(bench));

        // The key: the rays and the image, without the panel and without the values in cm
        // (ten texts with the image's rows), which the key gives beside it.
        scene.p1on = scene.p2on = scene.p3on = scene.obrazon = 1;
        std::vector<core::Op> key = core::pictureOf(sheet.tasks[i].lens, scene, aids);
        values = std::find_if(key.begin(), key.end(), [&](const core::Op& op) {
            return op.kind == core::Op::Kind::Text && op.text == label;
        });
        ASSERT_EQ(values + 10, key.end());
        key.erase(values, values + 10);
        EXPECT_EQ(pictures[sheet.tasks.size() + i]->ops, core::onWhite(key));
    }
}

// An earlier sheet's pages are replaced by a sheet of as many pages.
TEST_F(RenderWorksheet, PagesOfAnEarlierSheetAreReplaced) {
    for (const char* name : {"w-1.svg", "w-2.svg"})
        writeScene(QLatin1String(name), "<svg/>");
    const Outcome r =
        worksheet({"--worksheet", "--tasks", "2", "--pdf", "{dir}/w.pdf", "--svg", "{dir}/w"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const char* name : {"w-1.svg", "w-2.svg"}) {
        QFile page(path(QLatin1String(name)));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_TRUE(page.readAll().contains("<text")) << name;
    }
}

// A title longer than a line is cut to the page, on the tasks' first page and on the key's, in
// the PDF and in the SVG pages: a word too long for a line too.
TEST_F(RenderWorksheet, ALongTitleIsCutToThePage) {
    const double px = dpi / 25.4;
    for (const QString& title : {QString(3000, u'W'), QStringLiteral("Čočky ").repeated(500)}) {
        SCOPED_TRACE(title.left(12).toStdString());
        const Outcome r = worksheet({"--worksheet", "--tasks", "1", "--title", title, "--pdf",
                                     "{dir}/w.pdf", "--svg", "{dir}/w"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        for (int n : {1, 2}) {
            SCOPED_TRACE(n);
            // Nothing in the right margin beside the title.
            const QImage image = page(path("w.pdf"), n);
            int ink = 0;
            for (int y = int(10 * px); y < int(25 * px); ++y)
                for (int x = int(196 * px); x < image.width(); ++x)
                    ink += !near(image.pixel(x, y), qRgb(255, 255, 255), 0);
            EXPECT_EQ(ink, 0);
            EXPECT_TRUE(pageText(path("w.pdf"), n).contains(u'…'));
            QFile svg(path(QStringLiteral("w-%1.svg").arg(n)));
            ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(svg.readAll());
            const qsizetype from = text.indexOf(u'>', text.indexOf(QLatin1String("<text"))) + 1;
            const QString shown =
                text.mid(from, text.indexOf(QLatin1String("</text>"), from) - from);
            EXPECT_TRUE(shown.contains(u'…') && shown.size() < 100) << shown.toStdString();
        }
    }
}

std::vector<Bad> badWorksheets() {
    const auto sheet = [](QStringList more) {
        return QStringList{"--worksheet", "--pdf", "{dir}/w.pdf"} + more;
    };
    return {
        {"TasksZero", sheet({"--tasks", "0"}), {"--tasks", "1 to 6", "'0'"}},
        {"TasksSeven", sheet({"--tasks", "7"}), {"--tasks", "1 to 6", "'7'"}},
        {"TasksNotANumber", sheet({"--tasks", "four"}), {"--tasks", "'four'"}},
        {"TasksPlusSign", sheet({"--tasks", "+3"}), {"--tasks", "'+3'"}},
        {"SeedNegative", sheet({"--seed", "-1"}), {"--seed", "0 to 4294967295", "'-1'"}},
        {"SeedTooLarge", sheet({"--seed", "4294967296"}), {"--seed", "'4294967296'"}},
        {"SeedNotANumber", sheet({"--seed", "0x10"}), {"--seed", "'0x10'"}},
        {"SeedEmpty", sheet({"--seed", ""}), {"--seed", "''"}},
        {"NoPdf", {"--worksheet", "--svg", "{dir}/w"}, {"--worksheet", "--pdf"}},
        {"EmptyPdf", {"--worksheet", "--pdf", ""}, {"--pdf", "file name"}},
        {"EmptyTitle", sheet({"--title", ""}), {"--title", "needs a value"}},
        {"SceneOutOfRange",
         sheet({"--scene", "{dir}/bad.vireska"}),
         {"bad.vireska'", "řádek 3: objx 999 je mimo rozsah 40–460"}},
        {"SceneMissing", sheet({"--scene", "{dir}/none.vireska"}), {"cannot read scene"}},
        {"CasesWithScene",
         sheet({"--cases", "--scene", "{dir}/good.vireska"}),
         {"--scene", "--cases"}},
        {"CasesWithSeed", sheet({"--seed", "3", "--cases"}), {"--seed", "--cases"}},
        {"WithLens", sheet({"--lens", "converging"}), {"--lens", "--worksheet"}},
        {"WithPng", sheet({"--png", "{png}"}), {"--png", "--worksheet"}},
        {"WithOps", sheet({"--ops"}), {"--ops", "--worksheet"}},
        {"WithPredict", sheet({"--predict"}), {"--predict", "--worksheet"}},
        {"TasksWithoutWorksheet",
         {"--lens", "converging", "--tasks", "3", "--png", "{png}"},
         {"--tasks", "needs --worksheet"}},
        {"TwiceWorksheet", sheet({"--worksheet"}), {"--worksheet", "more than once"}},
        {"PdfInMissingDirectory",
         {"--worksheet", "--pdf", "{dir}/gone/w.pdf"},
         {"cannot write", "w.pdf'"}},
        {"PdfOverAPage",
         {"--worksheet", "--svg", "{dir}/w", "--pdf", "{dir}/w-2.svg"},
         {"w-2.svg'", "same file"}},
        // The scene file read is never written over, nor a page left from a longer sheet.
        {"PdfOverTheScene",
         {"--worksheet", "--scene", "{dir}/good.vireska", "--pdf", "{dir}/./good.vireska"},
         {"--pdf", "good.vireska' is the scene file"}},
        {"SvgPageOverTheScene",
         {"--worksheet", "--scene", "{dir}/x-1.svg", "--svg", "{dir}/x", "--pdf", "{dir}/w.pdf"},
         {"--svg page", "x-1.svg' is the scene file"}},
        {"PagesOfALongerSheetLeft",
         sheet({"--tasks", "1", "--svg", "{dir}/old"}),
         {"old-4.svg' is left from an earlier worksheet", "--svg"}},
        // The PDF could be written, a page could not: neither is.
        {"SvgInMissingDirectory",
         sheet({"--svg", "{dir}/gone/w"}),
         {"cannot write", "gone/w-1.svg'"}},
    };
}

class WorksheetRefused : public RenderWorksheet, public ::testing::WithParamInterface<Bad> {};

TEST_P(WorksheetRefused, WithOneLineExitCode2AndNothingWritten) {
    const Bad& bad = GetParam();
    writeScene(QStringLiteral("good.vireska"), lessonScene);
    writeScene(QStringLiteral("bad.vireska"),
               "vireska-scene 1\nlens = converging\nobjx = 999\nobjy = 155\nfx = 400\nshow = p1\n");
    writeScene(QStringLiteral("x-1.svg"), lessonScene);
    // An earlier sheet's pages; the first beyond a sheet of two is page 4, not 10, and "04" is
    // no page of a sheet.
    for (const char* name : {"old-1.svg", "old-2.svg", "old-4.svg", "old-10.svg", "old-03.svg"})
        writeScene(QLatin1String(name), "<svg/>");
    const QStringList before = entries();
    const auto contents = files();

    const Outcome r = render(bad.args, cLocale);

    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.left(200).toStdString();
    const QString line = errorLine(r);
    expectSays(line, bad.says);
    EXPECT_EQ(pngBytes(), oldBytes);
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(files(), contents);
}

INSTANTIATE_TEST_SUITE_P(RenderWorksheet, WorksheetRefused, ::testing::ValuesIn(badWorksheets()),
                         [](const ::testing::TestParamInfo<Bad>& p) {
                             return std::string(p.param.name);
                         });

} // namespace
