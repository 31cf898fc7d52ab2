// The converging lens: where the image forms, and where the rays end.
#include "windows/Unit1.h"

#include "windows/arith.h"

namespace Unit1 {

using arith::Extended;
using arith::sign;
using arith::trunc;

void prusecik() {
    if (objx != fx) {
        obrazx = 490 - trunc(Extended((490 - objx) * (490 - fx)) / Extended(objx - fx));
    } else {
        // The object in the focal point forms no image; it is put far left, out of sight.
        obrazx = 490 - (490 - objx) * (490 - fx);
    }
    if (obrazx < 490) {
        // Along the ray through the lens centre; the quotient first, kept extended.
        Extended q = Extended(objy - 297) / Extended(490 - objx);
        q = q * Extended(obrazx - 490);
        q = q * Extended(sign(obrazx - 490));
        obrazy = trunc(q) + 297;
    } else {
        // Where the ray through F meets the lens; after it the ray runs parallel to the axis.
        obrazy = 297 + trunc(Extended((490 - fx) * (297 - objy)) / Extended(fx - objx));
    }
    hrot = 15 * sign(obrazx - 490);
    a = 490 - objx;
    f = 490 - fx;
    if (objx != fx) {
        acarka = obrazx - 490;
        z = arith::magnification(acarka, a);
    } else {
        acarka = 0;
        z = 0;
    }
}

void spoctiP1() {
    // 982, not 980: the ray then always crosses the axis inside the F´ dot.
    Extended x = Extended(490 - fx) / Extended(297 - objy);
    x = x * 253;
    x = x + 982;
    x = x - fx;
    p1dolx = trunc(x);
    p1horx = 490 - trunc(Extended((490 - fx) * (objy - 20)) / Extended(297 - objy));
}

void spoctiP2() {
    p2dolx = 490 + trunc(Extended((490 - objx) * 253) / Extended(297 - objy));
    p2horx = 490 - trunc(Extended((490 - objx) * 277) / Extended(297 - objy));
}

void spoctiP3() {
    // Both branches are the same expression: toward the axis for the negative (virtual) case.
    if (objx != fx)
        p3vyska = trunc(Extended((297 - objy) * (490 - fx)) / Extended(fx - objx)) + 297;
}

} // namespace Unit1
