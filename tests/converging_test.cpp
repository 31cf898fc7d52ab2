// What the converging-lens window draws: every canvas call of a redraw, for scenes that take
// every branch of the image computation and the rays.
#include "scene_fixture.h"
#include "windows/Unit1.h"

#include <QFontMetrics>

using namespace scene;
using platform::psDash;
using platform::psDashDot;
using platform::psSolid;

namespace {

// Compares redraws of the converging lens with written-out lists of canvas calls. draw() takes a
// Scene and gives back the calls as text lines; the expectation is either startUp, spelled out
// literally, or bench() followed by what the ticked options add. Further tests run single steps to
// see which pen, font and position they leave, sample pixels of the finished picture, and run the
// renderer with the start-up scene. The form and Unit1::lens are globals, so what a draw leaves
// behind is the starting point of a step called after it.
const QString cream = QStringLiteral("#fffbf0");

// Binds the shared fixture to this window's globals. A test that writes to Unit1::lens therefore
// changes the same lens that w.lens() returns.
struct ConvergingWindow : LensWindow<TForm1> {
    ConvergingWindow() : LensWindow(Form1, Unit1::lens) {}
};

// kresba, kresbaobj and kresbaf: the same in every redraw but for the object and F.
QStringList bench(const Scene& s) {
    // The entries stand in drawing order. The lens is at x 490 and the axis at y 297, so F´
    // mirrors F at 980 - fx: with fx 400 its label starts at 580 and its dot spans 578 to 582, two
    // pixels either way.
    return QStringList{QStringLiteral("fill 0 0 977 585 #fffbf0"),
                       line(30, 297, 947, 297, QStringLiteral("#000000"), 1),
                       line(490, 583, 490, 10, navy, 3),
                       line(470, 30, 490, 10, navy, 3),
                       line(490, 10, 510, 30, navy, 3),
                       line(470, 563, 490, 583, navy, 3),
                       line(490, 583, 510, 563, navy, 3)} +
           arrow(s.objx, s.objy, 15, red) +
           QStringList{text(s.fx, 267, navy, 30, QStringLiteral("F")),
                       text(980 - s.fx, 267, navy, 30, QStringLiteral("F\u00B4")),
                       QStringLiteral("ellipse %1 295 %2 299 #000080 3 #fffbf0")
                           .arg(s.fx - 2)
                           .arg(s.fx + 2),
                       QStringLiteral("ellipse %1 295 %2 299 #000080 3 #fffbf0")
                           .arg(978 - s.fx)
                           .arg(982 - s.fx)};
}

// Expected calls of info, with the numbers passed as finished text so that rounding is spelled out
// in each case. When there is no image, the size, a` and Z carry that phrase, and orientation and
// reality are empty.
QStringList panel(const QString& size, const QString& orientation, const QString& reality,
                  const QString& a, const QString& acarka, const QString& f, const QString& z) {
    // The values come before their labels: the column at x 800 is complete before the one at x 770
    // begins. Regrouping them by row would no longer match the drawing order.
    return {text(720, 50, navy, 20, QStringLiteral("Obraz je:")),
            text(800, 50, blue, 20, size),
            text(800, 70, blue, 20, orientation),
            text(800, 90, blue, 20, reality),
            text(800, 130, red, 20, a),
            text(800, 150, red, 20, acarka),
            text(800, 170, red, 20, f),
            text(800, 190, red, 20, z),
            text(770, 130, red, 20, QStringLiteral("a=")),
            text(770, 150, red, 20, QStringLiteral("a`=")),
            text(770, 170, red, 20, QStringLiteral("f=")),
            text(770, 190, red, 20, QStringLiteral("Z="))};
}

const QString reduced = QStringLiteral("zmenšený");
const QString sameSize = QStringLiteral("stejně velký");
const QString enlarged = QStringLiteral("zvětšený");
const QString inverted = QStringLiteral("převrácený");
const QString upright = QStringLiteral("vzpřímený");
const QString real = QStringLiteral("skutečný");
const QString virtual_ = QStringLiteral("neskutečný");
const QString noImage = QStringLiteral("obraz neexistuje");

// The start-up scene with every check box ticked, call by call.
const QStringList startUp = {
    "fill 0 0 977 585 #fffbf0",
    "line 30 297 947 297 #000000 1 solid",
    "line 490 583 490 10 #000080 3 solid",
    "line 470 30 490 10 #000080 3 solid",
    "line 490 10 510 30 #000080 3 solid",
    "line 470 563 490 583 #000080 3 solid",
    "line 490 583 510 563 #000080 3 solid",
    "line 300 297 300 155 #ff0000 3 solid",
    "line 300 155 289 170 #ff0000 3 solid",
    "line 300 155 311 170 #ff0000 3 solid",
    "text 400 267 #000080 30 F",
    "text 580 267 #000080 30 F\u00B4",
    "ellipse 398 295 402 299 #000080 3 #fffbf0",
    "ellipse 578 295 582 299 #000080 3 #fffbf0",
    "line 300 155 490 155 #008000 1 solid",
    "line 490 155 742 550 #008000 1 solid",
    "line 300 155 828 550 #ff0000 1 solid",
    "line 300 155 490 424 #0000ff 1 solid",
    "line 490 424 970 424 #0000ff 1 solid",
    "line 661 297 661 424 #0000ff 3 solid",
    "line 661 424 650 409 #0000ff 3 solid",
    "line 661 424 672 409 #0000ff 3 solid",
    "text 720 50 #000080 20 Obraz je:",
    "text 800 50 #0000ff 20 zmenšený",
    "text 800 70 #0000ff 20 převrácený",
    "text 800 90 #0000ff 20 skutečný",
    "text 800 130 #ff0000 20 190",
    "text 800 150 #ff0000 20 171",
    "text 800 170 #ff0000 20 90",
    "text 800 190 #ff0000 20 -0.9",
    "text 770 130 #ff0000 20 a=",
    "text 770 150 #ff0000 20 a`=",
    "text 770 170 #ff0000 20 f=",
    "text 770 190 #ff0000 20 Z=",
};

// Takes the list by value, so the shared startUp stays as it is.
QStringList withComma(QStringList ops) {
    // Z is the only number in startUp with a decimal separator; the leading space ties the match
    // to the start of that number.
    ops.replaceInStrings(QStringLiteral(" -0.9"), QStringLiteral(" -0,9"));
    return ops;
}

} // namespace

