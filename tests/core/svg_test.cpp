// The picture as SVG: the bitmap's geometry in vector form, texts as outlines placed where the
// bitmap draws them.
#include "core/formats/svg.h"
#include "core/picture/textraster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using core::Op;

Op fill(int l, int t, int r, int b, core::Color c) {
    Op op;
    op.kind = Op::Kind::Fill;
    op.x1 = l, op.y1 = t, op.x2 = r, op.y2 = b;
    op.brush.color = c;
    return op;
}

Op line(int x1, int y1, int x2, int y2, int width, core::PenStyle style = core::psSolid) {
    Op op;
    op.kind = Op::Kind::Line;
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.pen = {core::clNavy, width, style};
    return op;
}

Op text(int x, int y, int height, std::string s) {
    Op op;
    op.kind = Op::Kind::Text;
    op.x1 = x, op.y1 = y;
    op.text = std::move(s);
    op.font = {core::clRed, height};
    op.brush.color = core::clCream;
    return op;
}

// The SVG's lines between the title and the end: one element each.
std::vector<std::string> body(const std::string& svg) {
    std::vector<std::string> lines;
    std::size_t at = svg.find("</title>\n");
    EXPECT_NE(at, std::string::npos);
    at += 9;
    for (std::size_t end; (end = svg.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(svg.substr(at, end - at));
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
        EXPECT_EQ(lines.back(), "</svg>");
        lines.pop_back();
    }
    return lines;
}

TEST(PictureSvg, PictureSizeAndEscapedTitle) {
    const std::string svg = core::pictureSvg({}, "a <b> & \"c\"\x01 Zobrazení");
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u) << svg;
    EXPECT_NE(svg.find(" width=\"977\" height=\"585\" viewBox=\"0 0 977 585\""), std::string::npos);
    EXPECT_NE(svg.find("<title>a &lt;b&gt; &amp; &quot;c&quot; Zobrazení</title>"),
              std::string::npos)
        << svg;
    EXPECT_TRUE(body(svg).empty());
}

