#include "core/picture/linerast.h"

#include <algorithm>

namespace core {

namespace {

// 2 * i * |dminor| reaches 2^66 for lines spanning the whole int range.
__extension__ typedef __int128 Wide;

Wide ceilDiv(Wide a, Wide b) // b > 0
{
    Wide q = a / b;
    if (a % b != 0 && a > 0) ++q;
    return q;
}

// Largest q with q * b <= a.
Wide floorDiv(Wide a, Wide b) // b > 0
{
    Wide q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

// Bit k set: step k of the 24-step period is in a dash.
constexpr std::uint32_t dashMask = 0x3FFFFu;                 // ink [0,18)
constexpr std::uint32_t dashDotMask = 0x1FFu | (0x7u << 15); // ink [0,9) and [15,18)
constexpr int patternPeriod = 24;

} // namespace

namespace {

// A line seen along its major axis: n steps, m of them also moving along the minor axis.
struct Octant {
    bool xMajor, majorUp, minorUp;
    std::int64_t n, m, majorSize, minorSize;
};

// Nothing to draw: an empty buffer or a line of length zero.
bool orient(const PixelBuffer& buf, int x1, int y1, int x2, int y2, Octant& o) {
    if (!buf.bits || buf.width <= 0 || buf.height <= 0) return false;
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    o.xMajor = adx >= ady;
    o.n = o.xMajor ? adx : ady;
    o.m = o.xMajor ? ady : adx;
    o.majorUp = (o.xMajor ? dx : dy) > 0;
    o.minorUp = (o.xMajor ? dy : dx) >= 0;
    o.majorSize = o.xMajor ? buf.width : buf.height;
    o.minorSize = o.xMajor ? buf.height : buf.width;
    return o.n != 0;
}

} // namespace

void drawThinLine(const PixelBuffer& buf, int x1, int y1, int x2, int y2, std::uint32_t ink,
                  std::uint32_t gap, PenStyle style) {
    Octant o;
    if (!orient(buf, x1, y1, x2, y2, o)) return;
    const auto [xMajor, majorUp, minorUp, n, m, majorSize, minorSize] = o;
    const std::int64_t majorStart = xMajor ? x1 : y1;
    const std::int64_t minorStart = xMajor ? y1 : x1;

    // Steps whose major coordinate is inside.
    Wide lo = 0;
    Wide hi = n - 1;
    if (majorUp) {
        lo = std::max(lo, Wide{-majorStart});
        hi = std::min(hi, Wide{majorSize - 1 - majorStart});
    } else {
        lo = std::max(lo, Wide{majorStart - (majorSize - 1)});
        hi = std::min(hi, Wide{majorStart});
    }
    if (lo > hi) return;

    // The minor offset q(i) is non-decreasing in i, so the steps with q in [qLo, qHi] form a
    // range: q(i) >= qLo  <=>  2*i*m >= 2*n*qLo - n, and q(i) <= qHi  <=>  2*i*m < 2*n*(qHi+1) - n.
    const std::int64_t qLo = minorUp ? -minorStart : minorStart - (minorSize - 1);
    const std::int64_t qHi = minorUp ? minorSize - 1 - minorStart : minorStart;
    if (m == 0) {
        if (qLo > 0 || qHi < 0) return;
    } else {
        const Wide twoN = Wide{2} * n;
        const Wide twoM = Wide{2} * m;
        lo = std::max(lo, ceilDiv(twoN * qLo - n, twoM));
        hi = std::min(hi, ceilDiv(twoN * (Wide{qHi} + 1) - n, twoM) - 1);
        if (lo > hi) return;
    }

    const std::int64_t first = static_cast<std::int64_t>(lo);
    const std::int64_t count = static_cast<std::int64_t>(hi - lo) + 1;
    const std::int64_t twoN = 2 * n;
    const std::int64_t twoM = 2 * m;
    const Wide num = Wide{2} * first * m + n;
    const std::int64_t q = static_cast<std::int64_t>(num / twoN);
    // Bresenham error shifted by -2n, so the carry test is a sign test.
    std::int64_t err = static_cast<std::int64_t>(num % twoN) - twoN;

    const std::int64_t major = majorStart + (majorUp ? first : -first);
    const std::int64_t minor = minorStart + (minorUp ? q : -q);
    const std::ptrdiff_t stride = buf.strideBytes / std::ptrdiff_t{sizeof(std::uint32_t)};
    const std::ptrdiff_t xStep = 1;
    const std::ptrdiff_t yStep = stride;
    const std::ptrdiff_t majorStep =
        (xMajor ? xStep : yStep) * (majorUp ? std::ptrdiff_t{1} : std::ptrdiff_t{-1});
    const std::ptrdiff_t minorStep =
        (xMajor ? yStep : xStep) * (minorUp ? std::ptrdiff_t{1} : std::ptrdiff_t{-1});
    const std::int64_t x = xMajor ? major : minor;
    const std::int64_t y = xMajor ? minor : major;
    std::uint32_t* const bits = buf.bits;
    // An offset rather than a pointer: stepping past the last pixel must not leave the buffer.
    std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x);

