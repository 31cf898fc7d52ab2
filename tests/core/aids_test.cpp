// The teaching aids: what each adds to a scene's drawing calls, against values worked out by
// hand, and that the plain picture stays as it is beneath them.
#include "core/formats/numfmt.h"
#include "core/optics/lens.h"
#include "core/picture/renderer.h"
#include "core/picture/textraster.h"
#include "tests/core/ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace {

using core::Aids;
using core::LensKind;
using ops::Ops;
using ops::Scene;

constexpr LensKind conv = LensKind::Converging, div = LensKind::Diverging;
constexpr Aids twoF{true, false, false, false}, scale{false, true, false, false},
    sight{false, false, true, false}, lines{false, false, false, true},
    every{true, true, true, true};

Ops listed(LensKind kind, const Scene& s, Aids aids = {}) {
    return core::listing(core::pictureOf(kind, ops::toCore(s), aids));
}

// What the aids add, once it is checked that every plain call is still there, in its order.
Ops added(LensKind kind, const Scene& s, Aids aids) {
    const Ops plain = listed(kind, s), aided = listed(kind, s, aids);
    Ops extra;
    std::size_t i = 0;
    for (const std::string& op : aided)
        if (i < plain.size() && op == plain[i])
            ++i;
        else
            extra.push_back(op);
    EXPECT_EQ(i, plain.size()) << "a plain call is missing or out of order";
    return extra;
}

bool has(const Ops& ops, const std::string& op) {
    return std::find(ops.begin(), ops.end(), op) != ops.end();
}

const char* name(LensKind kind) {
    return kind == conv ? "converging" : "diverging";
}

// Scenes of both lenses: real and virtual images, an image in F, images out of the picture.
const std::pair<LensKind, Scene> scenes[] = {
    {conv, {300, 155, 400}}, {conv, {200, 155, 300}}, {conv, {330, 200, 280}},
    {conv, {300, 100, 300}}, {conv, {40, 270, 50}},   {div, {250, 120, 350}},
    {div, {40, 270, 50}},    {div, {580, 40, 560}},
};

// Each aid but the wide lines only adds calls; drawn after all of them the plain picture is as
// ever, so the pen, brush, font and current point they leave are the plain ones.
TEST(Aids, LeaveThePlainPictureAsItIs) {
    for (const auto& [kind, s] : scenes) {
        SCOPED_TRACE(std::string(name(kind)) + " " + std::to_string(s.objx) + "," +
                     std::to_string(s.objy) + "," + std::to_string(s.fx));
        for (Aids a : {twoF, scale, sight, Aids{true, true, true, false}})
            added(kind, s, a);
        for (const Scene& shown : {s, s.bare()}) {
            const std::unique_ptr<core::Lens> lens = core::makeLens(kind);
            core::Picture c;
            lens->aids = every;
            const Ops first = ops::draw(*lens, shown, c);
            EXPECT_EQ(ops::draw(*lens, shown, c), first);
            lens->aids = {};
            EXPECT_EQ(ops::lines(ops::draw(*lens, shown, c)), ops::lines(listed(kind, shown)));
        }
    }
}

// Dots and labels at twice the focal length, named after the focal point on their side; a
// mark beyond the picture is drawn there, out of sight.
TEST(Aids, TwoFMarks) {
    struct Case {
        LensKind kind;
        int fx, nearX;
        const char* nearLabel;
        int farX;
        const char* farLabel;
    } cases[] = {
        {conv, 300, 110, "2F", 870, "2F´"},  {conv, 400, 310, "2F", 670, "2F´"},
        {conv, 50, -390, "2F", 1370, "2F´"}, {div, 350, 100, "2F´", 1100, "2F"},
        {div, 500, 400, "2F´", 800, "2F"},   {div, 560, 520, "2F´", 680, "2F"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(name(t.kind)) + " fx " + std::to_string(t.fx));
        const Ops expected = {ops::text(t.nearX, 267, ops::navy, 30, t.nearLabel),
                              ops::text(t.farX, 267, ops::navy, 30, t.farLabel), ops::dot(t.nearX),
                              ops::dot(t.farX)};
        EXPECT_EQ(added(t.kind, Scene(45, 155, t.fx), twoF), expected);
    }
}

