#pragma once

#include "core/picture/picture.h"
#include "nested_loop.h"
#include "platform/application.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The drawing calls a window's redraws made, as text lines.
class RecordedOps {
public:
    void attach(LensForm* form) {
        connection_ = QObject::connect(form, &LensForm::redrawn, form, [this, form] {
            for (const std::string& op : core::listing(form->picture().ops()))
                lines_ << QString::fromStdString(op);
        });
    }
    void stop() { QObject::disconnect(connection_); }
    QStringList lines() const { return lines_; }
    bool isEmpty() const { return lines_.isEmpty(); }
    void clear() { lines_.clear(); }
    QStringList filter(const QString& part) const { return lines_.filter(part); }

private:
    QStringList lines_;
    QMetaObject::Connection connection_;
};

// Both lens windows built as at start-up, with every canvas call recorded. Quit requests are
// counted instead of ending the test process. Each test gets fresh windows and the program-start
// (all zero) scenes with no aids, as the windows and both units' state are program-wide.
class WindowsBuilt : public ::testing::Test {
protected:
    void SetUp() override {
        resetScenes();
        platform::setQuitHandler([this] {
            ++quits;
            if (onQuit) onQuit();
        });
        Form1 = new TForm1;
        Form2 = new TForm2;
        ops1.attach(Form1);
        ops2.attach(Form2);
    }

    void TearDown() override {
        settle();
        delete Form2;
        delete Form1;
        Form2 = nullptr;
        Form1 = nullptr;
        platform::setQuitHandler({});
    }

    // A new run of the program, for cases that need the first opening of Form2 again.
    void restart() {
        TearDown();
        SetUp();
    }

    // Start-up as the program does it: the main window shown and activated.
    void startUp() {
        Form1->show();
        Form1->activateWindow();
        settle([] { return QApplication::activeWindow() == Form1; });
        startRedraws = takeRedraws(ops1);
    }

    static void resetScenes() {
        newLesson();
        static_cast<core::Scene&>(Unit1::lens()) = {0, 0, 0};
        static_cast<core::Scene&>(Unit2::lens()) = {0, 0, 0};
        Unit1::lens().aids = {};
        Unit2::lens().aids = {};
    }

    // Runs queued events until `done` holds; a bounded number of passes, never a timed wait.
    static bool settle(const std::function<bool()>& done = {}) {
        for (int pass = 0; pass < 50; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            if (done && done()) return true;
        }
        return !done || done();
    }

    // Full redraws recorded since the last call: each begins by clearing the whole picture.
    static int takeRedraws(RecordedOps& ops) {
        const int n = int(ops.filter(QStringLiteral("fill 0 0 977 585")).size());
        ops.clear();
        return n;
    }

    static QWidget* focused() { return QApplication::focusWidget(); }

    // A key press and release to the focused control, as the keyboard delivers it.
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = focused();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, k, mods);
    }

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    // Presses "Rozptylka" (by `press`, a mouse click unless given) and runs `inside` once
    // Form2's nested loop runs and Form2 is active. A Form2 still open after `inside` is closed,
    // so that no loop outlives the test. Returns whether the nested loop was reached.
    bool openForm2(const std::function<void()>& inside, const std::function<void()>& press = {}) {
        bool reached = false;
        duringNestedLoop(
            [&] {
                if (press)
                    press();
                else
                    click(Form1->BitBtn2);
            },
            [&] {
                if (!Form2->isShowingModal()) return false;
                reached = true;
                settle([] { return QApplication::activeWindow() == Form2; });
                inside();
                if (Form2->ModalResult() == platform::mrNone) {
                    ADD_FAILURE() << "Form2 was left open";
                    Form2->setModalResult(platform::mrCancel);
                }
                return true;
            });
        settle([] { return QApplication::activeWindow() == Form1; });
        return reached;
    }

    RecordedOps ops1, ops2;
    int quits = 0;
    int startRedraws = 0;
    std::function<void()> onQuit;
};

// The program right after start-up: the main window shown, active, its first picture drawn.
class Windows : public WindowsBuilt {
protected:
    void SetUp() override {
        WindowsBuilt::SetUp();
        startUp();
    }
};

// The tab stops of each window in tab order.
inline std::vector<QWidget*> tabOrder(FormLayout* l, bool main) {
    if (main)
        return {l->BitBtn1,    l->BitBtn2,    l->CheckBox1,  l->CheckBox2, l->CheckBox3,
                l->ScrollBar1, l->ScrollBar2, l->ScrollBar3, l->CheckBox4, l->CheckBox5};
    return {l->BitBtn1,   l->BitBtn2,   l->ScrollBar1, l->ScrollBar2, l->ScrollBar3,
            l->CheckBox4, l->CheckBox3, l->CheckBox2,  l->CheckBox1,  l->CheckBox5};
}
