#include "window_fixture.h"

#include <QMessageBox>
#include <QSignalBlocker>

#include <stdexcept>

using platform::mrAbort;
using platform::mrCancel;
using platform::mrNone;

TEST_F(WindowsBuilt, BuildingRunsNoHandlerAndTheFirstActivationDrawsOnce) {
    settle();
    EXPECT_TRUE(Form1->Image1->picture().isNull());
    EXPECT_TRUE(Form2->Image1->picture().isNull());
    EXPECT_TRUE(ops1.isEmpty());
    EXPECT_TRUE(ops2.isEmpty());

    startUp();
    EXPECT_EQ(startRedraws, 1);
    EXPECT_FALSE(Form1->Image1->picture().isNull());
    EXPECT_EQ(focused(), Form1->BitBtn1);
    EXPECT_EQ(Unit1::lens().objx, 300);
    EXPECT_EQ(Unit1::lens().objy, 155);
    EXPECT_EQ(Unit1::lens().fx, 400);
    EXPECT_TRUE(ops2.isEmpty());

    // Later activations, minimizing and restoring run nothing again.
    QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
    QApplication::sendEvent(Form1, &deactivate);
    QApplication::sendEvent(Form1, &activate);
    Form1->showMinimized();
    settle();
    Form1->showNormal();
    Form1->activateWindow();
    settle([] { return QApplication::activeWindow() == Form1; });
    EXPECT_EQ(takeRedraws(ops1), 0);
    EXPECT_TRUE(ops2.isEmpty());
}

// Each way of pressing "Rozptylka" opens Form2 modally over the main window, with the scene
// from its own scroll bars and the focus on its "Konec"; Esc there does nothing. After "Spojka"
// the main window is back as it was, with the focus on "Rozptylka", and nothing of it ran.
TEST_F(Windows, RozptylkaOpensTheDivergingLensWindowAndSpojkaReturns) {
    const struct {
        const char* how;
        std::function<void()> press;
    } ways[] = {
        {"mouse", [] { click(Form1->BitBtn2); }},
        {"Enter",
         [] {
             Form1->BitBtn2->setFocus(Qt::TabFocusReason);
             key(Qt::Key_Return);
         }},
        {"space",
         [] {
             Form1->BitBtn2->setFocus(Qt::TabFocusReason);
             key(Qt::Key_Space);
         }},
    };
    Form1->ScrollBar2->setValue(250); // a scene of the user's own, which no activation may undo
    const QImage before = Form1->Image1->picture();
    ops1.clear();
    bool first = true;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        ASSERT_TRUE(openForm2(
            [&] {
                EXPECT_TRUE(Form2->isVisible());
                EXPECT_TRUE(Form1->isVisible());
                EXPECT_EQ(QApplication::activeModalWidget(), Form2);
                EXPECT_EQ(Form2->frameGeometry(), Form1->frameGeometry());
                EXPECT_EQ(focused(), first ? Form2->BitBtn1 : Form2->BitBtn2);
                EXPECT_EQ(takeRedraws(ops2), 1);
                EXPECT_EQ(Unit2::lens().objx, 300);
                EXPECT_EQ(Unit2::lens().objy, 155);
                EXPECT_EQ(Unit2::lens().fx, 400);

                key(Qt::Key_Escape);
                settle();
                EXPECT_EQ(Form2->ModalResult(), mrNone);
                EXPECT_EQ(takeRedraws(ops2), 0);

                click(Form2->BitBtn2);
                EXPECT_EQ(Form2->ModalResult(), mrCancel);
            },
            way.press));
        first = false;
        EXPECT_FALSE(Form2->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), Form1);
        EXPECT_EQ(focused(), Form1->BitBtn2);
    }
    EXPECT_EQ(Form1->Image1->picture(), before);
    EXPECT_EQ(takeRedraws(ops1), 0);
    EXPECT_EQ(Unit1::lens().objx, 250);
    EXPECT_EQ(quits, 0);
}

TEST_F(Windows, ClosingTheDivergingLensWindowIsLikeSpojka) {
    const struct {
        const char* how;
        std::function<void()> close;
    } ways[] = {
        {"Spojka by mouse", [] { click(Form2->BitBtn2); }},
        {"Spojka by space",
         [] {
             Form2->BitBtn2->setFocus(Qt::TabFocusReason);
             key(Qt::Key_Space);
         }},
        {"close button", [] { EXPECT_FALSE(Form2->close()); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        ASSERT_TRUE(openForm2([&] {
            way.close();
            EXPECT_EQ(Form2->ModalResult(), mrCancel);
        }));
        EXPECT_FALSE(Form2->isVisible());
        EXPECT_EQ(focused(), Form1->BitBtn2);
    }
    EXPECT_EQ(takeRedraws(ops1), 0);
    settle();
    EXPECT_EQ(quits, 0);
}

TEST_F(Windows, TheDivergingLensWindowKeepsItsSettingsBetweenOpenings) {
    QImage left;
    ASSERT_TRUE(openForm2([&] {
        Form2->ScrollBar2->setFocus(Qt::TabFocusReason);
        key(Qt::Key_End);
        Form2->ScrollBar1->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Home);
        Form2->ScrollBar3->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Left);
        click(Form2->CheckBox2);
        click(Form2->CheckBox4);
        EXPECT_EQ(takeRedraws(ops2), 6);
        left = Form2->Image1->picture();
        click(Form2->BitBtn2);
    }));
    Unit2::lens().objx = Unit2::lens().objy = Unit2::lens().fx =
        0; // only the scroll bars may bring the scene back

    ASSERT_TRUE(openForm2([&] {
        EXPECT_EQ(focused(), Form2->BitBtn2);
        EXPECT_EQ(Form2->ScrollBar1->value(), 40);
        EXPECT_EQ(Form2->ScrollBar2->value(), 580);
        EXPECT_EQ(Form2->ScrollBar3->value(), 399);
        EXPECT_TRUE(Form2->CheckBox2->isChecked());
        EXPECT_TRUE(Form2->CheckBox4->isChecked());
        EXPECT_FALSE(Form2->CheckBox1->isChecked());
        EXPECT_EQ(Unit2::lens().objx, 580);
        EXPECT_EQ(Unit2::lens().objy, 270);
        EXPECT_EQ(Unit2::lens().fx, 399);
        EXPECT_EQ(Unit2::lens().p2on, 1);
        EXPECT_EQ(Unit2::lens().obrazon, 1);
        EXPECT_EQ(takeRedraws(ops2), 1);
        EXPECT_EQ(Form2->Image1->picture(), left);
        click(Form2->BitBtn2);
    }));
    EXPECT_EQ(takeRedraws(ops1), 0);
}