// Ticks every centimetre (10 px) from the lens out to the ends of the axis, longer every 5 cm
// with the distance in cm below, and the unit at the right end.
TEST(Aids, RulerAlongTheAxis) {
    struct Case {
        LensKind kind;
        int lensX, ticks;
        std::vector<std::string> numbers; // left of the lens outward, then right
    } cases[] = {
        {conv,
         490,
         91,
         {"5", "10", "15", "20", "25", "30", "35", "40", "45", "5", "10", "15", "20", "25", "30",
          "35", "40", "45", "cm"}},
        {div,
         600,
         91,
         {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55", "5", "10", "15", "20",
          "25", "30", "cm"}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(name(t.kind));
        const Ops extra = added(t.kind, Scene(300, 155, 400).bare(), scale);
        int ticks = 0;
        std::vector<std::string> numbers;
        for (const std::string& op : extra) {
            if (op.starts_with("line ") && op.ends_with(" #000000 1 solid")) ++ticks;
            if (op.starts_with("text ") && op.find(" 305 #000000 14 ") != std::string::npos)
                numbers.push_back(op.substr(op.rfind(' ') + 1));
        }
        EXPECT_EQ(ticks, t.ticks);
        EXPECT_EQ(numbers, t.numbers);
        const int minorLeft = t.lensX - 10, majorRight = t.lensX + 50;
        EXPECT_TRUE(has(extra, ops::line(minorLeft, 294, minorLeft, 301, "#000000", 1)));
        EXPECT_TRUE(has(extra, ops::line(majorRight, 291, majorRight, 304, "#000000", 1)));
        EXPECT_TRUE(has(extra, ops::line(30, 294, 30, 301, "#000000", 1))); // the axis's end
        EXPECT_FALSE(has(extra, ops::line(20, 294, 20, 301, "#000000", 1)));
        const int w = core::textWidth(14, "10");
        EXPECT_TRUE(has(extra, ops::text(t.lensX + 100 - w / 2, 305, "#000000", 14, "10")));
        EXPECT_TRUE(has(extra, ops::text(950, 305, "#000000", 14, "cm"))); // the unit
    }
}

// a, a`, f, y, y` in cm (1 px = 1 mm) and Z, with the panel's separator; what needs the image
// says what the panel says when there is none. a`, y` and Z only with the image or the panel
// ticked, their rows left empty without: unticked, they would give the image away.
TEST(Aids, ValuesInCentimetres) {
    const std::string none = "obraz neexistuje";
    struct Case {
        LensKind kind;
        Scene scene;
        char32_t separator;
        std::vector<std::string> values; // a, a`, f, y, y`
    } cases[] = {
        // a` and y` by the lens equation, rounded to the mm; here a` = 290 * 190 / 100 mm and
        // y` = -142 * 190 / 100 = -269.8 mm, where the picture's pixel is -269.
        {conv, Scene(200, 155, 300), U',', {"29 cm", "55,1 cm", "19 cm", "14,2 cm", "-27 cm"}},
        {conv, Scene(300, 100, 300), U',', {"19 cm", none, "19 cm", "19,7 cm", none}},
        {conv, Scene(330, 200, 280), U'.', {"16 cm", "-67.2 cm", "21 cm", "9.7 cm", "40.7 cm"}},
        // a` = -350 * 250 / 600 = -145.83 mm.
        {div, Scene(250, 120, 350), U'.', {"35 cm", "-14.6 cm", "25 cm", "17.7 cm", "7.4 cm"}},
        {div, Scene(40, 270, 50), U',', {"56 cm", "-27,7 cm", "55 cm", "2,7 cm", "1,3 cm"}},
    };
    // The boxes ticked, and whether the image's values are shown.
    const struct {
        const char* what;
        bool rays, obraz, info, image;
    } boxes[] = {
        {"no box", false, false, false, false}, {"rays alone", true, false, false, false},
        {"obraz", false, true, false, true},    {"info", false, false, true, true},
        {"every box", true, true, true, true},
    };
    const char* labels[] = {"a=", "a`=", "f=", "y=", "y`="};
    const bool ofImage[] = {false, true, false, false, true};
    const ops::SeparatorGuard guard;
    for (const Case& t : cases)
        for (const auto& b : boxes) {
            SCOPED_TRACE(std::string(name(t.kind)) + " " + std::to_string(t.scene.objx) + ", " +
                         b.what);
            core::setDecimalSeparator(t.separator);
            const Scene ticked(t.scene.objx, t.scene.objy, t.scene.fx, b.rays, b.rays, b.rays,
                               b.obraz, b.info);
            const Ops extra = added(t.kind, ticked, scale);
            const int x = t.kind == conv ? 560 : 470, top = t.kind == conv ? 50 : 400;
            // No Z: the panel gives it.
            EXPECT_FALSE(has(extra, ops::text(x, top + 100, ops::navy, 20, "Z=")));
            for (std::size_t row = 0; row < 5; ++row) {
                const bool shown = b.image || !ofImage[row];
                const int y = top + 20 * int(row);
                EXPECT_EQ(has(extra, ops::text(x, y, ops::navy, 20, labels[row])), shown);
                EXPECT_EQ(has(extra, ops::text(x + 35, y, ops::navy, 20, t.values[row])), shown)
                    << "row " << row << ": " << t.values[row] << "\n"
                    << ops::lines(extra);
            }
        }
}

// A marker at the edge toward an image (its box ticked) out of the picture: the shaft ends at
// the edge, and the distance of the image's tip beyond it, in cm with the scale aid.
TEST(Aids, MarkerTowardAnImageOutOfSight) {
    struct Case {
        const char* what;
        LensKind kind;
        Scene scene;
        bool inCm;
        int sx, sy, tipX, tipY; // the side and where the marker's tip is; sx = sy = 0: none
        std::string label;
    } cases[] = {
        {"right", conv, {200, 155, 300}, false, 1, 0, 973, 554, "65 px"},
        {"left", conv, {340, 270, 300}, false, -1, 0, 3, 169, "222 px"},
        {"above", conv, {400, 100, 300}, false, 0, -1, 319, 3, "77 px"},
        {"below", conv, {330, 180, 370}, true, 0, 1, 946, 581, "6,4 cm"},
        {"above and left", conv, {330, 200, 280}, true, -1, -1, 3, 3, "21,3 cm"},
        {"no image", conv, {300, 155, 300}, false, 0, 0, 0, 0, ""},
        {"in the picture", conv, {300, 155, 400}, false, 0, 0, 0, 0, ""},
        {"image box off", conv, Scene(200, 155, 300, true, true, true, false), false, 0, 0, 0, 0,
         ""},
        {"diverging", div, {40, 270, 50}, false, 0, 0, 0, 0, ""},
    };
    const ops::SeparatorGuard guard;
    core::setDecimalSeparator(U',');
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        const Ops without = added(t.kind, t.scene, t.inCm ? scale : Aids{});
        Ops extra = added(t.kind, t.scene, t.inCm ? Aids{false, true, true, false} : sight);
        extra.erase(extra.begin(), extra.begin() + std::ptrdiff_t(without.size()));
        if (t.sx == 0 && t.sy == 0) {
            EXPECT_TRUE(extra.empty()) << ops::lines(extra);
            continue;
        }
        ASSERT_EQ(extra.size(), 4u) << ops::lines(extra);
        EXPECT_EQ(extra[0],
                  ops::line(t.tipX - 24 * t.sx, t.tipY - 24 * t.sy, t.tipX, t.tipY, ops::blue, 3));
        const int w = core::textWidth(20, t.label);
        const int x = t.sx < 0 ? t.tipX + 30 : t.sx > 0 ? t.tipX - 30 - w : t.tipX - w / 2;
        const int y = t.sy < 0 ? t.tipY + 30 : t.sy > 0 ? t.tipY - 50 : t.tipY - 10;
        EXPECT_EQ(extra[3], ops::text(std::clamp(x, 2, 975 - w), y, ops::blue, 20, t.label));
    }
}

