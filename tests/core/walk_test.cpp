// Every scene the scroll bars allow, through the real lens arithmetic of both windows: no zero
// divisor, no integer product near the 32-bit limit, every result inside the range that the
// drawing relies on, and the image classified as its geometry says.
#include "core/optics/converging.h"
#include "core/optics/diverging.h"
#include "walk.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Read once at start-up, so the loops and the scene counts computed from it agree in both tests.
const int objyStep = walk::objyStep();
const bool everyScene = objyStep == 1;

using walk::Scene;

using walk::describe;

// The least and greatest value a quantity took, and where; `lo`..`hi` is what the drawing
// relies on. A walk over every scene must reach both ends.
template <class T> struct Extent {
    const char* name;
    T lo, hi;
    T min{}, max{};
    Scene atMin{}, atMax{};
    // Without this flag the zeros in min and max would count as values, and a quantity that stays
    // above zero would report a least value of 0.
    bool seen = false;

    void see(T v, Scene s) {
        // Strict comparisons keep the first scene that reached an extreme when later scenes equal
        // it.
        if (!seen || v < min) min = v, atMin = s;
        if (!seen || v > max) max = v, atMax = s;
        seen = true;
    }
};

template <class T> std::string describe(const Extent<T>& e) {
    std::ostringstream out;
    out << e.name << ": " << e.min << " (" << describe(e.atMin) << ") to " << e.max << " ("
        << describe(e.atMax) << ")";
    return out.str();
}

template <class T> void expectWithin(const Extent<T>& e) {
    // A fatal failure leaves only this helper; the caller goes on to the next quantity.
    ASSERT_TRUE(e.seen) << e.name;
    EXPECT_GE(e.min, e.lo) << describe(e);
    EXPECT_LE(e.max, e.hi) << describe(e);
    // A thinned walk may miss the scene where an extreme lies, so it is held to the limits but
    // need not touch them. The full walk also shows that the limits are no wider than needed.
    if (everyScene) {
        EXPECT_EQ(e.min, e.lo) << describe(e);
        EXPECT_EQ(e.max, e.hi) << describe(e);
    }
    ::testing::Test::RecordProperty(e.name, describe(e));
}

// A claim that must hold in every scene: how often it broke and the first scene that broke it.
struct Claim {
    const char* what;
    long long broken = 0;
    Scene first{};

    void check(bool holds, Scene s) {
        // The count rises only when the claim fails, and the old value 0 marks the first failure,
        // whose scene is kept.
        if (!holds && broken++ == 0) first = s;
    }
};

// Reports once per claim after the walk; an assertion in each of millions of scenes would bury the
// first failure.
void expectHeld(const Claim& c) {
    EXPECT_EQ(c.broken, 0) << c.what << ": broken in " << c.broken << " scenes, first at "
                           << describe(c.first);
}

// Integer products, recomputed in 64 bits: the largest magnitude must stay under the bound.
struct Products {
    const char* name;
    std::int64_t bound;
    std::int64_t max = 0;
    Scene at{};

    void see(std::int64_t factor1, std::int64_t factor2, Scene s) {
        // The factors arrive as 64-bit values, so the product cannot wrap here even where a 32-bit
        // one would.
        const std::int64_t p = std::llabs(factor1 * factor2);
        if (p > max) max = p, at = s;
    }
};

void expectUnder(const Products& p) {
    // The bound itself must fit in 32 bits; otherwise staying under it would prove nothing about
    // the lens code's int products.
    ASSERT_LE(p.bound, INT32_MAX) << p.name;
    EXPECT_LT(p.max, p.bound) << p.name << ": largest " << p.max << " at " << describe(p.at);
    ::testing::Test::RecordProperty(p.name, std::to_string(p.max) + " (" + describe(p.at) + ")");
}

} // namespace