// Each call as one element, in the bitmap's geometry: fills on pixel edges, lines through pixel
// centres, dashes stretched along slanted lines as the bitmap counts them by major-axis steps.
TEST(PictureSvg, CallsKeepTheBitmapsGeometry) {
    Op dot;
    dot.kind = Op::Kind::Ellipse;
    dot.x1 = 398, dot.y1 = 295, dot.x2 = 402, dot.y2 = 299;
    dot.pen = {core::clNavy, 3, core::psSolid};
    dot.brush.color = core::clCream;
    Op oval = dot;
    oval.x2 = 410, oval.pen.width = 0;
    const struct {
        Op op;
        const char* element;
    } cases[] = {
        {fill(0, 0, 977, 585, core::clCream),
         "<rect x=\"0\" y=\"0\" width=\"977\" height=\"585\" fill=\"#fffbf0\"/>"},
        {fill(10, 10, 10, 20, core::clCream), nullptr}, // empty: nothing
        {line(30, 297, 947, 297, 1),
         "<line x1=\"30.5\" y1=\"297.5\" x2=\"947.5\" y2=\"297.5\" stroke=\"#000080\"/>"},
        {line(490, 583, 490, 10, 3), "<line x1=\"490.5\" y1=\"583.5\" x2=\"490.5\" y2=\"10.5\" "
                                     "stroke=\"#000080\" stroke-width=\"3\" "
                                     "stroke-linecap=\"round\"/>"},
        {line(600, 241, 10, 241, 1, core::psDash), "stroke-dasharray=\"18,6\"/>"},
        // 30 x 40: 50 long over 40 steps.
        {line(0, 0, 30, -40, 1, core::psDash), "stroke-dasharray=\"22.5,7.5\"/>"},
        {line(0, 0, -40, 30, 1, core::psDashDot), "stroke-dasharray=\"11.25,7.5,3.75,7.5\"/>"},
        // Not a multiple of a thousandth: rounded, the same everywhere.
        {line(400, 297, 600, 155, 1, core::psDash), "stroke-dasharray=\"22.076,7.359\"/>"},
        {dot, "<circle cx=\"400\" cy=\"297\" r=\"1.5\" fill=\"#fffbf0\" stroke=\"#000080\" "
              "stroke-width=\"3\"/>"},
        {oval, "<ellipse cx=\"404\" cy=\"297\" rx=\"5.5\" ry=\"1.5\" fill=\"#fffbf0\" "
               "stroke=\"#000080\" stroke-width=\"1\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(core::listingLine(c.op));
        const std::vector<std::string> elements = body(core::pictureSvg({c.op}, "t"));
        if (!c.element) {
            EXPECT_TRUE(elements.empty());
            continue;
        }
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_NE(elements[0].find(c.element), std::string::npos) << elements[0];
    }
}

struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    void add(double x, double y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
};

// The points of a path's data.
Box pathBox(const std::string& element) {
    Box box;
    const std::size_t d = element.find(" d=\"");
    EXPECT_NE(d, std::string::npos) << element;
    std::vector<double> numbers;
    for (std::size_t i = d + 4; i < element.size() && element[i] != '"';) {
        const char c = element[i];
        if ((c >= '0' && c <= '9') || c == '-') {
            std::size_t used = 0;
            numbers.push_back(std::stod(element.substr(i), &used));
            i += used;
        } else {
            ++i;
        }
    }
    EXPECT_EQ(numbers.size() % 2, 0u);
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
        box.add(numbers[i], numbers[i + 1]);
    return box;
}

// The outlines cover what the bitmap inks, in the bundled face and its fallback, at both kinds
// of font height: the cells' rectangle first, then one path in the font's colour.
TEST(PictureSvg, TextOutlinesLieOnTheBitmapsInk) {
    const int x = 37, y = 11;
    for (const char* s : {"Obraz je:", "a`=", "F\u00B4", "-0\u066B9", "p\u0159evr\u00E1cen\u00FD"})
        for (const int height : {20, 30, -11}) {
            SCOPED_TRACE(std::string(s) + " at " + std::to_string(height));
            const std::vector<std::string> elements =
                body(core::pictureSvg({text(x, y, height, s)}, "t"));
            ASSERT_EQ(elements.size(), 2u);
            const int width = core::textWidth(height, s), cell = core::cellHeight(height);
            EXPECT_EQ(elements[0], "<rect x=\"37\" y=\"11\" width=\"" + std::to_string(width) +
                                       "\" height=\"" + std::to_string(cell) +
                                       "\" fill=\"#fffbf0\"/>");
            EXPECT_EQ(elements[1].rfind("<path fill=\"#ff0000\" d=\"M", 0), 0u) << elements[1];

            std::vector<std::uint32_t> px(std::size_t(200) * 60, core::clCream);
            const core::PixelBuffer view{px.data(), 200 * 4, 200, 60};
            core::drawText(view, 1, x, y, height, s, core::clRed, core::clCream);
            Box ink;
            for (int v = 0; v < 60; ++v)
                for (int u = 0; u < 200; ++u)
                    if (px[std::size_t(v) * 200 + u] != core::clCream) ink.add(u, v);
            // Pixels ink where an outline passes through them: within a pixel of its edges.
            const Box outline = pathBox(elements[1]);
            EXPECT_NEAR(outline.left, ink.left, 1);
            EXPECT_NEAR(outline.right, ink.right + 1, 1);
            EXPECT_NEAR(outline.top, ink.top, 1);
            EXPECT_NEAR(outline.bottom, ink.bottom + 1, 1);
        }
}

TEST(PictureSvg, EmptyAndBlankTexts) {
    EXPECT_TRUE(body(core::pictureSvg({text(5, 5, 20, "")}, "t")).empty());
    const std::vector<std::string> blank = body(core::pictureSvg({text(5, 5, 20, "  ")}, "t"));
    ASSERT_EQ(blank.size(), 1u); // the cells, no outline
    EXPECT_EQ(blank[0].rfind("<rect ", 0), 0u);
}

} // namespace
