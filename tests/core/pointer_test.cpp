// Taking hold of the object and the focal points with the pointer: what a press reaches, and the
// scroll bar positions a drag sets, for both lenses.
#include "core/optics/converging.h"
#include "core/optics/diverging.h"
#include "core/optics/pointer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using core::Grab;

template <class L> struct PointerTest : ::testing::Test { L lens; };

struct LensName {
    template <class L> static std::string GetName(int) {
        return std::is_same_v<L, core::Converging> ? "converging" : "diverging";
    }
};

using Lenses = ::testing::Types<core::Converging, core::Diverging>;
TYPED_TEST_SUITE(PointerTest, Lenses, LensName);

const char* name(Grab g) {
    switch (g) {
    case Grab::Tip:
        return "tip";
    case Grab::Shaft:
        return "shaft";
    case Grab::Focus:
        return "focus";
    case Grab::Mirror:
        return "mirror";
    default:
        return "none";
    }
}

TYPED_TEST(PointerTest, PressReachesTipShaftAndFocalPoints) {
    struct Case {
        core::Scene scene;
        core::Point at;
        Grab expected;
    };
    const core::Scene start{300, 155, 400};
    // The object standing on the focal point, short enough for the tip to reach it too.
    const core::Scene onFocus{400, 292, 400}, footOnFocus{400, 155, 400};
    // The other focal point, as far beyond the lens as fx is before it.
    const int mirror = 2 * core::lensX(this->lens.kind()) - 400;
    const Case cases[] = {
        {start, {300, 155}, Grab::Tip},
        {start, {306, 155}, Grab::Tip},
        {start, {304, 151}, Grab::Tip},  // 4² + 4² ≤ 6²
        {start, {305, 150}, Grab::None}, // 5² + 5² > 6², above the tip: no shaft there
        {start, {300, 148}, Grab::None},
        {start, {307, 155}, Grab::None}, // past the tip, level with it: not the shaft either
        {start, {300, 162}, Grab::Shaft},
        {start, {304, 200}, Grab::Shaft},
        {start, {296, 297}, Grab::Shaft},
        {start, {300, 301}, Grab::Shaft},
        {start, {305, 200}, Grab::None},
        {start, {300, 302}, Grab::None},
        {start, {400, 297}, Grab::Focus},
        {start, {406, 297}, Grab::Focus},
        {start, {400, 291}, Grab::Focus},
        {start, {404, 301}, Grab::Focus},
        {start, {407, 297}, Grab::None},
        {start, {400, 304}, Grab::None},
        {start, {mirror, 297}, Grab::Mirror},
        {start, {mirror + 4, 301}, Grab::Mirror},
        {start, {mirror - 7, 297}, Grab::None},
        {start, {mirror, 290}, Grab::None},
        {onFocus, {400, 295}, Grab::Tip},
        {onFocus, {400, 297}, Grab::Tip},
        {footOnFocus, {400, 297}, Grab::Focus},
        {footOnFocus, {400, 280}, Grab::Shaft},
    };
    for (const Case& c : cases) {
        static_cast<core::Scene&>(this->lens) = c.scene;
        EXPECT_STREQ(name(core::grabAt(this->lens.kind(), this->lens, c.at)), name(c.expected))
            << "scene " << c.scene.objx << "," << c.scene.objy << "," << c.scene.fx << " at "
            << c.at.x << "," << c.at.y;
    }
}

TYPED_TEST(PointerTest, DragSetsOnlyTheBarsOfWhatIsHeldWithinTheirRanges) {
    const core::LensKind kind = this->lens.kind();
    const core::ScrollBars bars = core::scrollBars(kind);
    const core::Controls now{155, 300, 400, true, false, true, false, true};
    struct Case {
        Grab grab;
        core::Point to;
        int velikost, poloha, ohnisko;
    };
    const Case cases[] = {
        {Grab::None, {10, 10}, 155, 300, 400},
        {Grab::Tip, {250, 100}, 210, 250, 400},
        {Grab::Tip, {0, 0}, bars.velikost.max, bars.poloha.min, 400},
        {Grab::Tip, {976, 584}, bars.velikost.min, bars.poloha.max, 400},
        {Grab::Tip, {300, 40}, 270, 300, 400},
        {Grab::Tip, {300, 270}, 40, 300, 400},
        {Grab::Shaft, {123, 10}, 155, 123, 400},
        {Grab::Shaft, {-5, 500}, 155, bars.poloha.min, 400},
        {Grab::Shaft, {2000, 500}, 155, bars.poloha.max, 400},
        {Grab::Focus, {321, 0}, 155, 300, 321},
        {Grab::Focus, {0, 297}, 155, 300, bars.ohnisko.min},
        {Grab::Focus, {976, 297}, 155, 300, bars.ohnisko.max},
        // The bar's point moves as far the other way, within the bar's range.
        {Grab::Mirror, {2 * core::lensX(kind) - 321, 0}, 155, 300, 321},
        {Grab::Mirror, {2000, 297}, 155, 300, bars.ohnisko.min},
        {Grab::Mirror, {0, 297}, 155, 300, bars.ohnisko.max},
    };
    for (const Case& c : cases) {
        const core::Controls after = core::dragTo(kind, c.grab, c.to, now);
        EXPECT_EQ(after.scrollBar1, c.velikost)
            << name(c.grab) << " to " << c.to.x << "," << c.to.y;
        EXPECT_EQ(after.scrollBar2, c.poloha) << name(c.grab) << " to " << c.to.x << "," << c.to.y;
        EXPECT_EQ(after.scrollBar3, c.ohnisko) << name(c.grab) << " to " << c.to.x << "," << c.to.y;
        EXPECT_EQ(after.checkBox1, now.checkBox1);
        EXPECT_EQ(after.checkBox5, now.checkBox5);
    }
}

// Where the lenses differ: how far along the axis the object and the focal point go.
TEST(PointerRanges, EachLensClampsToItsOwnBars) {
    const core::Controls now;
    using core::LensKind;
    EXPECT_EQ(core::dragTo(LensKind::Converging, Grab::Shaft, {970, 200}, now).scrollBar2, 460);
    EXPECT_EQ(core::dragTo(LensKind::Diverging, Grab::Shaft, {970, 200}, now).scrollBar2, 580);
    EXPECT_EQ(core::dragTo(LensKind::Converging, Grab::Focus, {970, 297}, now).scrollBar3, 450);
    EXPECT_EQ(core::dragTo(LensKind::Diverging, Grab::Focus, {970, 297}, now).scrollBar3, 560);
    EXPECT_EQ(core::dragTo(LensKind::Diverging, Grab::Tip, {520, 200}, now).scrollBar2, 520);
    EXPECT_EQ(core::dragTo(LensKind::Converging, Grab::Tip, {520, 200}, now).scrollBar2, 460);
}

} // namespace
