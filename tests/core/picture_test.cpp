// The drawing calls of a picture and their listing behind vireska-render --ops.
#include "core/picture/picture.h"
#include "core/picture/textraster.h"

#include <gtest/gtest.h>

using namespace core;

TEST(Picture, ListsEachDrawingCall) {
    Picture c;
    c.brush.color = clCream;
    c.fillRect(0, 0, 977, 585);
    c.moveTo(30, 297);
    c.lineTo(947, 297);
    c.pen = {clGreen, 1, psDash};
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
    EXPECT_EQ(listing(c.ops()), expected);
}

// Pen, brush, font and the current point stay from one picture to the next; a text moves the
// current point past itself.
TEST(Picture, KeepsTheCanvasStateAcrossPictures) {
    Picture c;
    c.pen = {clNavy, 3, psSolid};
    c.moveTo(5, 6);
    c.lineTo(7, 8);
    c.clear();
    EXPECT_TRUE(c.ops().empty());
    EXPECT_EQ(c.pen, (Pen{clNavy, 3, psSolid}));
    EXPECT_EQ(c.penPos(), (Point{7, 8}));
    c.font = {clRed, 20};
    c.textOut(100, 40, "a`=");
    EXPECT_EQ(c.penPos(), (Point{100 + textWidth(20, "a`="), 40}));
}

// A listing read back gives the same calls: nothing is lost on the way to the vector pictures.
TEST(Picture, ListingReadsBack) {
    const std::vector<std::string> lines = {
        "fill 0 0 977 585 #fffbf0",
        "line 30 297 947 297 #000000 1 solid",
        "line 947 297 -3 20 #008000 1 dash",
        "line -3 20 11853 550 #008000 1 dashdot",
        "ellipse 398 295 402 299 #000080 3 #fffbf0",
        "text 800 50 #0000ff 20 zmenšený a  dva",
        "text 800 70 #0000ff 20 ",
    };
    std::vector<Op> ops;
    ASSERT_TRUE(readListing(lines, ops));
    EXPECT_EQ(listing(ops), lines);
    // Drawn on another canvas, each call with its own pen, brush and font.
    Picture again;
    drawOn(ops, again);
    EXPECT_EQ(again.ops(), ops);
    for (const char* bad :
         {"line 1 2 3", "fill 0 0 1 1 #12345", "line 0 0 1 1 #000000 1 dotted", "circle 1 2 3 4"}) {
        std::vector<Op> none;
        EXPECT_FALSE(readListing({bad}, none)) << bad;
    }
}
