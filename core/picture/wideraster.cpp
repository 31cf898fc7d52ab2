#include "core/picture/wideraster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace core {

namespace {

using i64 = long long;
__extension__ typedef __int128 i128;

void span(const PixelBuffer& buf, int y, i64 xl, i64 xr, std::uint32_t ink) {
    xl = std::max<i64>(xl, 0);
    xr = std::min<i64>(xr, buf.width - 1);
    if (xl > xr) return;
    std::fill(buf.row(y) + xl, buf.row(y) + xr + 1, ink);
}

// The segment, exactly: a point is inside when 4 d^2 <= w^2, d its distance to the segment.
struct Capsule {
    i64 ax, ay, dx, dy;
    i128 len2;
    i64 w;

    bool inside(i64 px, i64 py) const {
        const i64 ux = px - ax, uy = py - ay;
        const i128 dot = i128(ux) * dx + i128(uy) * dy;
        if (dot <= 0) return 4 * (i128(ux) * ux + i128(uy) * uy) <= i128(w) * w;
        if (dot >= len2) {
            const i64 vx = px - ax - dx, vy = py - ay - dy;
            return 4 * (i128(vx) * vx + i128(vy) * vy) <= i128(w) * w;
        }
        const i128 cross = i128(dx) * uy - i128(dy) * ux;
        return 4 * cross * cross <= i128(w) * w * len2;
    }
};

// Cuts the segment to the box |x|, |y| <= far, rounding the new ends to whole units. False when
// nothing of it is left.
bool cutToBox(i64& x1, i64& y1, i64& x2, i64& y2, double far) {
    const double fx1 = double(x1), fy1 = double(y1), fx2 = double(x2), fy2 = double(y2);
    if (std::max({std::fabs(fx1), std::fabs(fy1), std::fabs(fx2), std::fabs(fy2)}) <= far)
        return true;
    double t0 = 0, t1 = 1;
    const double d[2] = {fx2 - fx1, fy2 - fy1}, s[2] = {fx1, fy1};
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) continue;
        double ta = (-far - s[k]) / d[k], tb = (far - s[k]) / d[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    if (t0 > t1) return false;
    x1 = std::lround(s[0] + t0 * d[0]);
    y1 = std::lround(s[1] + t0 * d[1]);
    x2 = std::lround(s[0] + t1 * d[0]);
    y2 = std::lround(s[1] + t1 * d[1]);
    return x1 != x2 || y1 != y2;
}

// The largest m >= 0 with 4 m^2 <= q (q >= 0).
i64 halfRoot(i64 q) {
    i64 m = i64(std::sqrt(double(q) / 4));
    while (m > 0 && 4 * m * m > q)
        --m;
    while (4 * (m + 1) * (m + 1) <= q)
        ++m;
    return m;
}

// Floor and ceiling of values far inside the range of i64, without a call into the maths
// library (baseline x86-64 has no rounding instruction): a stroke asks for four of each a row.
i64 floorI(double v) {
    const i64 t = i64(v);
    return double(t) > v ? t - 1 : t;
}

i64 ceilI(double v) {
    const i64 t = i64(v);
    return double(t) < v ? t + 1 : t;
}

i64 floorDiv(i64 a, i64 b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A stroke along a row or a column, the lens and the arrows' shafts: per row the same exact
// test in whole numbers only (names as for stroke).
void axisStroke(const PixelBuffer& buf, i64 X1, i64 Y1, i64 X2, i64 Y2, i64 W, int unit,
                std::uint32_t ink) {
    const i64 xmin = std::min(X1, X2), xmax = std::max(X1, X2);
    const i64 ymin = std::min(Y1, Y2), ymax = std::max(Y1, Y2);
    const i64 r = W / 2 + 1; // reach in units beyond the segment, rounded up
    const i64 top = std::max<i64>(0, floorDiv(ymin - r, unit));
    const i64 bottom = std::min<i64>(buf.height - 1, floorDiv(ymax + r, unit) + 1);
    // Centres x * unit within m of the segment's columns, m from the distance dy along y
    // outside the segment's rows. Within them dy is zero, and every row takes the same span.
    const auto columns = [&](i64 dy, i64& xl, i64& xr) {
        const i64 q = W * W - 4 * dy * dy;
        if (q < 0) return false;
        const i64 m = halfRoot(q);
        xl = -floorDiv(-(xmin - m), unit), xr = floorDiv(xmax + m, unit);
        return true;
    };
    i64 inl = 0, inr = -1;
    columns(0, inl, inr);
    for (i64 y = top; y <= bottom; ++y) {
        const i64 Y = y * unit;
        i64 xl = inl, xr = inr;
        if ((Y < ymin || Y > ymax) && !columns(Y < ymin ? ymin - Y : Y - ymax, xl, xr)) continue;
        span(buf, int(y), xl, xr, ink);
    }
}

// The stroke with ends (X1, Y1), (X2, Y2) and width W given in units of 1 / unit pixel: pixel
// (x, y) has its centre at (x * unit, y * unit). Ends within +-2^30 units for unit 1, +-2^29 for
// unit 2, keep the exact test within 128 bits.
void stroke(const PixelBuffer& buf, i64 X1, i64 Y1, i64 X2, i64 Y2, i64 W, int unit,
            std::uint32_t ink) {
    if (X1 == X2 || Y1 == Y2) return axisStroke(buf, X1, Y1, X2, Y2, W, unit, ink);
    const Capsule c{X1, Y1, X2 - X1, Y2 - Y1, i128(X2 - X1) * (X2 - X1) + i128(Y2 - Y1) * (Y2 - Y1),
                    W};
    const double x1 = double(X1) / unit, y1 = double(Y1) / unit, x2 = double(X2) / unit,
                 y2 = double(Y2) / unit;
    const double r = double(W) / (2.0 * unit), r2 = r * r;
    const double ddx = double(c.dx) / unit, ddy = double(c.dy) / unit,
                 len2 = double(c.len2) / (unit * unit);
    // Per row, the band between the round ends is an interval whose centre moves by a fixed
    // step; its half-width and the projection limits are fixed too.
    const double slope = ddy != 0 ? ddx / ddy : 0,
                 half = ddy != 0 ? r * std::sqrt(len2) / std::fabs(ddy) : 0;
    const i64 top = std::max<i64>(0, floorI(std::min(y1, y2) - r));
    const i64 bottom = std::min<i64>(buf.height - 1, ceilI(std::max(y1, y2) + r));
    for (i64 y = top; y <= bottom; ++y) {
        double lo = INFINITY, hi = -INFINITY;
        const double yy = double(y) - y1;
        if (ddy != 0) {
            double blo = x1 + slope * yy - half, bhi = x1 + slope * yy + half;
            if (ddx != 0) {
                double p0 = x1 - ddy * yy / ddx, p1 = x1 + (len2 - ddy * yy) / ddx;
                if (p0 > p1) std::swap(p0, p1);
                blo = std::max(blo, p0);
                bhi = std::min(bhi, p1);
            } else if (yy * ddy < 0 || yy * ddy > len2) {
                blo = INFINITY;
            }
            if (blo <= bhi) lo = blo, hi = bhi;
        } else if (std::fabs(yy) <= r) {
            lo = std::min(x1, x2);
            hi = std::max(x1, x2);
        }
        for (const auto& [cx, cy] : {std::pair<double, double>{x1, y1}, {x2, y2}}) {
            const double h = r2 - (double(y) - cy) * (double(y) - cy);
            if (h >= 0) {
                const double w = std::sqrt(h);
                lo = std::min(lo, cx - w);
                hi = std::max(hi, cx + w);
            }
        }
        if (!(lo <= hi)) continue;
        // The capsule is convex: its row is one interval. Where a bound falls near a pixel
        // centre, the exact test decides it.
        lo = std::max(lo, -1.0);
        hi = std::min(hi, double(buf.width));
        const i64 loFloor = floorI(lo), loCeil = ceilI(lo), hiFloor = floorI(hi),
                  hiCeil = ceilI(hi);
        i64 xl = loCeil, xr = hiFloor;
        constexpr double near = 1e-6;
        if (lo - double(loFloor) < near || double(loCeil) - lo < near) {
            xl = loFloor - 1;
            while (xl <= xr + 1 && !c.inside(xl * unit, y * unit))
                ++xl;
        }
        if (hi - double(hiFloor) < near || double(hiCeil) - hi < near) {
            xr = hiCeil + 1;
            while (xr >= xl - 1 && !c.inside(xr * unit, y * unit))
                --xr;
        }
        span(buf, int(y), xl, xr, ink);
    }
}

// The ring of the circle of diameter `size` around the centre (cx2 / 2, cy2 / 2), in pixels.
void ring(const PixelBuffer& buf, i64 cx2, i64 cy2, i64 size, i64 width, std::uint32_t ink,
          std::uint32_t fill) {
    const i64 outer = (size + width) * (size + width);
    const i64 inner = size > width ? (size - width) * (size - width) : 0;
    const i64 reach = (size + width) / 2 + 1;
    const i64 top = std::max<i64>(0, (cy2 >> 1) - reach);
    const i64 bottom = std::min<i64>(buf.height - 1, (cy2 >> 1) + reach);
    const i64 left = std::max<i64>(0, (cx2 >> 1) - reach);
    const i64 right = std::min<i64>(buf.width - 1, (cx2 >> 1) + reach);
    for (i64 y = top; y <= bottom; ++y) {
        std::uint32_t* line = buf.row(int(y));
        const i64 v = 2 * y - cy2;
        for (i64 x = left; x <= right; ++x) {
            const i64 u = 2 * x - cx2;
            const i64 d = u * u + v * v;
            if (d < inner)
                line[x] = fill;
            else if (d <= outer)
                line[x] = ink;
        }
    }
}

} // namespace

void drawWideLine(const PixelBuffer& buf, int x1, int y1, int x2, int y2, int width,
                  std::uint32_t ink, int scale) {
    if (x1 == x2 && y1 == y2) return;
    i64 X1 = x1, Y1 = y1, X2 = x2, Y2 = y2;
    if (scale == 1) {
        // Exact integer tests hold for ends within +-2^30; farther ones are first cut to that
        // box, a change far below a pixel where the picture is.
        if (!cutToBox(X1, Y1, X2, Y2, 1 << 30)) return;
        stroke(buf, X1, Y1, X2, Y2, width, 1, ink);
        return;
    }
    // In half device pixels, where the centre of picture pixel x, x * scale + (scale - 1) / 2,
    // is whole. A width beyond 2^20, wider than any picture, counts as 2^20.
    auto half = [scale](i64 v) { return 2 * v * scale + scale - 1; };
    X1 = half(X1), Y1 = half(Y1), X2 = half(X2), Y2 = half(Y2);
    if (!cutToBox(X1, Y1, X2, Y2, 1 << 29)) return;
    stroke(buf, X1, Y1, X2, Y2, 2 * i64(std::min(width, 1 << 20)) * scale, 2, ink);
}

bool drawCircle(const PixelBuffer& buf, int x1, int y1, int x2, int y2, int width,
                std::uint32_t ink, std::uint32_t fill, int scale) {
    const i64 size = std::abs(i64(x2) - x1);
    if (size != std::abs(i64(y2) - y1) || size > (1 << 20)) return false;
    // Doubled coordinates keep a centre between pixels exact; picture pixel x has its centre at
    // x * scale + (scale - 1) / 2.
    const i64 cx2 = (i64(x1) + x2) * scale + scale - 1, cy2 = (i64(y1) + y2) * scale + scale - 1;
    ring(buf, cx2, cy2, size * scale, i64(width) * scale, ink, fill);
    return true;
}

} // namespace core
