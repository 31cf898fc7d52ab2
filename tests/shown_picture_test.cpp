// The window shows the picture its canvas holds, after any sequence of changes: only the changed
// part is copied to the screen, so what was left must already be right.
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

TEST(ShownPicture, MatchesTheCanvasAfterEveryKindOfChange) {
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
        [] { Form1->CheckBox1->setChecked(true); },  [] { Form1->CheckBox5->setChecked(true); },
        [] { Form1->CheckBox3->setChecked(true); },  [] { Form1->ScrollBar2->setValue(51); },
        [] { Form1->ScrollBar3->setValue(50); },     [] { Form1->ScrollBar2->setValue(49); },
        [] { Form1->CheckBox4->setChecked(true); },  [] { Form1->ScrollBar1->setValue(270); },
        [] { Form1->ScrollBar2->setValue(460); },    [] { Form1->CheckBox5->setChecked(false); },
        [] { Form1->CheckBox1->setChecked(false); }, [&] { move(Form1->ScrollBar2, -1); },
        [&] { move(Form1->ScrollBar2, -1); },        [&] { move(Form1->ScrollBar3, 1); },
        [&] { move(Form1->ScrollBar1, -1); },        [] { Form1->CheckBox5->setChecked(true); },
        [&] { move(Form1->ScrollBar2, -1); },
    };
    for (const auto& step : steps) {
        step();
        ASSERT_EQ(shown(Form1, Form1->Image1), Form1->Image1->picture());
    }
    delete Form2;
    delete Form1;
    Form2 = nullptr;
    Form1 = nullptr;
}

} // namespace
