/*
 * Sends key presses and mouse clicks to the two lens windows and checks where the focus goes, what
 * the scroll bars and check boxes do to the scene, and when a quit request arrives. The cases
 * start from the fixture's shown main window, whose start-up redraws are already counted and
 * dropped. Reading the redraw count also clears it, so a count covers the time since the last
 * reading. Quit requests travel through the event queue, so the queue has to be run before their
 * number means anything.
 */
#include "window_fixture.h"

#include <QKeySequence>
#include <QSignalBlocker>

namespace {

// Walks the whole tab order forwards and back from the first stop, then checks that the arrow
// keys on every button and check box move the focus to its neighbours.
void checkFocusMoves(FormLayout* l, bool main) {
    const std::vector<QWidget*> order = tabOrder(l, main);
    const size_t n = order.size();
    // The walk counts from stop 0, so the focus must start there. A failed ASSERT leaves this
    // helper but not the calling test.
    ASSERT_EQ(QApplication::focusWidget(), order[0]);
    // Running up to and including n covers the wrap: with 10 stops, the tenth Tab must land on
    // order[10 % 10], the first stop again.
    for (size_t i = 1; i <= n; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i % n]) << "Tab " << i;
    }
    // The test comes before the decrement, so the body sees n-1 down to 0 without the unsigned
    // index running below zero. The first Shift+Tab therefore wraps from stop 0 to the last stop.
    for (size_t i = n; i-- > 0;) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Shift+Tab to " << i;
    }
    for (size_t i = 0; i < n; ++i) {
        // A scroll bar uses the arrow keys to move its own position. It is skipped as a starting
        // point but still expected as a neighbour's target.
        if (qobject_cast<QScrollBar*>(order[i])) continue;
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) {
            const bool back = k == Qt::Key_Left || k == Qt::Key_Up;
            // The previous key moved the focus away, so it is put back on this stop before the
            // next one.
            order[i]->setFocus(Qt::TabFocusReason);
            QTest::keyClick(order[i], k);
            // Adding n before taking 1 keeps the unsigned sum from wrapping: back from stop 0 of
            // 10 is (0 + 10 - 1) % 10 = 9.
            EXPECT_EQ(QApplication::focusWidget(), order[(back ? i + n - 1 : i + 1) % n])
                << "key " << k << " on stop " << i;
        }
    }
}

} // namespace

TEST_F(Windows, FocusMovesInTabOrderInTheMainWindow) {
    checkFocusMoves(Form1, true);
    // Moving the focus changes nothing in the scene, and an arrow key that toggled a box by
    // mistake would show up here as a redraw.
    EXPECT_EQ(takeRedraws(ops1), 0);
    EXPECT_EQ(quits, 0);
}

TEST_F(Windows, FocusMovesInTabOrderInTheDivergingLensWindow) {
    ASSERT_TRUE(openForm2([&] {
        checkFocusMoves(Form2, false);
        EXPECT_EQ(takeRedraws(ops2), 1); // the opening's own
        // The window has to be closed from inside, or openForm2 reports it as left open.
        click(Form2->BitBtn2);
    }));
    EXPECT_EQ(quits, 0);
}

