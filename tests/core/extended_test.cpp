// The portable extended type against the processor's own 80-bit extended format: every value
// the lens steps compute, in every scene of both windows, must be the same. Where `long double`
// is that format (x86 and x86-64 with GCC or Clang), the formulas are evaluated here a second
// time in it. Double precision is counted beside: in the converging lens it gives other pixels
// in some scenes, which shows that the walk tells the formats apart; the diverging lens's
// quotients truncate alike in any precision.
#include "core/optics/converging.h"
#include "core/optics/diverging.h"
#include "walk.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iostream>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384

namespace {

using walk::Scene;

int sign(int v) {
    return (v > 0) - (v < 0);
}

double magnification(double acarka, double a) {
    double z = acarka / a;
    z = z * 100;
    z = std::nearbyint(z);
    return (z / 100) * (-1);
}

// What the converging lens computes, step by step in the real type R.
template <class R> struct ConvergingValues {
    int obrazx, obrazy, p1dolx, p1horx, p2dolx, p2horx, p3vyska = 0;
    double a, acarka, f, z;

    ConvergingValues(int objx, int objy, int fx) {
        auto t = [](R v) { return static_cast<int>(v); };
        obrazx = objx != fx ? 490 - t(R((490 - objx) * (490 - fx)) / R(objx - fx))
                            : 490 - (490 - objx) * (490 - fx);
        if (obrazx < 490) {
            R q = R(objy - 297) / R(490 - objx);
            q = q * R(obrazx - 490);
            q = q * R(sign(obrazx - 490));
            obrazy = t(q) + 297;
        } else {
            obrazy = 297 + t(R((490 - fx) * (297 - objy)) / R(fx - objx));
        }
        a = 490 - objx;
        f = 490 - fx;
        acarka = objx != fx ? obrazx - 490 : 0;
        z = objx != fx ? magnification(acarka, a) : 0;
        R x = R(490 - fx) / R(297 - objy);
        x = x * 253;
        x = x + 982;
        x = x - fx;
        p1dolx = t(x);
        p1horx = 490 - t(R((490 - fx) * (objy - 20)) / R(297 - objy));
        p2dolx = 490 + t(R((490 - objx) * 253) / R(297 - objy));
        p2horx = 490 - t(R((490 - objx) * 277) / R(297 - objy));
        if (objx != fx) p3vyska = t(R((297 - objy) * (490 - fx)) / R(fx - objx)) + 297;
    }

    bool operator==(const core::Converging& u) const {
        return obrazx == u.obrazx && obrazy == u.obrazy && a == u.a && acarka == u.acarka &&
               f == u.f && z == u.z && p1dolx == u.p1dolx && p1horx == u.p1horx &&
               p2dolx == u.p2dolx && p2horx == u.p2horx && (p3vyska == u.p3vyska || !p3vyska);
    }
};

template <class R> struct DivergingValues {
    int obrazx, obrazy, p1horx, p2dolx, p3dolx;
    double a, acarka, f, z;

    DivergingValues(int objx, int objy, int fx) {
        auto t = [](R v) { return static_cast<int>(v); };
        obrazx = 600 - t(R((600 - objx) * (600 - fx)) / R(1200 - objx - fx));
        obrazy = 297 - t(R((297 - objy) * (obrazx - fx)) / R(600 - fx));
        a = 600 - objx;
        f = 600 - fx;
        acarka = obrazx - 600;
        z = magnification(acarka, a);
        p1horx = 600 + t(R((objy - 20) * (600 - fx)) / R(297 - objy));
        p2dolx = 600 + t(R((600 - objx) * 253) / R(297 - objy));
        p3dolx = 600 + t(R((550 - obrazy) * (600 - fx)) / R(297 - obrazy));
    }

    bool operator==(const core::Diverging& u) const {
        return obrazx == u.obrazx && obrazy == u.obrazy && a == u.a && acarka == u.acarka &&
               f == u.f && z == u.z && p1horx == u.p1horx && p2dolx == u.p2dolx &&
               p3dolx == u.p3dolx;
    }
};

// Walks the scenes of one lens, comparing the core's results with the hardware's.
template <class Lens, template <class> class Values>
void compareEveryScene(const char* name, int objxMax, int fxMax, bool precisionMatters) {
    Lens u;
    long long scenes = 0, differ = 0, doubleDiffers = 0;
    Scene first{};
    for (int ox = 40; ox <= objxMax; ++ox)
        for (int oy = 40; oy <= 270; oy += walk::objyStep())
            for (int ofx = 50; ofx <= fxMax; ++ofx) {
                u.objx = ox, u.objy = oy, u.fx = ofx;
                u.prusecik();
                u.spoctiP1();
                u.spoctiP2();
                u.spoctiP3();
                ++scenes;
                if (!(Values<long double>(ox, oy, ofx) == u) && differ++ == 0)
                    first = {ox, oy, ofx};
                doubleDiffers += !(Values<double>(ox, oy, ofx) == u);
            }
    EXPECT_EQ(differ, 0) << name << ": first at " << walk::describe(first);
    if (precisionMatters) {
        EXPECT_GT(doubleDiffers, 0) << name << ": no scene tells extended from double precision";
    }
    std::cout << name << ": " << scenes << " scenes, " << differ
              << " differ from the 80-bit hardware, " << doubleDiffers
              << " would differ in double precision\n";
    ::testing::Test::RecordProperty("scenes", std::to_string(scenes));
    ::testing::Test::RecordProperty("differences", std::to_string(differ));
}

} // namespace

TEST(WalkExtended, ConvergingMatchesTheHardwareInEveryScene) {
    compareEveryScene<core::Converging, ConvergingValues>("converging", 460, 450, true);
}

TEST(WalkExtended, DivergingMatchesTheHardwareInEveryScene) {
    compareEveryScene<core::Diverging, DivergingValues>("diverging", 580, 560, false);
}

#endif