// Every line 3 px wide and solid; the dashed ones broken into dashes of their own length for
// each ray, the rays numbered in their colours; nothing else changes.
TEST(Aids, WideNumberedLines) {
    for (const auto& [kind, s] :
         {std::pair{conv, Scene(400, 250, 300)}, std::pair{conv, Scene(200, 155, 300)},
          std::pair{div, Scene(250, 120, 350)}}) {
        SCOPED_TRACE(std::string(name(kind)) + " " + std::to_string(s.objx));
        const Ops plain = listed(kind, s), wide = listed(kind, s, lines);
        auto notLines = [](const Ops& ops) {
            Ops out;
            for (const std::string& op : ops)
                if (!op.starts_with("line ")) out.push_back(op);
            return out;
        };
        Ops numbers;
        for (const std::string& op : notLines(wide))
            if (!has(plain, op)) numbers.push_back(op.substr(op.find('#')));
        EXPECT_EQ(numbers, (Ops{"#008000 18 1", "#ff0000 18 2", "#0000ff 18 3"}));
        Ops plainRest = notLines(plain), wideRest;
        for (const std::string& op : notLines(wide))
            if (has(plain, op)) wideRest.push_back(op);
        EXPECT_EQ(wideRest, plainRest);

        // Lengths of the short pieces by colour: the dashes.
        std::map<std::string, std::map<int, int>> dashes;
        for (const std::string& op : wide) {
            if (!op.starts_with("line ")) continue;
            std::istringstream in(op.substr(5));
            int x1, y1, x2, y2, width;
            std::string colour, style;
            in >> x1 >> y1 >> x2 >> y2 >> colour >> width >> style;
            EXPECT_EQ(width, 3) << op;
            EXPECT_EQ(style, "solid") << op;
            const int length = int(std::lround(std::hypot(x2 - x1, y2 - y1)));
            const bool barb = std::abs(x2 - x1) == 11 && std::abs(y2 - y1) == 15;
            if (length < 25 && x1 != x2 && !barb) ++dashes[colour][length];
        }
        auto mostly = [&](const std::string& colour) {
            const auto& counts = dashes[colour];
            return std::max_element(counts.begin(), counts.end(),
                                    [](auto a, auto b) { return a.second < b.second; })
                ->first;
        };
        auto some = [&](const std::string& colour, int length) {
            return dashes[colour][length - 1] + dashes[colour][length] + dashes[colour][length + 1];
        };
        if (s.objx == 200) { // a real image: no ray is extended back, nothing dashed
            EXPECT_TRUE(dashes[ops::green].empty() && dashes[ops::red].empty());
            continue;
        }
        // Ray 1 long dashes, ray 2 short ones, ray 3 a long and a short dash, and dotted
        // where it comes as if from F or goes on where it would without the lens.
        EXPECT_NEAR(mostly(ops::green), 18, 1);
        if (kind == conv) {
            EXPECT_NEAR(mostly(ops::red), 7, 1);
        }
        EXPECT_GT(some(ops::blue, 18), 0);
        EXPECT_GT(some(ops::blue, 5), 0);
        EXPECT_GT(dashes[ops::blue][0] + dashes[ops::blue][1] + dashes[ops::blue][2], 0);
    }
}