// Uses the literal list instead of bench() and panel(), so a mistake in those helpers cannot hide
// here. For this scene a = 490 - 300 = 190 and f = 490 - 400 = 90, which gives a` = 190 * 90 /
// (190 - 90) = 171 and Z = -171 / 190 = -0.9.
TEST(ConvergingPicture, StartUpSceneWithEverythingOn) {
    ConvergingWindow w;
    EXPECT_EQ(lines(w.draw({300, 155, 400})), lines(startUp));
}

// Each case follows from a = 490 - objx, f = 490 - fx and a` = a * f / (a - f). A positive a` puts
// a real, inverted image right of the lens; a negative one puts a virtual, upright image on its
// left. For {400, 155, 300}, a = 90 and f = 190 give a` = -171, hence x = 490 - 171 = 319. The
// height 142 * 1.9 = 269.8 loses its fraction before it is taken from 297, so the tip lies at 28,
// not 27.
TEST(ConvergingPicture, ScenesDrawEveryBranch) {
    // Z comes from a` after its fraction is cut: with a = 440 and f = 161, a` = 253.9 is shown as
    // 253, and 253 / 440 = 0.575 prints as -0.57, where the uncut value would give -0.58. The tie
    // at 360 and 45 is exactly 0.125 and goes to the even digit, -0.12.
    struct Case {
        const char* what;
        // objx, objy and fx, then the switches p1, p2, p3, obraz and info. Switches left out count
        // as on, so the short form draws everything.
        Scene scene;
        QStringList after; // what follows the bench
    };
    // The focal ray and the image tip are computed separately and may differ by a pixel. For {459,
    // 40, 218} the ray meets the lens at y 7 but the tip is at 16, so the parallel part to x 970
    // is drawn; for {400, 155, 315} the tip is at 6, above 10, and that part is missing. With the
    // object in F, the arrow is still drawn far outside the picture, at x = 490 - 190 * 190 =
    // -35610.
    const Case cases[] = {
        {"virtual image",
         {400, 155, 300},
         QStringList{line(400, 155, 490, 155, green, 1), line(490, 155, 1020, 550, green, 1),
                     line(490, 155, 310, 20, green, 1, "dash"), line(400, 155, 650, 550, red, 1),
                     line(400, 155, 315, 20, red, 1, "dash"),
                     line(300, 297, 400, 155, blue, 1, "dashdot"), line(400, 155, 490, 28, blue, 1),
                     line(490, 28, 970, 28, blue, 1), line(490, 28, 10, 28, blue, 1, "dash")} +
             arrow(319, 28, 15, blue) +
             panel(enlarged, upright, virtual_, "90", "-171", "190", "1.9")},
        {"object in the focal point: no focal ray, no image",
         {300, 155, 300},
         QStringList{line(300, 155, 490, 155, green, 1), line(490, 155, 1020, 550, green, 1),
                     line(490, 155, 310, 20, green, 1, "dash"), line(300, 155, 828, 550, red, 1),
                     line(300, 155, 120, 20, red, 1, "dash")} +
             arrow(-35610, -26683, 15, blue) +
             panel(noImage, "", "", "190", noImage, "190", noImage)},
        {"one pixel left of F: real image far right",
         {49, 40, 50},
         QStringList{line(49, 40, 490, 40, green, 1), line(490, 40, 1365, 550, green, 1),
                     line(49, 40, 924, 550, red, 1), line(49, 40, 490, 113377, blue, 1),
                     line(490, 113377, 970, 113377, blue, 1)} +
             arrow(194530, 113377, -15, blue) +
             panel(enlarged, inverted, real, "441", "194040", "440", "-440")},
        {"one pixel right of F: virtual image far left",
         {51, 40, 50},
         QStringList{line(51, 40, 490, 40, green, 1), line(490, 40, 1365, 550, green, 1),
                     line(490, 40, 456, 20, green, 1, "dash"), line(51, 40, 922, 550, red, 1),
                     line(51, 40, 17, 20, red, 1, "dash"),
                     line(50, 297, 51, 40, blue, 1, "dashdot"), line(51, 40, 490, -112783, blue, 1),
                     line(490, -112783, 10, -112783, blue, 1, "dash")} +
             // The tip: -257/439 held extended, times -193160, falls just short of 113080.
             arrow(-192670, -112782, 15, blue) +
             panel(enlarged, upright, virtual_, "439", "-193160", "440", "440")},
        {"extended precision: image tip at 42, the focal ray at 41",
         {270, 169, 50},
         QStringList{line(270, 169, 490, 169, green, 1), line(490, 169, 1801, 550, green, 1),
                     line(490, 169, -22, 20, green, 1, "dash"), line(270, 169, 924, 550, red, 1),
                     line(270, 169, 14, 20, red, 1, "dash"),
                     line(50, 297, 270, 169, blue, 1, "dashdot"), line(270, 169, 490, 41, blue, 1),
                     line(490, 41, 970, 41, blue, 1), line(490, 41, 10, 41, blue, 1, "dash")} +
             arrow(50, 42, 15, blue) +
             panel(enlarged, upright, virtual_, "220", "-440", "440", "2")},
        {"12.5 rounds to even",
         {130, 155, 450, false, false, false, false, true},
         panel(reduced, inverted, real, "360", "45", "40", "-0.12")},
        {"0.575 is held just below",
         {50, 155, 329, false, false, false, false, true},
         panel(reduced, inverted, real, "440", "253", "161", "-0.57")},
        {"twice the focal length",
         {90, 155, 290, false, false, false, true, true},
         arrow(890, 439, -15, blue) + panel(sameSize, inverted, real, "400", "400", "200", "-1")},
        {"same size by truncation",
         {40, 270, 261, false, false, false, false, true},
         panel(sameSize, inverted, real, "450", "466", "229", "-1.04")},
        {"image tip above y 10: no parallel part of the focal ray",
         {400, 155, 315, true, false, true, false, false},
         {line(400, 155, 490, 155, green, 1), line(490, 155, 978, 550, green, 1),
          line(490, 155, 324, 20, green, 1, "dash"), line(315, 297, 400, 155, blue, 1, "dashdot"),
          line(400, 155, 490, 5, blue, 1), line(490, 5, 10, 5, blue, 1, "dash")}},
        {"the image tip, not the lens height, decides the parallel part",
         {459, 40, 218, false, false, true, false, false},
         {line(218, 297, 459, 40, blue, 1, "dashdot"), line(459, 40, 490, 7, blue, 1),
          line(490, 7, 970, 7, blue, 1), line(490, 7, 10, 7, blue, 1, "dash")}},
        {"smallest object, F farthest",
         {40, 270, 50},
         QStringList{line(40, 270, 490, 270, green, 1), line(490, 270, 5054, 550, green, 1),
                     line(40, 270, 4706, 550, red, 1), line(40, 270, 490, 1485, blue, 1),
                     line(490, 1485, 970, 1485, blue, 1)} +
             arrow(20290, 1485, -15, blue) +
             panel(enlarged, inverted, real, "450", "19800", "440", "-44")},
        {"largest object nearest the lens, F nearest",
         {460, 40, 450},
         QStringList{line(460, 40, 490, 40, green, 1), line(490, 40, 571, 550, green, 1),
                     line(490, 40, 487, 20, green, 1, "dash"), line(460, 40, 519, 550, red, 1),
                     line(460, 40, 458, 20, red, 1, "dash"),
                     line(450, 297, 460, 40, blue, 1, "dashdot"), line(460, 40, 490, -731, blue, 1),
                     line(490, -731, 10, -731, blue, 1, "dash")} +
             arrow(370, -731, 15, blue) +
             panel(enlarged, upright, virtual_, "30", "-120", "40", "4")},
        {"smallest object nearest the lens, F farthest",
         {460, 270, 50, true, true, true, false, false},
         {line(460, 270, 490, 270, green, 1), line(490, 270, 5054, 550, green, 1),
          line(490, 270, -3584, 20, green, 1, "dash"), line(460, 270, 771, 550, red, 1),
          line(460, 270, 183, 20, red, 1, "dash"), line(50, 297, 460, 270, blue, 1, "dashdot"),
          line(460, 270, 490, 269, blue, 1), line(490, 269, 970, 269, blue, 1),
          line(490, 269, 10, 269, blue, 1, "dash")}},
        {"largest object far away, F nearest",
         {40, 40, 450},
         QStringList{line(40, 40, 490, 40, green, 1), line(490, 40, 571, 550, green, 1),
                     line(40, 40, 932, 550, red, 1), line(40, 40, 490, 322, blue, 1),
                     line(490, 322, 970, 322, blue, 1)} +
             arrow(533, 322, -15, blue) +
             panel(reduced, inverted, real, "450", "43", "40", "-0.1")},
    };
    // One window serves all cases, so a pen style or flag that leaks from one redraw into the next
    // shows up as a difference, for instance a dashed pen left by a virtual image.
    ConvergingWindow w;
    for (const Case& k : cases)
        EXPECT_EQ(lines(w.draw(k.scene)), lines(bench(k.scene) + k.after)) << k.what;
}

