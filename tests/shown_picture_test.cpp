// The window shows the right picture after any sequence of changes, though only what changed is
// repainted: what was left must already be right.
#include "rendered.h"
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

// The picture of the window's scene drawn afresh.
QImage drawnAfresh() {
    return renderedScene(core::LensKind::Converging, Unit1::lens());
}

TEST(ShownPicture, MatchesTheSceneAfterEveryKindOfChange) {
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
        // anew each time.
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

// The changes are handed to the window system as a region built in one go; it must be the very
// region uniting the rectangles one by one gives, or the window would copy every change whole.
TEST(ShownPicture, BandedUnionIsTheRegionOfTheRectangles) {
    const std::vector<std::vector<core::Rect>> cases = {
        {},
        {{5, 5, 5, 9}},                    // empty
        {{0, 0, 10, 10}, {10, 0, 20, 10}}, // side by side: one
        {{0, 0, 10, 10}, {0, 10, 10, 20}}, // one above the other: one
        {{0, 0, 10, 10}, {5, 5, 15, 15}},  // overlapping
        {{0, 0, 30, 4}, {10, 2, 12, 40}, {0, 30, 30, 33}, {40, 0, 50, 50}},
        {{3, 0, 9, 16}, {3, 16, 9, 32}, {20, 8, 30, 24}, {3, 32, 9, 33}},
    };
    std::uint32_t seed = 7;
    const auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return int(seed >> 16) % n;
    };
    std::vector<std::vector<core::Rect>> all = cases;
    for (int i = 0; i < 200; ++i) {
        std::vector<core::Rect> rects;
        for (int k = next(12); k > 0; --k) {
            const int l = next(60), t = next(60);
            rects.push_back({l, t, l + next(30), t + next(30)});
        }
        all.push_back(rects);
    }
    for (const auto& rects : all) {
        QRegion united;
        for (const core::Rect& r : rects)
            united += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
        std::vector<QRect> banded;
        for (const core::Rect& r : core::bandedUnion(rects))
            banded.emplace_back(r.left, r.top, r.right - r.left, r.bottom - r.top);
        QRegion built;
        built.setRects(banded.data(), int(banded.size()));
        ASSERT_EQ(built, united) << "case with " << rects.size() << " rectangles";
        ASSERT_EQ(std::vector<QRect>(built.begin(), built.end()),
                  std::vector<QRect>(united.begin(), united.end()));
    }
}

} // namespace
