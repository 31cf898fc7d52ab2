// What the diverging-lens window draws: every canvas call of a redraw, from the first opening
// to the corners of the scroll bars' ranges.
#include "scene_fixture.h"
#include "windows/Unit2.h"

#include <QFontMetrics>

using namespace scene;
using platform::psDash;
using platform::psDashDot;
using platform::psSolid;

namespace {

// Ties the shared window fixture to this unit's form and lens, so the tests need only pass scenes
// to draw().
struct DivergingWindow : LensWindow<TForm2> {
    DivergingWindow() : LensWindow(Form2, Unit2::lens) {}
};

// The calls that come with every scene, whatever is ticked, in the order they are drawn. The lens
// stands at x = 600 and the axis at y = 297; F lies as far right of the lens as F´ lies left,
// hence 1200 - fx. With fx = 400 the dots are centred on 400 and 800 and reach 2 to each side.
QStringList bench(const Scene& s) {
    return QStringList{QStringLiteral("fill 0 0 977 585 #fffbf0"),
                       line(30, 297, 947, 297, QStringLiteral("#000000"), 1),
                       line(600, 563, 600, 30, navy, 3),
                       line(580, 10, 600, 30, navy, 3),
                       line(600, 30, 620, 10, navy, 3),
                       line(580, 583, 600, 563, navy, 3),
                       line(600, 563, 620, 583, navy, 3)} +
           arrow(s.objx, s.objy, 15, red) +
           QStringList{text(s.fx, 267, navy, 30, QStringLiteral("F\u00B4")),
                       text(1200 - s.fx, 267, navy, 30, QStringLiteral("F")),
                       QStringLiteral("ellipse %1 295 %2 299 #000080 3 #fffbf0")
                           .arg(s.fx - 2)
                           .arg(s.fx + 2),
                       QStringLiteral("ellipse %1 295 %2 299 #000080 3 #fffbf0")
                           .arg(1198 - s.fx)
                           .arg(1202 - s.fx)};
}

// All three rays: their shape is the same in every scene, only the ends move.
QStringList rays(const Scene& s, int p1End, int p2End, int obrazy, int p3End) {
    // The ends come in as plain numbers so that the test doesn't repeat the drawing's arithmetic.
    // For the first opening, the green ray from (400, 297) through (600, 155) reaches y = 20 at
    // 600 + 135 * 200 / 142 = 790, and the red one through the middle of the lens reaches y = 550
    // at 300 + 395 * 300 / 142 = 1134, fractions dropped.
    return {line(s.objx, s.objy, 600, s.objy, green, 1),
            line(s.fx, 297, 600, s.objy, green, 1, "dash"),
            line(600, s.objy, p1End, 20, green, 1),
            line(s.objx, s.objy, p2End, 550, red, 1),
            line(s.objx, s.objy, 600, obrazy, blue, 1),
            line(600, obrazy, 970, obrazy, blue, 1),
            line(600, obrazy, 10, obrazy, blue, 1, "dash"),
            line(600, obrazy, p3End, 550, blue, 1, "dashdot")};
}

// The words are fixed because an object in front of a diverging lens gives a reduced, upright,
// virtual image at any distance. The values are drawn before their labels, and the listing is
// compared in that order.
QStringList panel(const QString& a, const QString& acarka, const QString& f, const QString& z) {
    return {text(120, 400, navy, 20, QStringLiteral("Obraz je:")),
            text(200, 400, blue, 20, QStringLiteral("zmenšený")),
            text(200, 420, blue, 20, QStringLiteral("vzpřímený")),
            text(200, 440, blue, 20, QStringLiteral("neskutečný")),
            text(370, 400, red, 20, a),
            text(370, 420, red, 20, acarka),
            text(370, 440, red, 20, f),
            text(370, 460, red, 20, z),
            text(340, 400, red, 20, QStringLiteral("a=")),
            text(340, 420, red, 20, QStringLiteral("a`=")),
            text(340, 440, red, 20, QStringLiteral("f=")),
            text(340, 460, red, 20, QStringLiteral("Z="))};
}

// The first opening with every check box ticked, call by call.
const QStringList firstOpening = {
    "fill 0 0 977 585 #fffbf0",
    "line 30 297 947 297 #000000 1 solid",
    "line 600 563 600 30 #000080 3 solid",
    "line 580 10 600 30 #000080 3 solid",
    "line 600 30 620 10 #000080 3 solid",
    "line 580 583 600 563 #000080 3 solid",
    "line 600 563 620 583 #000080 3 solid",
    "line 300 297 300 155 #ff0000 3 solid",
    "line 300 155 289 170 #ff0000 3 solid",
    "line 300 155 311 170 #ff0000 3 solid",
    "text 400 267 #000080 30 F\u00B4",
    "text 800 267 #000080 30 F",
    "ellipse 398 295 402 299 #000080 3 #fffbf0",
    "ellipse 798 295 802 299 #000080 3 #fffbf0",
    "line 300 155 600 155 #008000 1 solid",
    "line 400 297 600 155 #008000 1 dash",
    "line 600 155 790 20 #008000 1 solid",
    "line 300 155 1134 550 #ff0000 1 solid",
    "line 300 155 600 241 #0000ff 1 solid",
    "line 600 241 970 241 #0000ff 1 solid",
    "line 600 241 10 241 #0000ff 1 dash",
    "line 600 241 1703 550 #0000ff 1 dashdot",
    "line 480 297 480 241 #0000ff 3 solid",
    "line 480 241 469 256 #0000ff 3 solid",
    "line 480 241 491 256 #0000ff 3 solid",
    "text 120 400 #000080 20 Obraz je:",
    "text 200 400 #0000ff 20 zmenšený",
    "text 200 420 #0000ff 20 vzpřímený",
    "text 200 440 #0000ff 20 neskutečný",
    "text 370 400 #ff0000 20 300",
    "text 370 420 #ff0000 20 -120",
    "text 370 440 #ff0000 20 200",
    "text 370 460 #ff0000 20 0.4",
    "text 340 400 #ff0000 20 a=",
    "text 340 420 #ff0000 20 a`=",
    "text 340 440 #ff0000 20 f=",
    "text 340 460 #ff0000 20 Z=",
};

QStringList withComma(QStringList ops) {
    // The leading space ties the match to a whole value; Z is the only number with a decimal point
    // in the listing.
    ops.replaceInStrings(QStringLiteral(" 0.4"), QStringLiteral(" 0,4"));
    return ops;
}

} // namespace