TEST(ConvergingPicture, PanelShowsTheDecimalSeparator) {
    SeparatorGuard guard;
    ConvergingWindow w;
    // Set after the window is created: the redraw itself must pick up the separator.
    core::setDecimalSeparator(U',');
    EXPECT_EQ(lines(w.draw({300, 155, 400})), lines(withComma(startUp)));
    // Z is exactly -0.125 here, so this also shows that the comma does not change the rounding to
    // even.
    const Scene tie{130, 155, 450, false, false, false, false, true};
    EXPECT_EQ(lines(w.draw(tie)),
              lines(bench(tie) + panel(reduced, inverted, real, "360", "45", "40", "-0,12")));
}

// The steps share one canvas, and a later step inherits whatever it does not set itself. The table
// pins the pen and position each step hands on; reordering the steps or dropping an assignment can
// therefore change what a later one draws.
TEST(ConvergingPicture, StepsLeaveTheCanvasSettings) {
    struct Case {
        const char* what;
        Scene scene;
        // A pointer to the step, so that one loop can call each of them on its own, outside the
        // normal redraw.
        void (core::Lens::*step)(core::Canvas&);
        QRgb colour;
        int width;
        platform::PenStyle style;
        // The end of the step's last line: for obraz, the second stroke of the arrow head at (672,
        // 409), 11 right of the tip and 15 above it.
        core::Point pos;
    };
    using platform::clBlue, platform::clGreen, platform::clRed, platform::clNavy;
    const Scene startScene{300, 155, 400}, virtualScene{400, 155, 300};
    const Case cases[] = {
        {"kresba", startScene, &core::Lens::kresba, clNavy, 3, psSolid, {510, 563}},
        {"kresbaobj", startScene, &core::Lens::kresbaobj, clRed, 3, psSolid, {311, 170}},
        {"p1, real image", startScene, &core::Lens::p1, clGreen, 1, psSolid, {742, 550}},
        {"p1, virtual image", virtualScene, &core::Lens::p1, clGreen, 1, psDash, {310, 20}},
        {"p2, real image", startScene, &core::Lens::p2, clRed, 1, psSolid, {828, 550}},
        {"p2, virtual image", virtualScene, &core::Lens::p2, clRed, 1, psDash, {315, 20}},
        {"p3, real image", startScene, &core::Lens::p3, clBlue, 1, psSolid, {970, 424}},
        {"p3, virtual image", virtualScene, &core::Lens::p3, clBlue, 1, psDash, {10, 28}},
        {"obraz", startScene, &core::Lens::obraz, clBlue, 3, psSolid, {672, 409}},
    };
    ConvergingWindow w;
    // Holds one reference across the redraws below; it relies on draw() keeping the same canvas
    // object.
    platform::Canvas& c = w.canvas();
    for (const Case& k : cases) {
        // Every optional step starts from what kresbaf leaves: a navy 3-px solid pen.
        Scene bare = k.scene;
        // With the options off, the redraw still computes the image for this scene but ends with
        // kresbaf, so the step under test finds the right lens values and a known pen.
        bare.p1 = bare.p2 = bare.p3 = bare.obraz = bare.info = false;
        w.draw(bare);
        // Stops the test if the starting pen is not the expected one, since the checks after the
        // step would then prove little.
        ASSERT_EQ(c.pen.width, 3);
        (w.lens().*k.step)(c);
        EXPECT_EQ(c.pen.color, k.colour) << k.what;
        EXPECT_EQ(c.pen.width, k.width) << k.what;
        EXPECT_EQ(c.pen.style, k.style) << k.what;
        EXPECT_EQ(c.penPos(), k.pos) << k.what;
    }

    // kresbaf: the navy font of the labels, the pen after the "F´" label.
    w.draw({300, 155, 400, false, false, false, false, false});
    EXPECT_EQ(c.pen.color, clNavy);
    EXPECT_EQ(c.pen.width, 3);
    EXPECT_EQ(c.pen.style, psSolid);
    EXPECT_EQ(c.font.color, clNavy);
    EXPECT_EQ(c.font.height, 30);
    // The label starts at 980 - 400 = 580 and moves the pen by its own width. The two dots are
    // drawn after it, so this also pins that an ellipse leaves the position alone. Measuring with
    // the canvas font keeps the test independent of the fonts installed.
    EXPECT_EQ(
        c.penPos(),
        (core::Point{580 + QFontMetrics(c.qfont(30)).horizontalAdvance(QStringLiteral("F\u00B4")),
                     267}));
    // info: the red font of the numbers stays.
    w.lens().info(c);
    EXPECT_EQ(c.font.color, clRed);
    EXPECT_EQ(c.font.height, 20);
}