// At its first opening the window is centred over the main window (kept on the screen); later
// it stays where the user left it, wherever the main window has gone.
TEST_F(Windows, TheDivergingLensWindowIsPlacedOnceThenKeepsItsPlace) {
    const struct {
        QPoint main, expected;
    } cases[] = {{{15, 11}, {15, 11}}, {{300, 200}, {300, 200}}, {{-100, -50}, {0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main.x());
        restart();
        Form1->move(c.main);
        settle();
        ASSERT_TRUE(openForm2([&] {
            EXPECT_EQ(Form2->frameGeometry().topLeft(), c.expected);
            Form2->move(120, 70);
            click(Form2->BitBtn2);
        }));
        Form1->move(40, 30);
        ASSERT_TRUE(openForm2([&] {
            EXPECT_EQ(Form2->frameGeometry().topLeft(), QPoint(120, 70));
            click(Form2->BitBtn2);
        }));
    }
}

// "Konec" on Form2 hides it and returns to the main window first; the quit request placed
// meanwhile is fetched after that.
TEST_F(Windows, KonecInTheDivergingLensWindowQuitsAfterHidingIt) {
    const struct {
        const char* how;
        std::function<void()> press;
    } ways[] = {
        {"Enter on the focus at the first opening", [] { key(Qt::Key_Return); }},
        {"space", [] { key(Qt::Key_Space); }},
        {"mouse", [] { click(Form2->BitBtn1); }},
    };
    bool form2Shown = true;
    onQuit = [&] { form2Shown = Form2->isVisible() || Form2->isShowingModal(); };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        quits = 0;
        form2Shown = true;
        ASSERT_TRUE(openForm2([&] {
            Form2->BitBtn1->setFocus(Qt::TabFocusReason);
            way.press();
            EXPECT_EQ(Form2->ModalResult(), mrAbort);
            EXPECT_EQ(quits, 0);
        }));
        EXPECT_FALSE(Form2->isVisible());
        settle();
        EXPECT_EQ(quits, 1);
        EXPECT_FALSE(form2Shown);
    }
    EXPECT_EQ(takeRedraws(ops1), 0);
}

// Input as the window system delivers it does not reach the main window while Form2 is open.
TEST_F(Windows, TheMainWindowIgnoresInputWhileTheDivergingLensWindowIsOpen) {
    QWindow* main = Form1->windowHandle();
    const QPoint konec = Form1->BitBtn1->geometry().center();
    ASSERT_TRUE(openForm2([&] {
        QTest::mouseClick(main, Qt::LeftButton, {}, konec);
        QTest::keyClick(main, Qt::Key_Escape);
        settle();
        EXPECT_EQ(quits, 0);
        EXPECT_EQ(Form2->ModalResult(), mrNone);
        click(Form2->BitBtn2);
    }));
    // The same click, once Form2 is gone, does press "Konec".
    QTest::mouseClick(main, Qt::LeftButton, {}, konec);
    settle();
    EXPECT_EQ(quits, 1);
}

// An error escaping a handler is shown in the program's error box, and the windows go on.
TEST_F(Windows, AnErrorInAHandlerIsReportedAndTheProgramGoesOn) {
    const struct {
        const char* how;
        std::function<void()> handler;
    } ways[] = {
        {"guarded handler",
         [] { platform::guarded([] { throw std::runtime_error("chyba v obsluze"); }); }},
        {"unguarded handler", [] { throw std::runtime_error("chyba v obsluze"); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        restart();
        QObject::connect(Form1->CheckBox1, &QCheckBox::toggled, Form1, way.handler);

        // The box runs its own loop inside the click; answer it from there.
        int boxes = 0;
        duringNestedLoop(
            [] { click(Form1->CheckBox1); },
            [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return false;
                ++boxes;
                EXPECT_EQ(box->windowTitle(), "Vireska");
                EXPECT_EQ(box->icon(), QMessageBox::Critical);
                EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
                EXPECT_EQ(box->text(),
                          QString::fromUtf8("V programu nastala chyba. Poslední akce nebyla "
                                            "dokončena.\nchyba v obsluze"));
                click(box->button(QMessageBox::Ok));
                return true;
            });
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(Form1->CheckBox1->isChecked());
        settle([] { return QApplication::activeWindow() == Form1; });
        EXPECT_EQ(focused(), Form1->CheckBox1);
        EXPECT_EQ(takeRedraws(ops1), 1); // the window's own handler ran first

        Form1->ScrollBar1->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Right);
        EXPECT_EQ(takeRedraws(ops1), 1);
        ASSERT_TRUE(openForm2([] { click(Form2->BitBtn2); }));
        EXPECT_EQ(focused(), Form1->BitBtn2);
    }
}
