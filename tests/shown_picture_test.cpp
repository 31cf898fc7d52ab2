// The window shows the right picture after any sequence of changes, whether the picture is copied
// to the window's backing store (only the changed part, so what was left must already be right)
// or drawn straight in it (only what changed goes to the screen, and the backing store may be
// taken back when the window changes size).
#include "core/picture/rastercanvas.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QImage shown(QWidget* window, platform::Image* image) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QPoint at = image->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), image->width(), image->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The picture of the window's scene drawn afresh on a canvas of its own.
QImage drawnAfresh() {
    core::Converging scene = Unit1::lens;
    core::RasterCanvas canvas(core::pictureWidth, core::pictureHeight);
    scene.kresby(canvas);
    const core::PixelBuffer& px = canvas.pixels();
    return QImage(reinterpret_cast<const uchar*>(px.bits), px.width, px.height, px.strideBytes,
                  QImage::Format_RGB32)
        .copy();
}

class ShownPicture : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { platform::Image::setDrawingInPlace(GetParam()); }
    void TearDown() override { platform::Image::setDrawingInPlace(true); }
};

TEST_P(ShownPicture, MatchesTheSceneAfterEveryKindOfChange) {
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Form1->FormActivate();
    EXPECT_EQ(shown(Form1, Form1->Image1), Form1->Image1->picture());

    // Each step changes a different part: rays far out, the panel, the object in F, and back;
    // then a drag, one step at a time, where only the calls that differ are copied.
    const auto move = [](QScrollBar* bar, int by) { bar->setValue(bar->value() + by); };
    const std::function<void()> steps[] = {
        [] { Form1->CheckBox1->setChecked(true); },
        [] { Form1->CheckBox5->setChecked(true); },
        [] { Form1->CheckBox3->setChecked(true); },
        [] { Form1->ScrollBar2->setValue(51); },
        [] { Form1->ScrollBar3->setValue(50); },
        [] { Form1->ScrollBar2->setValue(49); },
        [] { Form1->CheckBox4->setChecked(true); },
        [] { Form1->ScrollBar1->setValue(270); },
        [] { Form1->ScrollBar2->setValue(460); },
        [] { Form1->CheckBox5->setChecked(false); },
        [] { Form1->CheckBox1->setChecked(false); },
        [&] { move(Form1->ScrollBar2, -1); },
        [&] { move(Form1->ScrollBar2, -1); },
        [&] { move(Form1->ScrollBar3, 1); },
        [&] { move(Form1->ScrollBar1, -1); },
        [] { Form1->CheckBox5->setChecked(true); },
        [&] { move(Form1->ScrollBar2, -1); },
        // Zoomed in and back, and the window made larger and back: the backing store is made
        // anew each time, taking the pixels a picture drawn in it stood in.
        [] { Form1->setZoom(125); },
        [] { Form1->setZoom(100); },
        [&] { move(Form1->ScrollBar2, 3); },
        [] { Form1->resize(Form1->size() + QSize(40, 30)); },
        [] { Form1->resize(Form1->size() - QSize(40, 30)); },
        [&] { move(Form1->ScrollBar3, -2); },
    };
    int n = -1;
    for (const auto& step : steps) {
        step();
        ++n;
        if (Form1->zoomPercent() != 100) continue; // shown larger, from a finer bitmap
        const QImage onScreen = shown(Form1, Form1->Image1);
        ASSERT_EQ(onScreen, Form1->Image1->picture()) << "step " << n;
        ASSERT_EQ(onScreen, drawnAfresh()) << "step " << n;
    }
    delete Form2;
    delete Form1;
    Form2 = nullptr;
    Form1 = nullptr;
}

INSTANTIATE_TEST_SUITE_P(InPlaceOrCopied, ShownPicture, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "DrawnInPlace" : "Copied";
                         });

} // namespace