// With a equal to f the ray would run parallel to the lens and never meet it, so p3 must give up
// without a line. It still sets colour and width before it does, which the checks at the end pin.
TEST(ConvergingPicture, FocalRayInTheFocalPointDrawsNothingAndClearsItsFlag) {
    ConvergingWindow w;
    w.draw({300, 155, 300, false, false, false, false, false});
    platform::Canvas& c = w.canvas();
    // Differs from the solid style the redraw leaves, so an assignment inside p3 would be noticed.
    c.pen.style = psDashDot;
    const core::Point pos = c.penPos();
    // The redraw ran with the options off, so the flag is raised by hand to let p3 clear it. p1on
    // is raised as a control: it must survive.
    Unit1::lens.p3on = 1;
    Unit1::lens.p1on = 1;
    EXPECT_EQ(w.record([&](core::Canvas& r) { w.lens().p3(r); }), QStringList{});
    EXPECT_EQ(Unit1::lens.p3on, 0);
    EXPECT_EQ(Unit1::lens.p1on, 1);
    // Only the lens flag changes; the check box was off from the scene and stays off.
    EXPECT_EQ(w.form().CheckBox3->isChecked(), false) << "the box is not touched";
    EXPECT_EQ(c.pen.color, platform::clBlue);
    EXPECT_EQ(c.pen.width, 1);
    EXPECT_EQ(c.pen.style, psDashDot) << "the style stays as it was";
    EXPECT_EQ(c.penPos(), pos);
}