// The pixels where each aid draws, worked out from its geometry: what is there with the aid, and
// what the plain picture has in its place.
TEST(Aids, PixelsWhereTheAidsDraw) {
    using core::Color;
    // No box ticked: nothing else near these pixels. Then ray 1 alone, level from the tip to the
    // lens; and the image alone, its tip beyond the right edge, low down.
    const Scene bench = Scene(300, 155, 400).bare(),
                ray1(300, 155, 400, true, false, false, false, false),
                imageOff(200, 155, 300, false, false, false, true, false);
    const struct {
        const char* what;
        LensKind kind;
        Scene scene;
        Aids aids;
        int x, y;
        Color with, without;
    } cases[] = {
        // 2F at 2 * 400 - 490 = 310 and 3 * 490 - 800 = 670: the dot's navy outline on the axis.
        {"2F dot", conv, bench, twoF, 313, 297, core::clNavy, core::clBlack},
        {"2F´ dot", conv, bench, twoF, 667, 297, core::clNavy, core::clBlack},
        // Diverging: F´ at fx = 400 on the object's side, 2F´ at 200, 2F at 1000 (off the bench).
        {"2F´ dot, diverging", div, bench, twoF, 203, 297, core::clNavy, core::clBlack},
        // A centimetre tick 3 px above the axis at 48 cm, a 5-cm tick 6 px above at 45 cm.
        {"cm tick", conv, bench, scale, 480, 294, core::clBlack, core::clCream},
        {"5-cm tick", conv, bench, scale, 440, 291, core::clBlack, core::clCream},
        {"no tick between", conv, bench, scale, 485, 294, core::clCream, core::clCream},
        // The axis and the rays 3 px wide: the rows beside them.
        {"axis above", div, bench, lines, 100, 296, core::clBlack, core::clCream},
        {"axis below", conv, bench, lines, 100, 298, core::clBlack, core::clCream},
        {"ray 1 above", conv, ray1, lines, 400, 154, core::clGreen, core::clCream},
        {"ray 1 below", div, ray1, lines, 400, 156, core::clGreen, core::clCream},
        // The marker's tip at the right edge, across from the image.
        {"marker tip", conv, imageOff, sight, 973, 554, core::clBlue, core::clCream},
    };
    core::Renderer plain(core::pictureWidth, core::pictureHeight),
        aided(core::pictureWidth, core::pictureHeight);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pixel = [&](core::Renderer& r, Aids aids) {
            const core::Frame& f = r.render(core::pictureOf(c.kind, ops::toCore(c.scene), aids));
            return f.pixels.row(c.y)[c.x] & 0xffffff;
        };
        EXPECT_EQ(pixel(aided, c.aids), c.with & 0xffffff);
        EXPECT_EQ(pixel(plain, {}), c.without & 0xffffff);
    }
}

} // namespace
