// Zooming a window with the keyboard: everything grows together, the picture is drawn at the
// device resolution of its zoomed size, 100 % is the layout as designed, the diverging window
// opens at the main window's zoom, and F11 fills the screen.
#include "lens_rendered.h"
#include "window_fixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

using Zoom = Windows;

struct Placed {
    QWidget* widget;
    QRect geometry;
    int pixelSize;
};

std::vector<Placed> placesOf(QWidget* form) {
    std::vector<Placed> out;
    for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        out.push_back({w, w->geometry(), w->font().pixelSize()});
    return out;
}

int scaled(int v, double z) {
    return int(std::lround(v * z));
}

TEST_F(Zoom, KeysStepThroughTheZoomsAndEverythingGrowsTogether) {
    const std::vector<Placed> designed = placesOf(Form1);
    const QImage designedPicture = Form1->Image1->picture();
    const int steps[] = {125, 150, 200, 250, 300, 300};
    for (int step : steps) {
        key(Qt::Key_Plus, Qt::ControlModifier);
        settle();
        ASSERT_EQ(Form1->zoomPercent(), step);
        const double z = step / 100.0;
        EXPECT_EQ(Form1->size(), QSize(scaled(978, z), scaled(680, z)));
        for (const Placed& p : designed) {
            const QRect g = p.widget->geometry();
            EXPECT_EQ(g.topLeft(), QPoint(scaled(p.geometry.x(), z), scaled(p.geometry.y(), z)))
                << p.widget->metaObject()->className() << " at " << step;
            EXPECT_GE(g.width(), scaled(p.geometry.width(), z));
            EXPECT_GE(g.height(), scaled(p.geometry.height(), z));
            if (p.pixelSize > 0) {
                EXPECT_EQ(p.widget->font().pixelSize(), scaled(p.pixelSize, z));
            }
        }
        // The bitmap at the next whole number of device pixels a picture pixel.
        EXPECT_EQ(Form1->Image1->picture().devicePixelRatio(), std::ceil(z));
        EXPECT_EQ(Form1->Image1->size(), QSize(scaled(977, z), scaled(585, z)));
    }
    for (int step : {250, 200, 150, 125, 100, 100}) {
        key(Qt::Key_Minus, Qt::ControlModifier);
        ASSERT_EQ(Form1->zoomPercent(), step);
    }
    key(Qt::Key_Plus, Qt::ControlModifier);
    key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(Form1->zoomPercent(), 150);
    key(Qt::Key_0, Qt::ControlModifier);
    settle();
    EXPECT_EQ(Form1->zoomPercent(), 100);
    // Back at 100 %: the layout and the picture as designed.
    EXPECT_EQ(Form1->size(), QSize(978, 680));
    for (const Placed& p : designed) {
        EXPECT_EQ(p.widget->geometry(), p.geometry) << p.widget->metaObject()->className();
        EXPECT_EQ(p.widget->font().pixelSize(), p.pixelSize);
    }
    EXPECT_EQ(Form1->Image1->picture(), designedPicture);
}

// At 200 % and 300 % the window shows, pixel for pixel, what vireska-render --scale 2 and 3
// draw; the scroll bars and check boxes work as before.
TEST_F(Zoom, WholeZoomsShowTheScaledPicture) {
    for (QWidget* box :
         {Form1->CheckBox1, Form1->CheckBox2, Form1->CheckBox3, Form1->CheckBox4, Form1->CheckBox5})
        click(box);
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(Form1->zoomPercent(), 200);
    Form1->ScrollBar1->setFocus();
    key(Qt::Key_Right);
    Form1->ScrollBar3->setFocus();
    key(Qt::Key_Left);
    for (int scale : {2, 3}) {
        while (Form1->zoomPercent() < 100 * scale)
            key(Qt::Key_Plus, Qt::ControlModifier);
        settle();
        const QImage expected = renderedPicture(core::LensKind::Converging, {300, 154, 399}, scale);
        ASSERT_EQ(expected.size(), QSize(977, 585) * scale);
        EXPECT_EQ(pixelsOf(Form1->Image1->picture()), expected) << scale;
        // What the control paints, every part of it.
        EXPECT_EQ(pixelsOf(Form1->Image1->grab().toImage()), expected) << scale;
        QImage part(400, 300, QImage::Format_RGB32);
        Form1->Image1->render(&part, {}, QRegion(QRect(777, 531, 400, 300)));
        EXPECT_EQ(part, expected.copy(777, 531, 400, 300)) << scale;
    }
}