TEST(DivergingPicture, FirstOpeningWithEverythingOn) {
    DivergingWindow w;
    // The expected listing is written out call by call, not built by bench, rays and panel, so a
    // slip in those helpers can't hide here.
    EXPECT_EQ(lines(w.draw({300, 155, 400})), lines(firstOpening));
}

TEST(DivergingPicture, ScenesAcrossTheRanges) {
    struct Ends {
        int p1, p2, obrazx, obrazy, p3; // p1 at y 20, p2 and p3 at y 550
    };
    // The numbers build on whole pixels. Nearest the lens, a = 20 and f = 40 give a` = -13.3, kept
    // as -13, and Z is then 13 / 20 = 0.65, not 0.67. The top of the image is read off the green
    // ray's extension at x = 587: 27 / 40 * 257 = 173 above the axis, so y = 124.
    struct Case {
        const char* what;
        Scene scene;
        Ends ends;
        QStringList numbers; // a, a`, f, Z
    };
    // clang-format off
    const Case cases[] = {
        {"object in F´", {400, 155, 400}, {790, 956, 500, 226, 1512}, {"200", "-100", "200", "0.5"}},
        {"nearest the lens", {580, 40, 560}, {603, 619, 587, 124, 698}, {"20", "-13", "40", "0.65"}},
        {"smallest far away", {40, 270, 50}, {5692, 5847, 323, 284, 11853}, {"560", "-277", "550", "0.49"}},
        {"farthest dash-dot end", {40, 270, 82}, {5396, 5847, 331, 285, 12039}, {"560", "-269", "518", "0.48"}},
        {"tip just above the axis", {40, 270, 558}, {988, 5847, 561, 296, 11268}, {"560", "-39", "42", "0.07"}},
    };
    // clang-format on
    DivergingWindow w;
    for (const Case& k : cases) {
        const Ends& e = k.ends;
        const QStringList& n = k.numbers;
        // The image arrow comes after all the rays and before the panel; a change of drawing order
        // fails here even if the picture looks the same.
        EXPECT_EQ(lines(w.draw(k.scene)),
                  lines(bench(k.scene) + rays(k.scene, e.p1, e.p2, e.obrazy, e.p3) +
                        arrow(e.obrazx, e.obrazy, 15, blue) + panel(n[0], n[1], n[2], n[3])))
            << k.what;
    }
}

