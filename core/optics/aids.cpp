// The teaching aids: marks, ruler, values in cm, the marker toward an image out of sight, and
// wide lines; each drawn only when its aid is on.
#include "core/optics/aids.h"

#include "core/formats/numfmt.h"
#include "core/optics/lens.h"
#include "core/optics/scene.h"
#include "core/picture/textraster.h"
#include "core/ui/texts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>

namespace core::aids {

namespace {

constexpr int axisY = 297;
constexpr int axisLeft = 30, axisRight = 947; // where the bench's axis is drawn

// The aids draw between the lens's own steps, which count on the pen, brush, font and current
// point they left: each aid puts them back.
class Keep {
public:
    explicit Keep(Canvas& c)
        : c_(c), pen_(c.pen), brush_(c.brush), font_(c.font), at_(c.penPos()) {}
    ~Keep() {
        c_.pen = pen_;
        c_.brush = brush_;
        c_.font = font_;
        c_.moveTo(at_.x, at_.y);
    }
    Keep(const Keep&) = delete;
    Keep& operator=(const Keep&) = delete;

private:
    Canvas& c_;
    Pen pen_;
    Brush brush_;
    Font font_;
    Point at_;
};

} // namespace

std::string inCm(double millimetres) {
    return formatText("aids.cm", FloatToStr(millimetres / 10));
}

void twoF(Canvas& c, const AidScene& s) {
    const Keep keep(c);
    const int nearX = 2 * s.nearX - s.lensX, farX = 3 * s.lensX - 2 * s.nearX;
    const std::string_view nearLabel =
        s.nearIsImageFocus ? text("aids.twoFImage") : text("aids.twoF");
    const std::string_view farLabel =
        s.nearIsImageFocus ? text("aids.twoF") : text("aids.twoFImage");
    // As the focal points are drawn, with the same brush.
    c.pen.style = psSolid;
    axisMarks(c, nearX, nearLabel, farX, farLabel);
}

void ruler(Canvas& c, const AidScene& s) {
    const Keep keep(c);
    c.pen = {clBlack, 1, psSolid};
    c.font.color = clBlack;
    c.font.height = 14;
    for (int side : {-1, 1})
        for (int cm = 1;; ++cm) {
            const int x = s.lensX + side * 10 * cm;
            if (x < axisLeft || x > axisRight) break;
            const bool five = cm % 5 == 0;
            c.moveTo(x, five ? axisY - 6 : axisY - 3);
            c.lineTo(x, five ? axisY + 7 : axisY + 4);
            if (!five) continue;
            const std::string number = std::to_string(cm);
            c.textOut(x - textWidth(c.font.height, number) / 2, axisY + 8, number);
        }
    c.textOut(axisRight + 3, axisY + 8, text("aids.rulerUnit"));
}

void valuesInCm(Canvas& c, const AidScene& s) {
    const Keep keep(c);
    const std::string none(text("panel.noImage"));
    const bool image = s.imageExists && s.exact.exists;
    const std::string_view labels[] = {text("panel.a"), text("panel.aImage"), text("panel.f"),
                                       text("aids.y"), text("aids.yImage")};
    const std::string values[] = {inCm(s.a), image ? inCm(double(s.exact.aImage)) : none, inCm(s.f),
                                  inCm(axisY - s.objy),
                                  image ? inCm(double(s.exact.yImage)) : none};
    // The image's rows keep their places: ticking a box adds values without moving the others.
    constexpr bool ofImage[] = {false, true, false, false, true};
    c.font.color = clNavy;
    c.font.height = 20;
    for (int row = 0; row < 5; ++row) {
        if (ofImage[row] && !s.imageValues) continue;
        const int y = s.valuesTop + 20 * row;
        c.textOut(s.valuesX, y, labels[row]);
        c.textOut(s.valuesX + 35, y, values[row]);
    }
}

void sight(Canvas& c, const AidScene& s, bool cm) {
    if (!s.imageShown || !s.imageExists) return;
    const int w = pictureWidth, h = pictureHeight;
    const int sx = s.obrazx < 0 ? -1 : s.obrazx > w - 1 ? 1 : 0;
    const int sy = s.obrazy < 0 ? -1 : s.obrazy > h - 1 ? 1 : 0;
    if (sx == 0 && sy == 0) return;
    const Keep keep(c);
    // How far the image's tip is beyond the edges, in whole pixels.
    const double dx = sx < 0 ? -s.obrazx : sx > 0 ? s.obrazx - (w - 1) : 0;
    const double dy = sy < 0 ? -s.obrazy : sy > 0 ? s.obrazy - (h - 1) : 0;
    const long px = std::lround(std::hypot(dx, dy));
    // The marker's tip on the edge, across from the image.
    const int tx = sx < 0 ? 3 : sx > 0 ? w - 4 : std::clamp(s.obrazx, 30, w - 31);
    const int ty = sy < 0 ? 3 : sy > 0 ? h - 4 : std::clamp(s.obrazy, 30, h - 31);
    c.pen = {clBlue, 3, psSolid};
    c.moveTo(tx - 24 * sx, ty - 24 * sy);
    c.lineTo(tx, ty);
    c.lineTo(tx - 10 * sx - 7 * sy, ty - 10 * sy + 7 * sx);
    c.moveTo(tx, ty);
    c.lineTo(tx - 10 * sx + 7 * sy, ty - 10 * sy - 7 * sx);
    const std::string label = cm ? inCm(double(px)) : formatText("aids.px", std::to_string(px));
    c.font.color = clBlue;
    c.font.height = 20;
    const int width = textWidth(c.font.height, label);
    const int bx = tx - 30 * sx, by = ty - 30 * sy;
    const int x = sx < 0 ? bx : sx > 0 ? bx - width : std::clamp(bx - width / 2, 2, w - 2 - width);
    const int y = sy < 0 ? by : sy > 0 ? by - 20 : by - 10;
    c.textOut(x, y, label);
}

WideLines::WideLines(Canvas& inner) : inner_(inner) {
    pen = inner.pen;
    brush = inner.brush;
    font = inner.font;
    moveTo(inner.penPos().x, inner.penPos().y);
}

void WideLines::startRay(int ray) {
    ray_ = ray;
    numbered_ = ray == 0;
}

void WideLines::finish() {
    inner_.pen = pen;
    inner_.brush = brush;
    inner_.font = font;
    inner_.moveTo(penPos().x, penPos().y);
}

void WideLines::put() {
    inner_.pen = pen;
    if (inner_.pen.width == 1) inner_.pen.width = 3;
    inner_.brush = brush;
    inner_.font = font;
}

void WideLines::fillRect(int left, int top, int right, int bottom) {
    put();
    inner_.fillRect(left, top, right, bottom);
}

void WideLines::ellipse(int x1, int y1, int x2, int y2) {
    put();
    inner_.ellipse(x1, y1, x2, y2);
}

void WideLines::textOut(int x, int y, std::string_view text) {
    put();
    inner_.textOut(x, y, text);
    moveTo(inner_.penPos().x, inner_.penPos().y);
}

namespace {

// On and off lengths in pixels, starting with a dash: long enough that 3-px round ends leave
// the gaps open. Each ray's dashed extension has its own; the dash-dot lines are dotted.
constexpr int rayDashes[4][4] = {{14, 9, 0, 0}, {18, 10, 0, 0}, {7, 9, 0, 0}, {18, 7, 5, 7}};
constexpr int dots[] = {1, 8};

// The part of the line inside the picture and a margin, as fractions of it; false if none.
bool clip(double x0, double y0, double x1, double y1, double& t0, double& t1) {
    const double m = 4;
    const double p[] = {-(x1 - x0), x1 - x0, -(y1 - y0), y1 - y0};
    const double q[] = {x0 + m, pictureWidth + m - x0, y0 + m, pictureHeight + m - y0};
    t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 < t1;
}

} // namespace

void WideLines::lineTo(int x, int y) {
    const Point from = penPos();
    put();
    if (pen.style == psSolid) {
        inner_.moveTo(from.x, from.y);
        inner_.lineTo(x, y);
    } else {
        const std::span<const int> pattern =
            pen.style == psDashDot ? std::span<const int>(dots)
                                   : std::span<const int>(rayDashes[ray_], ray_ == 3 ? 4 : 2);
        inner_.pen.style = psSolid;
        double t0 = 0, t1 = 0;
        const double length = std::hypot(x - from.x, y - from.y);
        if (length > 0 && clip(from.x, from.y, x, y, t0, t1)) {
            const double ux = (x - from.x) / length, uy = (y - from.y) / length;
            double at = t0 * length;
            const double end = t1 * length;
            for (std::size_t k = 0; at < end; ++k) {
                const double to = std::min(end, at + pattern[k % pattern.size()]);
                if (k % 2 == 0) {
                    inner_.moveTo(int(std::lround(from.x + ux * at)),
                                  int(std::lround(from.y + uy * at)));
                    inner_.lineTo(int(std::lround(from.x + ux * to)),
                                  int(std::lround(from.y + uy * to)));
                }
                at = to;
            }
        }
    }
    if (!numbered_) {
        numbered_ = true;
        numberRay(from, {x, y});
    }
    moveTo(x, y);
}

// The ray's number beside its first line, a little way from where it starts; the rays start
// together at the object's tip, so each number is a step further along than the one before.
void WideLines::numberRay(Point from, Point to) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (length == 0) return;
    const double ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
    double along = std::min(20.0 + 30 * ray_, length * 0.6);
    // Not down on the axis, over the labels of the focal points.
    if (uy > 0 && from.y < axisY)
        along = std::max(12.0, std::min(along, (axisY - 36 - from.y) / uy));
    // To the left of the direction of travel: above a ray going right.
    const double cx = from.x + ux * along + uy * 14, cy = from.y + uy * along - ux * 14;
    const std::string_view number = ray_ == 1   ? text("aids.ray1")
                                    : ray_ == 2 ? text("aids.ray2")
                                                : text("aids.ray3");
    inner_.font.color = pen.color;
    inner_.font.height = 18;
    inner_.textOut(int(std::lround(cx)) - textWidth(18, number) / 2, int(std::lround(cy)) - 9,
                   number);
}

} // namespace core::aids
