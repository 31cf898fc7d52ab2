// The diverging lens: where the (always virtual) image forms, and where the rays end.
#include "windows/Unit2.h"

#include "windows/arith.h"

namespace Unit2 {

using arith::Extended;
using arith::trunc;

void prusecik() {
    obrazx = 600 - trunc(Extended((600 - objx) * (600 - fx)) / Extended(1200 - objx - fx));
    // On the line from F´ through the point where the parallel ray meets the lens.
    obrazy = 297 - trunc(Extended((297 - objy) * (obrazx - fx)) / Extended(600 - fx));
    a = 600 - objx;
    f = 600 - fx;
    acarka = obrazx - 600;
    z = arith::magnification(acarka, a);
}

void spoctiP1() {
    p1horx = 600 + trunc(Extended((objy - 20) * (600 - fx)) / Extended(297 - objy));
}

void spoctiP2() {
    p2dolx = 600 + trunc(Extended((600 - objx) * 253) / Extended(297 - objy));
}

void spoctiP3() {
    p3dolx = 600 + trunc(Extended((550 - obrazy) * (600 - fx)) / Extended(297 - obrazy));
}

} // namespace Unit2