TEST(WalkConverging, EverySceneStaysInRangeAndConsistent) {
    core::Converging u;

    // The upper end is objx 49, fx 50: 490 + 441 * 440 / 1 = 194530. The lower end is the focal
    // point objx = fx = 50, where the figure matches the undivided product: 490 - 440 * 440 =
    // -193110.
    Extent<long long> obrazx{"obrazx", -193110, 194530};
    // How far the image's tip lies from the axis: never on it, at least 2 (measured: objx 40,
    // objy 267, fx 450, a real image 2.9 pixels below the axis).
    Extent<long long> obrazyOffAxis{"|obrazy - 297|", 2, 113080};
    // Distances from the lens at 490: a runs from 490 - 460 to 490 - 40, f from 490 - 450 to 490 -
    // 50.
    Extent<long long> a{"a", 30, 450}, f{"f", 40, 440};
    Extent<long long> p1dolx{"p1 lower end x", 571, 5054};
    Extent<long long> p1horx{"p1 upper end x (virtual image)", -3584, 487};
    Extent<long long> p2dolx{"p2 lower end x", 519, 4706};
    Extent<long long> p2horx{"p2 upper end x (virtual image)", -4024, 458};
    Extent<long long> p3real{"p3 lens height (objx < fx)", 299, 113377};
    Extent<long long> p3virtual{"p3 lens height (objx > fx)", -112783, 269};
    // y grows downwards, so a positive difference means that the third ray meets the lens height
    // slightly above the image's tip, by at most 9 pixels.
    Extent<long long> p3underImage{"obrazy - p3 lens height (objx > fx)", 0, 9};

    // The largest is 450 * 440 = 198000, at objx 40, fx 50.
    Products imageProducts{"largest product in prusecik", 200000};
    // The largest is 450 * 277 = 124650, at objx 40. Both peaks lie on the first steps of the
    // loops, so thinned walks meet them too.
    Products rayProducts{"largest product in the rays", 125000};

    Claim divisors{"every divisor is non-zero"};
    Claim offLensAndAxis{"obrazx is never 490 and obrazy never 297"};
    Claim realExactly{"obrazx > 490 exactly when objx < fx"};
    Claim side{"a real image hangs below the axis, a virtual one stands above it"};
    Claim barbs{"hrot is 15 for a real image, -15 otherwise"};
    Claim results{"a, f and acarka follow obrazx (acarka 0 in the focal point)"};
    Claim zSign{"z < 0 for a real image, > 0 for a virtual one, 0 in the focal point"};
    Claim lensAtImage{"the real image's lens height equals obrazy"};
    Claim virtualEnlarged{"a virtual image is classified 'zvětšený'"};

    long long scenes = 0;
    for (int ox = 40; ox <= 460; ++ox)
        for (int oy = 40; oy <= 270; oy += objyStep)
            for (int ofx = 50; ofx <= 450; ++ofx) {
                const Scene s{ox, oy, ofx};
                u.objx = ox, u.objy = oy, u.fx = ofx;
                // The image comes first, because the rays choose their form by obrazx. The same
                // object serves all scenes, so a result left over from the previous scene would
                // show up in the checks below.
                u.prusecik();
                u.spoctiP1();
                u.spoctiP2();
                u.spoctiP3();
                ++scenes;

                const bool focal = ox == ofx;
                const bool real = u.obrazx >= 490; // as p1 and p2 decide
                // prusecik divides by objx - fx (not in F), by 490 - objx (virtual image, z) and
                // by fx - objx (real image); the rays by 297 - objy and by fx - objx (not in F).
                divisors.check(490 - ox != 0 && 297 - oy != 0 && (focal || ofx - ox != 0), s);
                imageProducts.see(490 - ox, 490 - ofx, s);
                if (real) imageProducts.see(490 - ofx, 297 - oy, s);
                rayProducts.see(490 - ofx, oy - 20, s);
                rayProducts.see(490 - ox, 253, s);
                rayProducts.see(490 - ox, 277, s);
                if (!focal) rayProducts.see(297 - oy, 490 - ofx, s);

                obrazx.see(u.obrazx, s);
                obrazyOffAxis.see(std::llabs(u.obrazy - 297LL), s);
                a.see(static_cast<long long>(u.a), s);
                f.see(static_cast<long long>(u.f), s);
                // With 490 itself ruled out, the >= in `real` and the > in the next check mean the
                // same.
                offLensAndAxis.check(u.obrazx != 490 && u.obrazy != 297, s);
                realExactly.check((u.obrazx > 490) == (ox < ofx), s);
                side.check(real ? u.obrazy > 297 : u.obrazy < 297, s);
                barbs.check(u.hrot == (real ? 15 : -15), s);
                // These are small whole numbers, which floating point holds exactly, so == is
                // sound here.
                results.check(u.a == 490.0 - ox && u.f == 490.0 - ofx &&
                                  u.acarka == (focal ? 0.0 : u.obrazx - 490.0),
                              s);
                // The focal point is tested first, since `real` is false there and it would
                // otherwise be held to z > 0.
                zSign.check(focal ? u.z == 0 : real ? u.z < 0 : u.z > 0, s);

                p1dolx.see(u.p1dolx, s);
                p2dolx.see(u.p2dolx, s);
                if (!real) {
                    p1horx.see(u.p1horx, s);
                    p2horx.see(u.p2horx, s);
                }
                // The focal point falls in neither branch: there the ray is parallel to its
                // partner and has no lens height to compare.
                if (ox < ofx) {
                    p3real.see(u.p3vyska, s);
                    lensAtImage.check(u.p3vyska == u.obrazy, s);
                } else if (ox > ofx) {
                    p3virtual.see(u.p3vyska, s);
                    p3underImage.see(u.obrazy - u.p3vyska, s);
                }
                // The panel's size word compares |obrazy - 297| with the object's height.
                if (!real && !focal) virtualEnlarged.check(std::abs(u.obrazy - 297) > 297 - oy, s);
            }

    // Guards against a walk that skips scenes: with step 7 there are 230 / 7 + 1 = 33 object
    // sizes, hence 421 * 33 * 401 = 5571093 scenes.
    EXPECT_EQ(scenes, 421LL * (230 / objyStep + 1) * 401);
    RecordProperty("scenes", std::to_string(scenes));
    for (const Products* p : {&imageProducts, &rayProducts})
        expectUnder(*p);
    for (const auto* e : {&obrazx, &obrazyOffAxis, &a, &f, &p1dolx, &p1horx, &p2dolx, &p2horx,
                          &p3real, &p3virtual, &p3underImage})
        expectWithin(*e);
    for (const Claim* c : {&divisors, &offLensAndAxis, &realExactly, &side, &barbs, &results,
                           &zSign, &lensAtImage, &virtualEnlarged})
        expectHeld(*c);
}