// Z is worked out from the truncated a`: with a = 560 and f = 416, a` = -238.7 becomes -238, and
// 238 / 560 is exactly 0.425, a tie that goes to 0.42.
TEST(DivergingPicture, MagnificationRoundsHalfToEvenOnTheDoubles) {
    struct Case {
        int objx, fx;
        QStringList numbers;
    };
    // clang-format off
    const Case cases[] = {
        {40, 184, {"560", "-238", "416", "0.42"}}, // exactly -42.5, to even
        {200, 54, {"400", "-230", "546", "0.57"}}, // -0.575 held just above, times 100 above -57.5
        {40, 560, {"560", "-37", "40", "0.07"}},   // the smallest
        {577, 94, {"23", "-22", "506", "0.96"}},   // the largest
    };
    // clang-format on
    DivergingWindow w;
    for (const Case& k : cases) {
        // Only the panel is ticked, so the expected listing needs no ends of rays or image.
        const Scene s{k.objx, 155, k.fx, false, false, false, false, true};
        const QStringList& n = k.numbers;
        EXPECT_EQ(lines(w.draw(s)), lines(bench(s) + panel(n[0], n[1], n[2], n[3])))
            << k.objx << " " << k.fx;
    }
}

TEST(DivergingPicture, PanelShowsTheDecimalSeparator) {
    SeparatorGuard guard;
    DivergingWindow w;
    // The separator changes after the window has been made, so the panel has to look it up when it
    // draws.
    core::setDecimalSeparator(U',');
    EXPECT_EQ(lines(w.draw({300, 155, 400})), lines(withComma(firstOpening)));
}

TEST(DivergingPicture, StepsLeaveTheCanvasSettings) {
    struct Case {
        const char* what;
        // A pointer to a member lets the table run each drawing step alone on a canvas in a known
        // state.
        void (core::Lens::*step)(core::Canvas&);
        QRgb colour;
        int width;
        platform::PenStyle style;
        core::Point pos;
    };
    using platform::clBlue, platform::clGreen, platform::clRed, platform::clNavy;
    // The positions are the ends of each step's last line, the same as in the listing of the first
    // opening: p1 stops at (790, 20), and obraz at the right barb of its arrow. p3 changes style
    // on the way and leaves the dash-dot of its last line.
    const Case cases[] = {
        {"kresba", &core::Lens::kresba, clNavy, 3, psSolid, {620, 583}},
        {"kresbaobj", &core::Lens::kresbaobj, clRed, 3, psSolid, {311, 170}},
        {"p1", &core::Lens::p1, clGreen, 1, psSolid, {790, 20}},
        {"p2", &core::Lens::p2, clRed, 1, psSolid, {1134, 550}},
        {"p3", &core::Lens::p3, clBlue, 1, psDashDot, {1703, 550}},
        {"obraz", &core::Lens::obraz, clBlue, 3, psSolid, {491, 256}},
    };
    DivergingWindow w;
    platform::Canvas& c = w.canvas();
    const Scene bare{300, 155, 400, false, false, false, false, false};
    for (const Case& k : cases) {
        // Redrawn before each step, both to give the lens its scene and to undo the pen the
        // previous step left. Starting from a 3-px pen also shows that the rays set their own
        // width of 1.
        w.draw(bare);
        ASSERT_EQ(c.pen.width, 3) << "kresbaf leaves a 3-px pen";
        (w.lens().*k.step)(c);
        EXPECT_EQ(c.pen.color, k.colour) << k.what;
        EXPECT_EQ(c.pen.width, k.width) << k.what;
        EXPECT_EQ(c.pen.style, k.style) << k.what;
        EXPECT_EQ(c.penPos(), k.pos) << k.what;
    }

    // kresbaf: the navy font of the labels, the pen after the "F" label.
    w.draw(bare);
    EXPECT_EQ(c.pen.color, clNavy);
    EXPECT_EQ(c.pen.style, psSolid);
    EXPECT_EQ(c.font.color, clNavy);
    EXPECT_EQ(c.font.height, 30);
    // Writing text moves the pen to the right by the width of the text, at the same y. The label
    // starts at 1200 - 400 = 800, and the width is asked of the font because it depends on the one
    // installed.
    EXPECT_EQ(
        c.penPos(),
        (core::Point{800 + QFontMetrics(c.qfont(30)).horizontalAdvance(QStringLiteral("F")), 267}));
    w.lens().info(c);
    EXPECT_EQ(c.font.color, clRed);
    EXPECT_EQ(c.font.height, 20);
}