// A fractional zoom shows the picture at the next whole scale, smoothly reduced to the size
// the window gives it, in every part it repaints.
TEST_F(Zoom, FractionalZoomShowsTheNextWholeScaleReduced) {
    for (QWidget* box :
         {Form1->CheckBox1, Form1->CheckBox2, Form1->CheckBox3, Form1->CheckBox4, Form1->CheckBox5})
        click(box);
    for (int step : {125, 150, 250}) {
        while (Form1->zoomPercent() < step)
            key(Qt::Key_Plus, Qt::ControlModifier);
        ASSERT_EQ(Form1->zoomPercent(), step);
        Form1->ScrollBar2->setValue(Form1->ScrollBar2->value() + 7);
        settle();
        const double z = step / 100.0;
        const QSize size(scaled(977, z), scaled(585, z));
        const QImage expected =
            renderedPicture(core::LensKind::Converging, Unit1::lens(), int(std::ceil(z)))
                .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(expected.size(), size);
        EXPECT_EQ(pixelsOf(Form1->Image1->grab().toImage()), expected) << step;
        QImage part(300, 200, QImage::Format_RGB32);
        Form1->Image1->render(&part, {}, QRegion(QRect(333, 211, 300, 200)));
        EXPECT_EQ(part, expected.copy(333, 211, 300, 200)) << step;
    }
}

TEST_F(Zoom, DivergingWindowOpensAtTheMainWindowsZoom) {
    key(Qt::Key_Plus, Qt::ControlModifier);
    key(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(Form1->zoomPercent(), 150);
    ASSERT_TRUE(openForm2([] {
        EXPECT_EQ(Form2->zoomPercent(), 150);
        EXPECT_EQ(Form2->size(), QSize(1467, 1020));
        EXPECT_EQ(Form2->Image1->picture().devicePixelRatio(), 2);
        // Its own keys zoom it alone.
        key(Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_EQ(Form2->zoomPercent(), 200);
        EXPECT_EQ(Form1->zoomPercent(), 150);
        click(Form2->BitBtn2);
    }));
    key(Qt::Key_0, Qt::ControlModifier);
    ASSERT_EQ(Form1->zoomPercent(), 100);
    ASSERT_TRUE(openForm2([] {
        EXPECT_EQ(Form2->zoomPercent(), 100);
        EXPECT_EQ(Form2->size(), QSize(978, 680));
        click(Form2->BitBtn2);
    }));
}

// On a 1920 x 1080 screen Ctrl+Plus stops at 150 %, the largest zoom whose window fits it, in
// both windows; Ctrl+Minus still steps down.
TEST_F(Zoom, KeysStopAtTheLargestZoomThatFitsTheScreen) {
    QScreen* fullHd = nullptr;
    for (QScreen* s : QGuiApplication::screens())
        if (s->size() == QSize(1920, 1080)) fullHd = s;
    ASSERT_NE(fullHd, nullptr) << "the tests' offscreen screens (tests/offscreen-screens.json)";
    for (LensForm* form : {static_cast<LensForm*>(Form1), static_cast<LensForm*>(Form2)}) {
        form->setScreen(fullHd);
        form->move(fullHd->geometry().topLeft());
    }
    const auto stepsUp = [] {
        for (int i = 0; i < 4; ++i)
            key(Qt::Key_Plus, Qt::ControlModifier);
    };
    stepsUp();
    EXPECT_EQ(Form1->zoomPercent(), 150);
    EXPECT_TRUE(fullHd->availableGeometry().contains(Form1->frameGeometry()))
        << Form1->frameGeometry().width() << "x" << Form1->frameGeometry().height();
    ASSERT_TRUE(openForm2([&] {
        EXPECT_EQ(Form2->screen(), fullHd);
        key(Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_EQ(Form2->zoomPercent(), 125);
        stepsUp();
        EXPECT_EQ(Form2->zoomPercent(), 150);
        click(Form2->BitBtn2);
    }));
    key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Form1->zoomPercent(), 125);
}

// F11 fills the screen at the largest zoom whose layout fits it, centred; F11 again restores
// the zoom and the size before.
TEST_F(Zoom, F11TogglesFullScreenAtTheZoomThatFits) {
    key(Qt::Key_Plus, Qt::ControlModifier);
    const QSize screen = Form1->screen()->size();
    key(Qt::Key_F11);
    settle();
    EXPECT_TRUE(Form1->isFullScreen());
    int fit = 100;
    for (int step : platform::Form::zoomSteps)
        if (scaled(978, step / 100.0) <= screen.width() &&
            scaled(680, step / 100.0) <= screen.height())
            fit = step;
    EXPECT_EQ(Form1->zoomPercent(), fit);
    const QSize content(scaled(978, fit / 100.0), scaled(680, fit / 100.0));
    const QPoint offset(std::max(0, (Form1->width() - content.width()) / 2),
                        std::max(0, (Form1->height() - content.height()) / 2));
    EXPECT_EQ(Form1->Image1->pos(), offset + QPoint(0, scaled(48, fit / 100.0)));
    key(Qt::Key_F11);
    settle();
    EXPECT_FALSE(Form1->isFullScreen());
    EXPECT_EQ(Form1->zoomPercent(), 125);
    EXPECT_EQ(Form1->size(), QSize(1223, 850));
    EXPECT_EQ(Form1->Image1->pos(), QPoint(0, 60));
}

} // namespace