    if (style == PenStyle::Solid) {
        for (std::int64_t k = 0; k < count; ++k) {
            bits[at] = ink;
            at += majorStep;
            err += twoM;
            if (err >= 0) {
                err -= twoN;
                at += minorStep;
            }
        }
        return;
    }
    const std::uint32_t mask = style == PenStyle::Dash ? dashMask : dashDotMask;
    int phase = static_cast<int>(first % patternPeriod);
    for (std::int64_t k = 0; k < count; ++k) {
        bits[at] = (mask >> phase) & 1u ? ink : gap;
        if (++phase == patternPeriod) phase = 0;
        at += majorStep;
        err += twoM;
        if (err >= 0) {
            err -= twoN;
            at += minorStep;
        }
    }
}

void drawScaledThinLine(const PixelBuffer& buf, int x1, int y1, int x2, int y2, int scale,
                        std::uint32_t ink, std::uint32_t gap, PenStyle style) {
    Octant o;
    if (scale < 1 || !orient(buf, x1, y1, x2, y2, o)) return;
    const auto [xMajor, majorUp, minorUp, n, m, majorSize, minorSize] = o;
    const std::int64_t s = scale;

    // Device column j (0 <= j < n*s) lies at u0 +- j, j - (s-1)/2 device pixels along the line
    // from the start pixel's centre. Its run starts at minor v0 = base +- q(j), with
    // q(j) = floor(((2j + 1 - s) * m + n) / 2n): the exact offset, rounded, ties upwards.
    const std::int64_t u0 = (xMajor ? x1 : y1) * s + (majorUp ? 0 : s - 1);
    const std::int64_t base = (xMajor ? y1 : x1) * s;
    const Wide twoN = Wide{2} * n;
    const Wide twoM = Wide{2} * m;
    const Wide c = Wide{1 - s} * m + n;

    Wide lo = 0;
    Wide hi = Wide{n} * s - 1;
    if (majorUp) {
        lo = std::max(lo, Wide{-u0});
        hi = std::min(hi, Wide{majorSize - 1 - u0});
    } else {
        lo = std::max(lo, Wide{u0 - (majorSize - 1)});
        hi = std::min(hi, Wide{u0});
    }
    if (lo > hi) return;
    // The run [v0, v0 + s - 1] meets the buffer for q in [qLo, qHi]; q(j) is non-decreasing.
    const Wide qLo = minorUp ? Wide{-(s - 1) - base} : Wide{base - (minorSize - 1)};
    const Wide qHi = minorUp ? Wide{minorSize - 1 - base} : Wide{base + s - 1};
    if (m == 0) {
        if (qLo > 0 || qHi < 0) return;
    } else {
        lo = std::max(lo, ceilDiv(twoN * qLo - c, twoM));
        hi = std::min(hi, ceilDiv(twoN * (qHi + 1) - c, twoM) - 1);
        if (lo > hi) return;
    }

    const std::int64_t first = static_cast<std::int64_t>(lo);
    const std::int64_t count = static_cast<std::int64_t>(hi - lo) + 1;
    const Wide num = twoM * first + c;
    const Wide q = floorDiv(num, twoN);
    std::int64_t err = static_cast<std::int64_t>(num - q * twoN - twoN);
    const std::int64_t step2N = 2 * n, step2M = 2 * m;
    std::int64_t u = u0 + (majorUp ? first : -first);
    std::int64_t v0 = base + static_cast<std::int64_t>(minorUp ? q : -q);
    const std::int64_t du = majorUp ? 1 : -1, dv = minorUp ? 1 : -1;

    const std::ptrdiff_t stride = buf.strideBytes / std::ptrdiff_t{sizeof(std::uint32_t)};
    const std::ptrdiff_t majorUnit = xMajor ? 1 : stride;
    const std::ptrdiff_t minorUnit = xMajor ? stride : 1;
    const std::uint32_t mask = style == PenStyle::Solid  ? ~0u
                               : style == PenStyle::Dash ? dashMask
                                                         : dashDotMask;
    // Which picture step of the pattern, and which of its s device columns.
    int phase = static_cast<int>((first / s) % patternPeriod);
    std::int64_t sub = first % s;
    for (std::int64_t k = 0; k < count; ++k) {
        const std::uint32_t colour = (mask >> phase) & 1u ? ink : gap;
        const std::int64_t from = std::max<std::int64_t>(v0, 0);
        const std::int64_t to = std::min<std::int64_t>(v0 + s - 1, minorSize - 1);
        std::uint32_t* p = buf.bits + static_cast<std::ptrdiff_t>(u) * majorUnit +
                           static_cast<std::ptrdiff_t>(from) * minorUnit;
        for (std::int64_t v = from; v <= to; ++v, p += minorUnit)
            *p = colour;
        if (++sub == s) {
            sub = 0;
            if (++phase == patternPeriod) phase = 0;
        }
        u += du;
        err += step2M;
        if (err >= 0) {
            err -= step2N;
            v0 += dv;
        }
    }
}

} // namespace core
