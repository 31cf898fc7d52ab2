// The listing of drawing calls behind vireska-render --ops.
#include "core/picture/recorder.h"
#include "core/picture/replay.h"

#include <gtest/gtest.h>

using namespace core;

// Checks the text listing in which a drawing call becomes one line with its coordinates and the
// pen, brush or font it used. The first test lists calls directly, the second puts one recorder in
// front of another canvas and expects calls and drawing state to pass through, and the third feeds
// a listing to replay() and expects the same listing back.
TEST(Recorder, ListsEachDrawingCall) {
    Recorder c;
    c.brush.color = clCream;
    c.fillRect(0, 0, 977, 585);
    c.moveTo(30, 297);
    c.lineTo(947, 297);
    c.pen = {clGreen, 1, psDash};
    // Starts where the last lineTo ended, so the listing shows 947 297 as its origin.
    c.lineTo(-3, 20);
    c.pen.style = psDashDot;
    c.lineTo(11853, 550);
    c.pen = {clNavy, 3, psSolid};
    c.ellipse(398, 295, 402, 299);
    c.font = {clBlue, 20};
    c.textOut(800, 50, "zmenšený");
    c.textOut(800, 70, "");
    const std::vector<std::string> expected = {
        "fill 0 0 977 585 #fffbf0",
        "line 30 297 947 297 #000000 1 solid",
        "line 947 297 -3 20 #008000 1 dash",
        "line -3 20 11853 550 #008000 1 dashdot",
        "ellipse 398 295 402 299 #000080 3 #fffbf0",
        "text 800 50 #0000ff 20 zmenšený",
        "text 800 70 #0000ff 20 ",
    };
    EXPECT_EQ(c.ops(), expected);
}

TEST(Recorder, SharesTheStateOfTheCanvasItStandsBefore) {
    Recorder target;
    target.pen = {clNavy, 3, psSolid};
    target.moveTo(5, 6);
    {
        // The cast picks the constructor that takes a Canvas; a plain Recorder argument would
        // choose the copy constructor.
        Recorder front(static_cast<Canvas&>(target));
        EXPECT_EQ(front.pen.color, clNavy);
        front.lineTo(7, 8);
        front.pen.style = psDash; // set, but nothing drawn with it
        EXPECT_EQ(front.ops(), std::vector<std::string>{"line 5 6 7 8 #000080 3 solid"});
    }
    EXPECT_EQ(target.ops(), std::vector<std::string>{"line 5 6 7 8 #000080 3 solid"});
    EXPECT_EQ(target.pen.style, psDash);
    EXPECT_EQ(target.penPos(), (Point{7, 8}));
}

// A listing replayed onto another recorder lists the same calls: nothing is lost on the way to
// the vector pictures.
TEST(Recorder, ReplayDrawsTheSameCalls) {
    // The double space and the empty text show that everything after the height is taken as text
    // unchanged.
    const std::vector<std::string> ops = {
        "fill 0 0 977 585 #fffbf0",
        "line 30 297 947 297 #000000 1 solid",
        "line 947 297 -3 20 #008000 1 dash",
        "line -3 20 11853 550 #008000 1 dashdot",
        "ellipse 398 295 402 299 #000080 3 #fffbf0",
        "text 800 50 #0000ff 20 zmenšený a  dva",
        "text 800 70 #0000ff 20 ",
    };
    Recorder again;
    EXPECT_TRUE(replay(ops, again));
    EXPECT_EQ(again.ops(), ops);
    // In turn: too few numbers, a five-digit colour, an unknown line style and an unknown call.
    for (const char* bad :
         {"line 1 2 3", "fill 0 0 1 1 #12345", "line 0 0 1 1 #000000 1 dotted", "circle 1 2 3 4"}) {
        Recorder none;
        EXPECT_FALSE(replay({bad}, none)) << bad;
    }
}
