// A scene typed as numbers: the nearest scene the scroll bars hold, what the dialog says, and
// the one line for a value that is not good.
#include "core/formats/numfmt.h"
#include "core/optics/typed.h"

#include <gtest/gtest.h>

using namespace core;
using namespace std::string_view_literals;

namespace {

// The picture's separator for one test, put back after it.
struct Separator {
    // The initialiser saves the current separator before the body replaces it. The setting
    // outlives a test, so the destructor must put the old one back even when an ASSERT leaves the
    // test early.
    explicit Separator(char32_t s) : old(decimalSeparator()) { setDecimalSeparator(s); }
    ~Separator() { setDecimalSeparator(old); }
    char32_t old;
};

// The scene handed in along with the typed values. Typing replaces the first three numbers only;
// the other five are uneven on purpose of the comparison, so that a lost or swapped one shows.
const Scene ticked{300, 155, 400, 1, 0, 1, 1, 0};

} // namespace

// One pixel is 1 mm, the converging lens stands at x 490, the diverging one at 600, the axis at y
// 297. So 25, 10 and 4 cm give objx 490 - 250 = 240, fx 490 - 100 = 390 and objy 297 - 40 = 257.
TEST(TypedScene, NearestSceneTheBarsHold) {
    const Separator comma(U',');
    // Halves of a pixel go to the even distance: 19,05 cm is 190.5 pixels and becomes 190, while
    // 10,15 cm is 101.5 and becomes 102. A false fourth member of the input means that the numbers
    // are pixels, not centimetres.
    const struct {
        LensKind lens;
        TypedInput in;
        int objx, objy, fx;
        const char* says;
    } cases[] = {
        // The textbook problem: a = 25 cm, f = 10 cm, y = 4 cm; 1 px is 1 mm.
        {LensKind::Converging, {"25", "10", "4"}, 240, 257, 390, "Nastaví se přesně zadaná scéna."},
        {LensKind::Converging,
         {"19,05", "10.0", " 4,2 "},
         300,
         255,
         390,
         "Nastaví se a = 19 cm, f = 10 cm, y = 4,2 cm"},
        {LensKind::Converging,
         {"190", "100", "42", false},
         300,
         255,
         390,
         "Nastaví se přesně zadaná scéna."},
        // Beyond the bars: the nearest end of each.
        {LensKind::Converging,
         {"100", "1", "50"},
         40,
         40,
         450,
         "Nastaví se a = 45 cm, f = 4 cm, y = 25,7 cm"},
        {LensKind::Converging,
         {"0,1", "0,1", "0,1"},
         460,
         270,
         450,
         "Nastaví se a = 3 cm, f = 4 cm, y = 2,7 cm"},
        // A diverging lens's f as textbooks give it, or as the panel shows it.
        {LensKind::Diverging,
         {"30", "-20", "10"},
         300,
         197,
         400,
         "Nastaví se přesně zadaná scéna."},
        {LensKind::Diverging,
         {"30", "\u221220", "10"},
         300,
         197,
         400,
         "Nastaví se přesně zadaná scéna."},
        {LensKind::Diverging,
         {"30", "20", "10,15"},
         300,
         195,
         400,
         "Nastaví se a = 30 cm, f = 20 cm, y = 10,2 cm"},
        // An exponent, leading zeros, the digits and separator of an Arabic keyboard.
        {LensKind::Converging,
         {"2.5e1", "0000000000000000010", "40E-1"},
         240,
         257,
         390,
         "Nastaví se přesně zadaná scéna."},
        {LensKind::Converging,
         {"\u0662\u0665", "\u06F1\u06F0", "4\u066B0"},
         240,
         257,
         390,
         "Nastaví se přesně zadaná scéna."},
        // A digit past the places read still makes the value inexact; a tiny one is positive.
        {LensKind::Converging,
         {"25,0000000000001", "10", "1e-30"},
         240,
         270,
         390,
         "Nastaví se a = 25 cm, f = 10 cm, y = 2,7 cm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.in.a) + " " + std::string(c.in.f) + " " + std::string(c.in.y));
        const TypedScene t = typedScene(c.lens, ticked, c.in);
        // Stops the test before the next line dereferences a scene that is not there.
        ASSERT_TRUE(t.scene) << t.error;
        EXPECT_EQ(*t.scene, (Scene{c.objx, c.objy, c.fx, 1, 0, 1, 1, 0}));
        EXPECT_EQ(t.nearest, c.says);
        // The flag and the sentence must agree: exact is set just when nothing was rounded or
        // moved to the end of a bar.
        EXPECT_EQ(t.exact, t.nearest == "Nastaví se přesně zadaná scéna.");
    }
}

// The sign of f depends on the lens: a converging lens refuses a negative f with its own message,
// while a diverging one takes it, so -1e308 fails there for its size and not its sign.
TEST(TypedScene, BadValuesNameTheField) {
    const std::string nines(32, '9');
    const struct {
        LensKind lens;
        TypedInput in;
        // Index of the first bad value in the order a, f, y: 0, 1 or 2.
        int field;
        const char* error;
    } cases[] = {
        {LensKind::Converging, {"", "10", "4"}, 0, "a chybí"},
        {LensKind::Converging, {"25", "ten", "4"}, 1, "f není číslo: „ten“"},
        {LensKind::Converging, {"25", "10", "4,2,1"}, 2, "y není číslo: „4,2,1“"},
        {LensKind::Converging, {"25", "10", "1e"}, 2, "y není číslo: „1e“"},
        {LensKind::Converging, {"e5", "10", "4"}, 0, "a není číslo: „e5“"},
        {LensKind::Converging, {"25", "10\0"sv, "4"}, 1, "f není číslo: „10\\x00“"},
        {LensKind::Converging, {"25", "10", "4\0,5"sv}, 2, "y není číslo: „4\\x00,5“"},
        {LensKind::Converging, {"-25", "10", "4"}, 0, "a musí být větší než nula"},
        {LensKind::Converging,
         {"25", "-10", "4"},
         1,
         "ohnisková vzdálenost spojky musí být kladná"},
        {LensKind::Diverging, {"25", "0,0", "4"}, 1, "f musí být větší než nula"},
        {LensKind::Diverging, {"25", "10", "-"}, 2, "y není číslo: „-“"},
        {LensKind::Converging, {"-1e-30", "10", "4"}, 0, "a musí být větší než nula"},
        // Longer than any bench; the value shown cut short.
        {LensKind::Diverging,
         {"25", "10", "1234567890"},
         2,
         "y je příliš velké číslo: „1234567890“"},
        {LensKind::Converging,
         {nines, "10", "4"},
         0,
         "a je příliš velké číslo: „99999999999999999999…“"},
        {LensKind::Diverging, {"25", "-1e308", "4"}, 1, "f je příliš velké číslo: „-1e308“"},
        {LensKind::Converging,
         {"25", "10", "1e99999999999999999999"},
         2,
         "y je příliš velké číslo: „1e999999999999999999…“"},
    };
    for (const auto& c : cases) {
        const TypedScene t = typedScene(c.lens, ticked, c.in);
        EXPECT_FALSE(t.scene) << c.error;
        EXPECT_EQ(t.field, c.field) << c.error;
        EXPECT_EQ(t.error, c.error);
    }
}

TEST(TypedScene, StartingValuesReadBackAsTheScene) {
    for (char32_t separator : {U',', U'.', U'\u066B'}) {
        // Lives for one turn of the loop, so writing and reading the values use the same
        // separator.
        const Separator s(separator);
        for (LensKind lens : {LensKind::Converging, LensKind::Diverging})
            for (bool cm : {true, false}) {
                const auto v = typedValues(lens, {301, 158, 399}, cm);
                // Starts from a default scene, so the three positions compared below can come only
                // from the typed text.
                const TypedScene t = typedScene(lens, {}, {v[0], v[1], v[2], cm});
                ASSERT_TRUE(t.scene) << t.error;
                EXPECT_EQ(*t.scene, (Scene{301, 158, 399}));
                EXPECT_TRUE(t.exact);
            }
    }
    // The expected texts below contain a dot, and the loop's separators have already been put
    // back.
    const Separator dot(U'.');
    // 490 - 301 = 189, 490 - 399 = 91 and 297 - 158 = 139 pixels, shown as tenths of a centimetre.
    EXPECT_EQ(typedValues(LensKind::Converging, {301, 158, 399}, true),
              (std::array<std::string, 3>{"18.9", "9.1", "13.9"}));
    // The same positions measured from the lens at 600: 299 and 201. Pixels are whole, so no
    // separator appears.
    EXPECT_EQ(typedValues(LensKind::Diverging, {301, 158, 399}, false),
              (std::array<std::string, 3>{"299", "201", "139"}));
}
