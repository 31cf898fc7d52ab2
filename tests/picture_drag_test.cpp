// Dragging the object's tip, its shaft and the focal point in the picture with the mouse: the
// scroll bars follow, each change runs that bar's handler, and the picture is the one
// vireska-render draws for the scene the bars show.
#include "lens_rendered.h"
#include "window_fixture.h"

namespace {

class PictureDrag : public Windows {
protected:
    void SetUp() override {
        Windows::SetUp();
        for (QWidget* box : {Form1->CheckBox1, Form1->CheckBox2, Form1->CheckBox3, Form1->CheckBox4,
                             Form1->CheckBox5})
            click(box);
        settle();
        ops1.clear();
    }

    platform::Image* image() { return Form1->Image1; }
    QPoint at(QPoint picture) { return picture * Form1->zoom(); }

    std::array<int, 3> bars() const {
        return {Form1->ScrollBar1->value(), Form1->ScrollBar2->value(), Form1->ScrollBar3->value()};
    }

    void drag(QPoint from, std::initializer_list<QPoint> through) {
        QTest::mousePress(image(), Qt::LeftButton, {}, from);
        for (QPoint p : through)
            QTest::mouseMove(image(), p);
        QTest::mouseRelease(image(), Qt::LeftButton, {}, *(through.end() - 1));
        settle();
    }

    Qt::CursorShape shapeOver(QPoint p) {
        QTest::mouseMove(image(), p);
        return image()->cursor().shape();
    }
};

TEST_F(PictureDrag, TipShaftAndFocalPointMoveTheirScrollBars) {
    using Bars = std::array<int, 3>;
    EXPECT_EQ(bars(), (Bars{155, 300, 400}));

    // The tip, grabbed 3 px off: objx and objy follow the pointer, each a redraw per bar moved.
    drag(at({303, 157}), {at({280, 140}), at({250, 100})});
    EXPECT_EQ(bars(), (Bars{210, 250, 400}));
    EXPECT_EQ(takeRedraws(ops1), 4);

    // The shaft: along the axis only, clamped to the bar's range.
    drag(at({252, 250}), {at({350, 30}), at({900, 30})});
    EXPECT_EQ(bars(), (Bars{210, 460, 400}));

    // The focal point: fx alone; the tip would win where both are in reach.
    drag(at({400, 297}), {at({421, 12})});
    EXPECT_EQ(bars(), (Bars{210, 460, 421}));

    // Beyond the range the tip stops at the bars' ends.
    drag(at({460, 100}), {at({2000, 2000})});
    EXPECT_EQ(bars(), (Bars{40, 460, 421}));
    // 350 and 460, 421, then the size bar alone: objx is already at its end.
    EXPECT_EQ(takeRedraws(ops1), 4);

    // Nothing to hold: no change, no redraw.
    drag(at({700, 500}), {at({100, 100})});
    QTest::mousePress(image(), Qt::RightButton, {}, at({460, 270}));
    QTest::mouseMove(image(), at({100, 100}));
    QTest::mouseRelease(image(), Qt::RightButton, {}, at({100, 100}));
    settle();
    EXPECT_EQ(bars(), (Bars{40, 460, 421}));
    EXPECT_EQ(takeRedraws(ops1), 0);

    const core::Scene shown{460, core::objyFromVelikost(40), 421};
    EXPECT_EQ(static_cast<core::Scene&>(Unit1::lens()).objx, shown.objx);
    EXPECT_EQ(pixelsOf(image()->picture()), renderedPicture(core::LensKind::Converging, shown, 1));
}

// The object in the focal point switches the focal ray off; dragging it away brings the ray
// back, as moving the scroll bar does.
TEST_F(PictureDrag, DraggingOutOfTheFocalPointBringsTheFocalRayBack) {
    Form1->ScrollBar2->setValue(400);
    settle();
    ASSERT_EQ(Unit1::lens().p3on, 0);
    drag(at({400, 200}), {at({350, 200})});
    EXPECT_EQ(Unit1::lens().p3on, 1);
    EXPECT_EQ(pixelsOf(image()->picture()),
              renderedPicture(core::LensKind::Converging, {350, 155, 400}, 1));
}

TEST_F(PictureDrag, PointerShapeShowsWhatCanBeTaken) {
    EXPECT_EQ(shapeOver(at({300, 155})), Qt::SizeAllCursor);
    EXPECT_EQ(shapeOver(at({300, 250})), Qt::OpenHandCursor);
    EXPECT_EQ(shapeOver(at({402, 297})), Qt::SizeHorCursor);
    EXPECT_EQ(shapeOver(at({600, 400})), Qt::ArrowCursor);
    QTest::mousePress(image(), Qt::LeftButton, {}, at({300, 250}));
    EXPECT_EQ(image()->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseMove(image(), at({200, 250}));
    EXPECT_EQ(image()->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(image(), Qt::LeftButton, {}, at({200, 250}));
    EXPECT_EQ(image()->cursor().shape(), Qt::OpenHandCursor);
}

// Zoomed, the pointer's position is divided by the zoom and truncated.
TEST_F(PictureDrag, ZoomedPointerPositionsArePicturePixels) {
    key(Qt::Key_Plus, Qt::ControlModifier);
    key(Qt::Key_Plus, Qt::ControlModifier);
    key(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(Form1->zoomPercent(), 200);
    settle();
    // 501 / 2 and 201 / 2 truncate to 250 and 100.
    drag({601, 311}, {{501, 201}});
    EXPECT_EQ(bars(), (std::array<int, 3>{210, 250, 400}));
    // 125 %: 313 / 1.25 = 250.4, 126 / 1.25 = 100.8.
    key(Qt::Key_Minus, Qt::ControlModifier);
    key(Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_EQ(Form1->zoomPercent(), 125);
    drag({313, 126}, {{188, 200}});
    EXPECT_EQ(bars(), (std::array<int, 3>{150, 150, 400}));
}

} // namespace