TEST(DivergingPicture, PictureShowsTheColours) {
    DivergingWindow w;
    // Drops the alpha byte, which QImage::pixel returns along with the colour.
    auto rgb = [&](const QImage& im, int x, int y) { return im.pixel(x, y) & 0xffffff; };
    w.draw({300, 155, 400});
    const QImage im = w.picture();
    // Asserted before any pixel is read, since the points below are only valid in a picture of
    // this size.
    ASSERT_EQ(im.size(), QSize(977, 585));
    EXPECT_EQ(rgb(im, 5, 5), platform::clCream & 0xffffff) << "background";
    // The points lie on the shafts, clear of heads, rays and labels: the object's runs from y =
    // 297 up to 155, the image's from 297 up to 241.
    EXPECT_EQ(rgb(im, 300, 260), platform::clRed & 0xffffff) << "object arrow";
    EXPECT_EQ(rgb(im, 480, 270), platform::clBlue & 0xffffff) << "image arrow";
    EXPECT_EQ(rgb(im, 600, 100), platform::clNavy & 0xffffff) << "lens";

    // The focal ray's backward extension along y = 241: dashes in blue, gaps in cream.
    int dash = 0, gap = 0;
    for (int x = 20; x <= 280; ++x) { // left of the object arrow and the rays crossing the row
        const QRgb p = rgb(im, x, 241);
        dash += p == (platform::clBlue & 0xffffff);
        gap += p == (platform::clCream & 0xffffff);
        ASSERT_EQ(rgb(im, x, 240), platform::clCream & 0xffffff) << x;
    }
    // From 20 to 280 there are 261 pixels, and each must be pure blue or pure cream, so a smoothed
    // line with blended colours would fail. The row above staying cream shows that the line
    // doesn't spread upwards.
    EXPECT_EQ(dash + gap, 261);
    EXPECT_GT(dash, gap);
    EXPECT_GT(gap, 0);
}

TEST(DivergingRender, AcceptanceCommand) {
    const QStringList args = {"--lens", "diverging", "--objx", "300",    "--objy",
                              "155",    "--fx",      "400",    "--show", "p1,p2,p3,obraz,info",
                              "--ops"};
    // The same scene as in the window test, so the command line and the window must give the same
    // calls; between the two locales only the decimal separator of Z may differ.
    EXPECT_EQ(lines(render(args, QStringLiteral("C"))), lines(firstOpening));
    EXPECT_EQ(lines(render(args, QStringLiteral("cs_CZ.UTF-8"))), lines(withComma(firstOpening)));
}