// One key press on one bar: its position before, and the position expected after. Equal positions
// mean the key must change nothing and cause no redraw.
struct ScrollKey {
    int bar; // 1 to 3
    int from;
    Qt::Key key;
    int to;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case reads like "ScrollBar2 at
// 300, Left -> 299" instead of a dump of bytes.
void PrintTo(const ScrollKey& c, std::ostream* os) {
    *os << "ScrollBar" << c.bar << " at " << c.from << ", "
        << QKeySequence(c.key).toString().toStdString() << " -> " << c.to;
}

class ScrollBarKeys : public Windows, public ::testing::WithParamInterface<ScrollKey> {};

TEST_P(ScrollBarKeys, StepTheFocusedBarAndRedrawOnlyOnChange) {
    const ScrollKey c = GetParam();
    QScrollBar* bars[] = {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3};
    QScrollBar* bar = bars[c.bar - 1];
    {
        // With signals blocked, the start position is set without running the window's handler.
        // The block ends with this scope, so the key press below is signalled normally.
        const QSignalBlocker quiet(bar);
        bar->setValue(c.from);
    }
    bar->setFocus(Qt::TabFocusReason);
    takeRedraws(ops1);

    key(c.key);

    EXPECT_EQ(bar->value(), c.to);
    EXPECT_EQ(focused(), bar);
    EXPECT_EQ(takeRedraws(ops1), c.to == c.from ? 0 : 1);
    // Without a change the handler hasn't run, and the silently set start position never reached
    // the scene, so there is nothing to compare.
    if (c.to != c.from) {
        // Bar 1 runs opposite to objy: position 156 gives objy 154, and 310 - 154 is 156 again.
        const int scene[] = {310 - Unit1::lens().objy, Unit1::lens().objx, Unit1::lens().fx};
        EXPECT_EQ(scene[c.bar - 1], c.to);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScrollBarKeys,
    ::testing::Values(ScrollKey{2, 300, Qt::Key_Left, 299}, ScrollKey{2, 300, Qt::Key_Up, 299},
                      ScrollKey{2, 300, Qt::Key_Right, 301}, ScrollKey{2, 300, Qt::Key_Down, 301},
                      ScrollKey{2, 300, Qt::Key_PageUp, 299},
                      ScrollKey{2, 300, Qt::Key_PageDown, 301}, ScrollKey{2, 300, Qt::Key_Home, 40},
                      ScrollKey{2, 300, Qt::Key_End, 460},
                      // At the ends nothing changes, so nothing is redrawn.
                      ScrollKey{2, 40, Qt::Key_Left, 40}, ScrollKey{2, 40, Qt::Key_Home, 40},
                      ScrollKey{2, 460, Qt::Key_Right, 460}, ScrollKey{2, 460, Qt::Key_End, 460},
                      ScrollKey{1, 155, Qt::Key_Right, 156}, ScrollKey{1, 270, Qt::Key_Down, 270},
                      ScrollKey{3, 400, Qt::Key_Left, 399}, ScrollKey{3, 50, Qt::Key_PageUp, 50},
                      // Not a scroll bar key: nothing happens.
                      ScrollKey{2, 300, Qt::Key_Return, 300},
                      ScrollKey{2, 300, Qt::Key_Space, 300}),
    [](const ::testing::TestParamInfo<ScrollKey>& p) {
        const ScrollKey& c = p.param;
        // GoogleTest needs unique names made of letters, digits and underscores, for example
        // Bar2From300Left. Two cases with the same bar, start and key would clash.
        return QStringLiteral("Bar%1From%2%3")
            .arg(c.bar)
            .arg(c.from)
            .arg(QKeySequence(c.key).toString())
            .toStdString();
    });

TEST_F(Windows, ScrollBarRunsItsHandlerOnlyWhenThePositionChanges) {
    QScrollBar* bar = Form1->ScrollBar2;
    // The bar already stands at 300 after start-up, so Qt signals no change.
    bar->setValue(300);
    EXPECT_EQ(takeRedraws(ops1), 0);
    bar->setValue(301);
    EXPECT_EQ(takeRedraws(ops1), 1);
    EXPECT_EQ(Unit1::lens().objx, 301);

    // Mouse on the arrow buttons at the bar's ends, and in the trough beside the thumb.
    const QPoint leftArrow(4, bar->height() / 2), rightArrow(bar->width() - 5, bar->height() / 2);
    bar->setValue(40);
    takeRedraws(ops1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, leftArrow);
    EXPECT_EQ(bar->value(), 40);
    EXPECT_EQ(takeRedraws(ops1), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, rightArrow);
    EXPECT_EQ(bar->value(), 41);
    // With the position at 41 of 40 to 460 the thumb lies near the left end, so 20 pixels in from
    // the right arrow is trough. A click there moves by the page step, which is 1.
    QTest::mouseClick(bar, Qt::LeftButton, {}, rightArrow - QPoint(20, 0));
    EXPECT_EQ(bar->value(), 42);
    EXPECT_EQ(takeRedraws(ops1), 2);
    bar->setValue(460);
    takeRedraws(ops1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, rightArrow);
    EXPECT_EQ(bar->value(), 460);
    EXPECT_EQ(takeRedraws(ops1), 0);
}

TEST_F(Windows, SpaceTogglesACheckBoxAndEnterDoesNothingThere) {
    Form1->CheckBox1->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    key(Qt::Key_Enter);
    EXPECT_FALSE(Form1->CheckBox1->isChecked());
    EXPECT_EQ(takeRedraws(ops1), 0);

    key(Qt::Key_Space);
    EXPECT_TRUE(Form1->CheckBox1->isChecked());
    EXPECT_EQ(Unit1::lens().p1on, 1);
    EXPECT_EQ(takeRedraws(ops1), 1);
    key(Qt::Key_Space);
    EXPECT_FALSE(Form1->CheckBox1->isChecked());
    EXPECT_EQ(Unit1::lens().p1on, 0);
    EXPECT_EQ(takeRedraws(ops1), 1);
    // A quit request wrongly placed by Enter would still be queued, so the queue is run before
    // counting.
    settle();
    EXPECT_EQ(quits, 0);
}

// Each way of pressing "Konec" in the main window places one quit request, which takes effect
// only when the event loop fetches it.
TEST_F(Windows, KonecInTheMainWindowRequestsQuitThroughTheQueue) {
    const struct {
        const char* how;
        std::function<void()> press;
    } ways[] = {
        {"Enter on the focus at start-up", [] { key(Qt::Key_Return); }},
        {"keypad Enter", [] { key(Qt::Key_Enter); }},
        {"space", [] { key(Qt::Key_Space); }},
        {"mouse", [] { click(Form1->BitBtn1); }},
        {"closing the window", [] { Form1->close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // The keyboard ways act on whatever has the focus, so it is put on the button anew each
        // time.
        Form1->BitBtn1->setFocus(Qt::TabFocusReason);
        quits = 0;
        way.press();
        EXPECT_EQ(quits, 0);
        settle();
        EXPECT_EQ(quits, 1);
        EXPECT_FALSE(Form2->isVisible());
    }
    EXPECT_EQ(takeRedraws(ops1), 0);
}

TEST_F(Windows, EscPressesKonecWhicheverControlHasFocus) {
    for (QWidget* w : tabOrder(Form1, true)) {
        w->setFocus(Qt::TabFocusReason);
        quits = 0;
        // Clearing the result makes sure the mrCancel checked below comes from this press and not
        // from the previous control's.
        Form1->setModalResult(platform::mrNone);
        key(Qt::Key_Escape);
        settle();
        EXPECT_EQ(quits, 1) << w->metaObject()->className();
        EXPECT_EQ(Form1->ModalResult(), platform::mrCancel);
    }
    for (Qt::KeyboardModifier mod : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        for (QWidget* w :
             {static_cast<QWidget*>(Form1->BitBtn2), static_cast<QWidget*>(Form1->CheckBox3),
              static_cast<QWidget*>(Form1->ScrollBar1)}) {
            w->setFocus(Qt::TabFocusReason);
            quits = 0;
            key(Qt::Key_Escape, mod);
            // A request would only be counted once fetched, so a zero read before this would prove
            // nothing.
            settle();
            EXPECT_EQ(quits, 0) << "modifier " << mod;
        }
    }
    EXPECT_EQ(takeRedraws(ops1), 0);
}
