// vireska-render --scene, --svg and --pdf: a scene file draws what the scene options draw, and
// the vector pictures, rendered by other programs (librsvg, poppler), look like the PNG.
#include "run_program.h"
#include "tests/render_fixture.h"

#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>

namespace {

// Each pixel as the nearest of the picture's colours (the cream background, black, navy, red,
// green, blue): an antialiased edge counts as the colour of its line or as background.
int label(QRgb p) {
    static const QRgb palette[] = {qRgb(255, 251, 240), qRgb(0, 0, 0),   qRgb(0, 0, 128),
                                   qRgb(255, 0, 0),     qRgb(0, 128, 0), qRgb(0, 0, 255)};
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < 6; ++i) {
        const int d = std::abs(qRed(p) - qRed(palette[i])) +
                      std::abs(qGreen(p) - qGreen(palette[i])) +
                      std::abs(qBlue(p) - qBlue(palette[i]));
        if (d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

// For each colour, the share of the pixels of `a` in it that have a pixel of the same colour in
// `b` within one pixel; the least of them. Lines drawn along the same paths with the same
// colours and dashes, and the same texts, find nearly all.
double inkFoundIn(const QImage& a, const QImage& b) {
    long inked[6] = {}, found[6] = {};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int colour = label(a.pixel(x, y));
            if (colour == 0) continue;
            ++inked[colour];
            bool match = false;
            for (int dy = -1; dy <= 1 && !match; ++dy)
                for (int dx = -1; dx <= 1 && !match; ++dx) {
                    const int u = x + dx, v = y + dy;
                    match = u >= 0 && v >= 0 && u < b.width() && v < b.height() &&
                            label(b.pixel(u, v)) == colour;
                }
            found[colour] += match;
        }
    double least = 1;
    for (int colour = 1; colour < 6; ++colour)
        if (inked[colour] > 0)
            least = std::min(least, double(found[colour]) / double(inked[colour]));
    return least;
}

// The box the picture takes on a rendered page: every pixel not of the paper's white (the
// picture's background is cream; an edge pixel counts once it is more picture than paper).
QRect pictureBox(const QImage& page) {
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qBlue(page.pixel(x, y)) < 248 || qGreen(page.pixel(x, y)) < 248)
                box |= QRect(x, y, 1, 1);
    return box;
}

class RenderVector : public RenderCli {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The PDF's page, drawn by poppler at `dpi`.
    QImage pdfPage(const QString& pdf, double dpi) {
        return converted(
            QStringLiteral("pdftoppm"),
            {"-r", QString::number(dpi, 'f', 4), "-png", "-singlefile", pdf, path("page")},
            path("page.png"));
    }