// Looks at real pixels, which the recorded calls cannot show. The points lie inside the shapes:
// (300, 220) on the object's shaft between y 155 and 297, (661, 360) on the image's between 297
// and 424.
TEST(ConvergingPicture, PictureShowsTheColours) {
    ConvergingWindow w;
    // Masks out the alpha byte, so only red, green and blue are compared.
    auto rgb = [&](const QImage& im, int x, int y) { return im.pixel(x, y) & 0xffffff; };
    w.draw({300, 155, 400});
    QImage im = w.picture();
    ASSERT_EQ(im.size(), QSize(977, 585));
    EXPECT_EQ(rgb(im, 5, 5), platform::clCream & 0xffffff) << "background";
    EXPECT_EQ(rgb(im, 960, 570), platform::clCream & 0xffffff) << "background";
    EXPECT_EQ(rgb(im, 300, 220), platform::clRed & 0xffffff) << "object arrow";
    EXPECT_EQ(rgb(im, 661, 360), platform::clBlue & 0xffffff) << "image arrow";
    EXPECT_EQ(rgb(im, 700, 297), platform::clBlack & 0xffffff) << "axis";
    EXPECT_EQ(rgb(im, 490, 100), platform::clNavy & 0xffffff) << "lens";

    // The focal ray's backward extension along y = 28: dashes in blue, gaps in cream.
    w.draw({400, 155, 300});
    im = w.picture();
    int dash = 0, gap = 0;
    for (int x = 330; x <= 460; ++x) { // clear of the rays crossing it and of the lens
        const QRgb p = rgb(im, x, 28);
        dash += p == (platform::clBlue & 0xffffff);
        gap += p == (platform::clCream & 0xffffff);
        // The row above must be pure background, which shows that the line is one pixel thick.
        ASSERT_EQ(rgb(im, x, 27), platform::clCream & 0xffffff) << x;
    }
    // 330 to 460 inclusive is 131 pixels. The exact sum means that each is either full blue or
    // full cream, so smoothed edges with mixed colours would fail.
    EXPECT_EQ(dash + gap, 131);
    EXPECT_GT(dash, gap);
    EXPECT_GT(gap, 0);
}

// Draws the start-up scene {300, 155, 400} with all five options through the command-line renderer
// and expects the same calls as from the window, so the two cannot drift apart for this scene.
TEST(ConvergingRender, AcceptanceCommand) {
    const QStringList args = {"--lens", "converging", "--objx", "300",    "--objy",
                              "155",    "--fx",       "400",    "--show", "p1,p2,p3,obraz,info",
                              "--ops"};
    EXPECT_EQ(lines(render(args, QStringLiteral("C"))), lines(startUp));
    // The separator comes from the locale at start-up.
    EXPECT_EQ(lines(render(args, QStringLiteral("cs_CZ.UTF-8"))), lines(withComma(startUp)));
}
