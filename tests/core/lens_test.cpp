// What both lenses draw alike, each with its own constants: the start-up picture, the bench
// and the object, the panel with either decimal separator, the canvas settings each step leaves,
// and the handlers that take a control's value into the scene and redraw.
#include "core/picture/textraster.h"
#include "lenses.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace ops;

namespace {

template <class L> struct LensDrawing : ::testing::Test { L lens; };

struct LensName {
    template <class L> static std::string GetName(int) { return Traits<L>::name; }
};

using Lenses = ::testing::Types<core::Converging, core::Diverging>;
TYPED_TEST_SUITE(LensDrawing, Lenses, LensName);

TYPED_TEST(LensDrawing, StartUpSceneWithEverythingOn) {
    EXPECT_EQ(lines(draw(this->lens, {300, 155, 400})), lines(Traits<TypeParam>::startUp));
}

TYPED_TEST(LensDrawing, PanelShowsEitherDecimalSeparator) {
    SeparatorGuard guard;
    core::setDecimalSeparator(U',');
    EXPECT_EQ(lines(draw(this->lens, {300, 155, 400})), lines(startUpWithComma<TypeParam>()));
    core::setDecimalSeparator(U'.');
    EXPECT_EQ(lines(draw(this->lens, {300, 155, 400})), lines(Traits<TypeParam>::startUp));
}

TYPED_TEST(LensDrawing, BenchObjectAndFocalPointsFollowTheScene) {
    const core::ScrollBars bars = core::scrollBars(this->lens.kind());
    const auto objy = [](int velikost) { return core::objyFromVelikost(velikost); };
    // The corners of the scroll bars' ranges, and the start-up scene.
    const Scene scenes[] = {
        {bars.poloha.min, objy(bars.velikost.min), bars.ohnisko.min},
        {bars.poloha.max, objy(bars.velikost.max), bars.ohnisko.max},
        {bars.poloha.min, objy(bars.velikost.max), bars.ohnisko.max},
        {bars.poloha.max, objy(bars.velikost.min), bars.ohnisko.min},
        {300, 155, 400},
    };
    for (const Scene& s : scenes)
        EXPECT_EQ(lines(draw(this->lens, s.bare())), lines(bench<TypeParam>(s)))
            << s.objx << " " << s.objy << " " << s.fx;
}

TYPED_TEST(LensDrawing, StepsLeaveTheCanvasSettings) {
    core::Picture c;
    for (const StepLeaves& k : Traits<TypeParam>::steps) {
        // Every optional step starts from what kresbaf leaves: a navy 3-px solid pen.
        draw(this->lens, k.scene.bare(), c);
        ASSERT_EQ(c.pen.width, 3);
        (this->lens.*k.step)(c);
        EXPECT_EQ(c.pen.color, k.colour) << k.what;
        EXPECT_EQ(c.pen.width, k.width) << k.what;
        EXPECT_EQ(c.pen.style, k.style) << k.what;
        EXPECT_EQ(c.penPos(), k.pos) << k.what;
    }

    // kresbaf: the navy font of the labels, the pen of the dots, and the current point just
    // after the second label.
    draw(this->lens, Scene{300, 155, 400}.bare(), c);
    const auto label = std::find_if(c.ops().rbegin(), c.ops().rend(), [](const core::Op& op) {
        return op.kind == core::Op::Kind::Text;
    });
    ASSERT_NE(label, c.ops().rend());
    EXPECT_EQ(c.pen.color, core::clNavy);
    EXPECT_EQ(c.pen.width, 3);
    EXPECT_EQ(c.pen.style, core::psSolid);
    EXPECT_EQ(c.font.color, core::clNavy);
    EXPECT_EQ(c.font.height, 30);
    EXPECT_EQ(
        c.penPos(),
        (core::Point{Traits<TypeParam>::mirror - 400 + core::textWidth(30, label->text), 267}));
    // info: the red font of the numbers stays.
    this->lens.info(c);
    EXPECT_EQ(c.font.color, core::clRed);
    EXPECT_EQ(c.font.height, 20);
}

TYPED_TEST(LensDrawing, HandlersTakeTheirControlIntoTheSceneAndRedrawOnce) {
    using Handler = void (core::Lens::*)(const core::Controls&, core::Canvas&);
    using core::Lens;
    struct Step {
        const char* what;
        Handler handler;
        void (*set)(core::Controls&);
        Scene after;
    };
    // Each step changes one control and calls its handler; the scene carries on to the next.
    // The object stays clear of F, where the converging lens drops its focal ray.
    const Step steps[] = {
        {"size",
         &Lens::ScrollBar1Change,
         [](core::Controls& k) { k.scrollBar1 = 200; },
         {300, 110, 400, false, false, false, false, false}},
        {"position",
         &Lens::ScrollBar2Change,
         [](core::Controls& k) { k.scrollBar2 = 250; },
         {250, 110, 400, false, false, false, false, false}},
        {"focal point",
         &Lens::ScrollBar3Change,
         [](core::Controls& k) { k.scrollBar3 = 150; },
         {250, 110, 150, false, false, false, false, false}},
        {"parallel ray on",
         &Lens::CheckBox1Click,
         [](core::Controls& k) { k.checkBox1 = true; },
         {250, 110, 150, true, false, false, false, false}},
        {"central ray on",
         &Lens::CheckBox2Click,
         [](core::Controls& k) { k.checkBox2 = true; },
         {250, 110, 150, true, true, false, false, false}},
        {"focal ray on",
         &Lens::CheckBox3Click,
         [](core::Controls& k) { k.checkBox3 = true; },
         {250, 110, 150, true, true, true, false, false}},
        {"image on",
         &Lens::CheckBox4Click,
         [](core::Controls& k) { k.checkBox4 = true; },
         {250, 110, 150, true, true, true, true, false}},
        {"panel on",
         &Lens::CheckBox5Click,
         [](core::Controls& k) { k.checkBox5 = true; },
         {250, 110, 150, true, true, true, true, true}},
        {"position with all on",
         &Lens::ScrollBar2Change,
         [](core::Controls& k) { k.scrollBar2 = 40; },
         {40, 110, 150}},
        {"parallel ray off",
         &Lens::CheckBox1Click,
         [](core::Controls& k) { k.checkBox1 = false; },
         {40, 110, 150, false, true, true, true, true}},
        {"central ray off",
         &Lens::CheckBox2Click,
         [](core::Controls& k) { k.checkBox2 = false; },
         {40, 110, 150, false, false, true, true, true}},
        {"focal ray off",
         &Lens::CheckBox3Click,
         [](core::Controls& k) { k.checkBox3 = false; },
         {40, 110, 150, false, false, false, true, true}},
        {"image off",
         &Lens::CheckBox4Click,
         [](core::Controls& k) { k.checkBox4 = false; },
         {40, 110, 150, false, false, false, false, true}},
        {"panel off",
         &Lens::CheckBox5Click,
         [](core::Controls& k) { k.checkBox5 = false; },
         {40, 110, 150, false, false, false, false, false}},
    };
    core::Controls controls;
    static_cast<core::Scene&>(this->lens) = toCore(Scene{300, 155, 400}.bare());
    for (const Step& k : steps) {
        k.set(controls);
        core::Picture c;
        (this->lens.*k.handler)(controls, c);
        EXPECT_EQ(static_cast<const core::Scene&>(this->lens), toCore(k.after)) << k.what;
        TypeParam fresh;
        EXPECT_EQ(lines(listed(c)), lines(draw(fresh, k.after))) << k.what;
    }
}

} // namespace