    QImage converted(const QString& program, const QStringList& args, const QString& out) {
        const ProgramRun p = runProgram({QStandardPaths::findExecutable(program), args});
        EXPECT_TRUE(p.finished);
        EXPECT_EQ(p.exitCode, 0) << program.toStdString() << ": " << p.err.toStdString();
        return QImage(out).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(RenderVector, SceneFileDrawsAsTheOptionsDo) {
    QFile scene(path("lesson.vireska"));
    ASSERT_TRUE(scene.open(QIODevice::WriteOnly));
    scene.write("vireska-scene 1\n# a virtual image\nshow = p1,p3,obraz\nlens = diverging\n"
                "fx = 450\nobjx = 150\nobjy = 117\n");
    scene.close();
    const Outcome fromFile = render({"--scene", path("lesson.vireska"), "--ops"});
    const Outcome fromOptions = render({"--lens", "diverging", "--objx", "150", "--objy", "117",
                                        "--fx", "450", "--show", "p1,p3,obraz", "--ops"});
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
    ASSERT_EQ(fromOptions.exitCode, 0);
    EXPECT_EQ(fromFile.out, fromOptions.out);
    EXPECT_TRUE(fromFile.out.contains("line")); // the rays are there
}

// The SVG, drawn by librsvg, against the program's own PNG of the scene, pixel by pixel
// (ImageMagick): at most 2 % of the pixels more than 30 % apart. Antialiased edges of lines and
// glyphs differ a little; a shifted, missing or wrongly coloured line or text shows at once.
TEST_F(RenderVector, SvgMatchesThePngPixelByPixel) {
    const QStringList all = {"--show", "p1,p2,p3,obraz,info"};
    const struct {
        const char* what;
        QStringList scene;
        QStringList env = {};
        int zoom = 1;
    } scenes[] = {
        {"converging, start-up", QStringList{"--lens", "converging"} + all},
        {"diverging, start-up", QStringList{"--lens", "diverging"} + all},
        {"converging, virtual image",
         QStringList{"--lens", "converging", "--objx", "390", "--objy", "237", "--fx", "340"} +
             all},
        {"converging, object in the focus",
         QStringList{"--lens", "converging", "--objx", "200", "--objy", "100", "--fx", "200"} +
             all},
        {"diverging, ends of the bars",
         QStringList{"--lens", "diverging", "--objx", "40", "--objy", "270", "--fx", "560"} + all},
        {"decimal comma", QStringList{"--lens", "diverging"} + all, {"LC_ALL=de_DE.UTF-8"}},
        {"bench only", {"--lens", "converging", "--show", ""}},
        {"twice the pixels", QStringList{"--lens", "converging", "--scale", "2"} + all, {}, 2},
    };
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.what);
        const Outcome r =
            render(s.scene + QStringList{"--png", "{png}", "--svg", path("p.svg")}, s.env);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QImage drawn = converted(
            QStringLiteral("rsvg-convert"),
            {"-z", QString::number(s.zoom), "-b", "white", path("p.svg"), "-o", path("svg.png")},
            path("svg.png"));
        ASSERT_EQ(drawn.size(), QSize(977, 585) * s.zoom);
        const ProgramRun diff =
            runProgram({QStandardPaths::findExecutable(QStringLiteral("compare")),
                        {"-metric", "AE", "-fuzz", "30%", path("svg.png"), png(), "null:"}});
        ASSERT_TRUE(diff.finished);
        // 0: alike, 1: different; the count of differing pixels on standard error either way.
        ASSERT_TRUE(diff.exitCode == 0 || diff.exitCode == 1) << diff.err.toStdString();
        bool number = false;
        const double differing = diff.err.trimmed().toDouble(&number);
        ASSERT_TRUE(number) << diff.err.toStdString();
        EXPECT_LE(differing, 0.02 * drawn.width() * drawn.height());
    }
}

TEST_F(RenderVector, SvgAndPdfRenderLikeThePng) {
    const struct {
        const char* what;
        QStringList scene;
    } scenes[] = {
        // Solid, dashed and dash-dotted rays, both focal dots, the panel, a real image.
        {"converging, real",
         {"--lens", "converging", "--objx", "190", "--objy", "157", "--fx", "390"}},
        {"converging, virtual",
         {"--lens", "converging", "--objx", "390", "--objy", "237", "--fx", "340"}},
        {"diverging", {"--lens", "diverging", "--objx", "500", "--objy", "117", "--fx", "450"}},
    };
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.what);
        const Outcome r =
            render(s.scene + QStringList{"--show", "p1,p2,p3,obraz,info", "--png", "{png}", "--svg",
                                         path("p.svg"), "--pdf", path("p.pdf")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QImage bitmap = QImage(png()).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(bitmap.size(), QSize(977, 585));

        const QImage svg = converted(
            QStringLiteral("rsvg-convert"),
            {"-w", "977", "-h", "585", "-b", "white", path("p.svg"), "-o", path("svg.png")},
            path("svg.png"));
        // The picture cut from its page, drawn at its own size.
        const double width = pictureBox(pdfPage(path("p.pdf"), 72)).width();
        const QImage page = pdfPage(path("p.pdf"), 72 * bitmap.width() / width);
        const QImage pdf = page.copy(QRect(pictureBox(page).topLeft(), bitmap.size()));
        for (const auto& [name, vector] : {std::pair{"svg", svg}, std::pair{"pdf", pdf}}) {
            SCOPED_TRACE(name);
            ASSERT_EQ(vector.size(), bitmap.size());
            // Both ways: nothing of the PNG missing, nothing added.
            EXPECT_GE(inkFoundIn(bitmap, vector), 0.98);
            EXPECT_GE(inkFoundIn(vector, bitmap), 0.98);
        }
    }
    // The faces travel with the PDF.
    const ProgramRun fonts =
        runProgram({QStandardPaths::findExecutable(QStringLiteral("pdffonts")), {path("p.pdf")}});
    ASSERT_TRUE(fonts.finished);
    const QString listing = QString::fromUtf8(fonts.out);
    EXPECT_TRUE(listing.contains(QStringLiteral("LiberationSans"))) << listing.toStdString();
    for (const QString& line : listing.split(u'\n').mid(2, -1)) {
        if (!line.isEmpty()) {
            EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << line.toStdString();
        }
    }
}

// The PDF prints as it is: an A4 landscape page, the picture as large as the page allows within
// its margins, centred.
TEST_F(RenderVector, PdfIsAnA4LandscapePageWithThePictureCentred) {
    const Outcome r =
        render({"--lens", "converging", "--show", "p1,p2,p3,obraz,info", "--pdf", path("p.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const ProgramRun info =
        runProgram({QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {path("p.pdf")}});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    const QString text = QString::fromUtf8(info.out);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(text);
    ASSERT_TRUE(size.hasMatch()) << text.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 841.89, 1);
    EXPECT_NEAR(size.captured(2).toDouble(), 595.28, 1);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(R"(Page rot:\s+0\n)"))))
        << text.toStdString();

    // At 72 dpi a pixel is a point.
    const QImage page = pdfPage(path("p.pdf"), 72);
    const QRect box = pictureBox(page);
    const int left = box.left(), right = page.width() - 1 - box.right();
    const int top = box.top(), bottom = page.height() - 1 - box.bottom();
    EXPECT_NEAR(left, right, 1);
    EXPECT_NEAR(top, bottom, 1);
    EXPECT_GE(std::min(left, top), 5); // a margin all round, for the printer
    EXPECT_LE(left, 15);               // and the width filled but for it
    EXPECT_NEAR(double(box.width()) / box.height(), 977.0 / 585, 0.01);
}

} // namespace