TEST(WalkDiverging, EverySceneStaysInRangeAndConsistent) {
    core::Diverging u;

    // The lens stands at 600 and the image distance is a * f / (a + f): 560 * 550 / 1110 is about
    // 277, giving 323, and 20 * 40 / 60 is about 13, giving 587.
    Extent<long long> obrazx{"obrazx", 323, 587};
    Extent<long long> obrazy{"obrazy", 49, 296};
    Extent<long long> a{"a", 20, 560}, f{"f", 40, 550};
    Extent<long long> acarka{"acarka", -277, -13};
    // The ends are f / (a + f) to two decimals: 40 / 600 gives 0.07 and 550 / 570 gives 0.96.
    Extent<double> z{"z", 0.07, 0.96};
    Extent<long long> p1horx{"p1 upper end x", 603, 5692};
    Extent<long long> p2dolx{"p2 lower end x", 619, 5847};
    Extent<long long> p3dolx{"p3 dash-dot lower end x", 698, 12039};

    // The largest is 560 * 550 = 308000, at objx 40, fx 50.
    Products imageProducts{"largest product in prusecik", 310000};
    Products rayProducts{"largest product in the rays", 280000};

    Claim divisors{"every divisor is non-zero"};
    Claim between{"the image lies right of the object and of F´, left of the lens"};
    Claim reducedUpright{"the image stands above the axis and is smaller than the object"};
    Claim results{"acarka is obrazx - 600"};
    Claim inPicture{"the image arrow lies inside the picture"};

    long long scenes = 0;
    for (int ox = 40; ox <= 580; ++ox)
        for (int oy = 40; oy <= 270; oy += objyStep)
            for (int ofx = 50; ofx <= 560; ++ofx) {
                const Scene s{ox, oy, ofx};
                u.objx = ox, u.objy = oy, u.fx = ofx;
                u.prusecik();
                u.spoctiP1();
                u.spoctiP2();
                u.spoctiP3();
                ++scenes;

                // The first divisor is a + f, at least 20 + 40 = 60, so this lens needs no special
                // case for the focal point.
                divisors.check(1200 - ox - ofx != 0 && 600 - ofx != 0 && 600 - ox != 0 &&
                                   297 - oy != 0 && 297 - u.obrazy != 0,
                               s);
                imageProducts.see(600 - ox, 600 - ofx, s);
                // Uses the obrazx just computed, so it must follow prusecik.
                imageProducts.see(297 - oy, u.obrazx - ofx, s);
                rayProducts.see(oy - 20, 600 - ofx, s);
                rayProducts.see(600 - ox, 253, s);
                // obrazy is at least 49 and fx at least 50, so this stays within 501 * 550 =
                // 275550.
                rayProducts.see(550 - u.obrazy, 600 - ofx, s);

                obrazx.see(u.obrazx, s);
                obrazy.see(u.obrazy, s);
                a.see(static_cast<long long>(u.a), s);
                f.see(static_cast<long long>(u.f), s);
                acarka.see(static_cast<long long>(u.acarka), s);
                z.see(u.z, s);
                p1horx.see(u.p1horx, s);
                p2dolx.see(u.p2dolx, s);
                p3dolx.see(u.p3dolx, s);
                between.check(u.obrazx > ox && u.obrazx > ofx && u.obrazx < 600, s);
                // The first half puts the tip above the axis, the second makes the image's height
                // less than the object's.
                reducedUpright.check(u.obrazy < 297 && 297 - u.obrazy < 297 - oy, s);
                results.check(
                    u.a == 600.0 - ox && u.f == 600.0 - ofx && u.acarka == u.obrazx - 600.0, s);
                // Shaft from the axis to the tip, barbs 11 to each side and 15 below the tip.
                inPicture.check(u.obrazx - 11 >= 0 && u.obrazx + 11 < 977 && u.obrazy >= 0 &&
                                    u.obrazy + 15 < 585,
                                s);
            }

    EXPECT_EQ(scenes, 541LL * (230 / objyStep + 1) * 511);
    RecordProperty("scenes", std::to_string(scenes));
    for (const Products* p : {&imageProducts, &rayProducts})
        expectUnder(*p);
    for (const auto* e : {&obrazx, &obrazy, &a, &f, &acarka, &p1horx, &p2dolx, &p3dolx})
        expectWithin(*e);
    // Checked apart from the list above, whose pointers must all have one type: z is the only
    // extent in double.
    expectWithin(z);
    for (const Claim* c : {&divisors, &between, &reducedUpright, &results, &inPicture})
        expectHeld(*c);
}
