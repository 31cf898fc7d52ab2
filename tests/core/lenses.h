#pragma once

// What each lens draws where the two differ only in constants: the lens symbol, the side of
// each focal label, the panel's place, the start-up picture and what each step leaves on the
// canvas. One traits struct a lens, for the tests typed over both.
#include "core/optics/converging.h"
#include "core/optics/diverging.h"
#include "ops.h"

#include <array>

namespace ops {

struct PanelPlace {
    int headingX, top;      // "Obraz je:" and the three words beside it
    int wordsX;             //
    int valuesX, valuesTop; // the four numbers, 20 apart
    int labelsX;            // "a=", "a`=", "f=", "Z=" before them
};

// What a step leaves on the canvas: the pen and the current point.
struct StepLeaves {
    const char* what;
    Scene scene;
    void (core::Lens::*step)(core::Canvas&);
    core::Color colour;
    int width;
    core::PenStyle style;
    core::Point pos;
};

template <class L> struct Traits;

template <> struct Traits<core::Converging> {
    static constexpr const char* name = "converging";
    // F stands at fx, the other focal point at mirror - fx.
    static constexpr int mirror = 980;
    static inline const std::string nearLabel = "F", farLabel = "F\u00B4";
    static constexpr PanelPlace panel{720, 50, 800, 800, 130, 770};

    // The start-up scene with every check box ticked, call by call.
    static inline const Ops startUp = {
        "fill 0 0 977 585 #fffbf0",
        "line 30 297 947 297 #000000 1 solid",
        "line 490 583 490 10 #000080 3 solid",
        "line 470 30 490 10 #000080 3 solid",
        "line 490 10 510 30 #000080 3 solid",
        "line 470 563 490 583 #000080 3 solid",
        "line 490 583 510 563 #000080 3 solid",
        "line 300 297 300 155 #ff0000 3 solid",
        "line 300 155 289 170 #ff0000 3 solid",
        "line 300 155 311 170 #ff0000 3 solid",
        "text 400 267 #000080 30 F",
        "text 580 267 #000080 30 F\u00B4",
        "ellipse 398 295 402 299 #000080 3 #fffbf0",
        "ellipse 578 295 582 299 #000080 3 #fffbf0",
        "line 300 155 490 155 #008000 1 solid",
        "line 490 155 742 550 #008000 1 solid",
        "line 300 155 828 550 #ff0000 1 solid",
        "line 300 155 490 424 #0000ff 1 solid",
        "line 490 424 970 424 #0000ff 1 solid",
        "line 661 297 661 424 #0000ff 3 solid",
        "line 661 424 650 409 #0000ff 3 solid",
        "line 661 424 672 409 #0000ff 3 solid",
        "text 720 50 #000080 20 Obraz je:",
        "text 800 50 #0000ff 20 zmenšený",
        "text 800 70 #0000ff 20 převrácený",
        "text 800 90 #0000ff 20 skutečný",
        "text 800 130 #ff0000 20 190",
        "text 800 150 #ff0000 20 171",
        "text 800 170 #ff0000 20 90",
        "text 800 190 #ff0000 20 -0.9",
        "text 770 130 #ff0000 20 a=",
        "text 770 150 #ff0000 20 a`=",
        "text 770 170 #ff0000 20 f=",
        "text 770 190 #ff0000 20 Z=",
    };
    // The one number of the start-up panel with a decimal separator.
    static inline const std::string startUpPoint = " -0.9", startUpComma = " -0,9";

    static inline const std::array<StepLeaves, 9> steps = [] {
        using core::Lens, core::clBlue, core::clGreen, core::clRed, core::clNavy;
        const Scene start{300, 155, 400}, virtualImage{400, 155, 300};
        return std::array<StepLeaves, 9>{{
            {"kresba", start, &Lens::kresba, clNavy, 3, core::psSolid, {510, 563}},
            {"kresbaobj", start, &Lens::kresbaobj, clRed, 3, core::psSolid, {311, 170}},
            {"p1, real image", start, &Lens::p1, clGreen, 1, core::psSolid, {742, 550}},
            {"p1, virtual image", virtualImage, &Lens::p1, clGreen, 1, core::psDash, {310, 20}},
            {"p2, real image", start, &Lens::p2, clRed, 1, core::psSolid, {828, 550}},
            {"p2, virtual image", virtualImage, &Lens::p2, clRed, 1, core::psDash, {315, 20}},
            {"p3, real image", start, &Lens::p3, clBlue, 1, core::psSolid, {970, 424}},
            {"p3, virtual image", virtualImage, &Lens::p3, clBlue, 1, core::psDash, {10, 28}},
            {"obraz", start, &Lens::obraz, clBlue, 3, core::psSolid, {672, 409}},
        }};
    }();
};

template <> struct Traits<core::Diverging> {
    static constexpr const char* name = "diverging";
    // F´ stands at fx, on the object's side, F at mirror - fx.
    static constexpr int mirror = 1200;
    static inline const std::string nearLabel = "F\u00B4", farLabel = "F";
    static constexpr PanelPlace panel{120, 400, 200, 370, 400, 340};

    // The first opening with every check box ticked, call by call.
    static inline const Ops startUp = {
        "fill 0 0 977 585 #fffbf0",
        "line 30 297 947 297 #000000 1 solid",
        "line 600 563 600 30 #000080 3 solid",
        "line 580 10 600 30 #000080 3 solid",
        "line 600 30 620 10 #000080 3 solid",
        "line 580 583 600 563 #000080 3 solid",
        "line 600 563 620 583 #000080 3 solid",
        "line 300 297 300 155 #ff0000 3 solid",
        "line 300 155 289 170 #ff0000 3 solid",
        "line 300 155 311 170 #ff0000 3 solid",
        "text 400 267 #000080 30 F\u00B4",
        "text 800 267 #000080 30 F",
        "ellipse 398 295 402 299 #000080 3 #fffbf0",
        "ellipse 798 295 802 299 #000080 3 #fffbf0",
        "line 300 155 600 155 #008000 1 solid",
        "line 400 297 600 155 #008000 1 dash",
        "line 600 155 790 20 #008000 1 solid",
        "line 300 155 1134 550 #ff0000 1 solid",
        "line 300 155 600 241 #0000ff 1 solid",
        "line 600 241 970 241 #0000ff 1 solid",
        "line 600 241 10 241 #0000ff 1 dash",
        "line 600 241 1703 550 #0000ff 1 dashdot",
        "line 480 297 480 241 #0000ff 3 solid",
        "line 480 241 469 256 #0000ff 3 solid",
        "line 480 241 491 256 #0000ff 3 solid",
        "text 120 400 #000080 20 Obraz je:",
        "text 200 400 #0000ff 20 zmenšený",
        "text 200 420 #0000ff 20 vzpřímený",
        "text 200 440 #0000ff 20 neskutečný",
        "text 370 400 #ff0000 20 300",
        "text 370 420 #ff0000 20 -120",
        "text 370 440 #ff0000 20 200",
        "text 370 460 #ff0000 20 0.4",
        "text 340 400 #ff0000 20 a=",
        "text 340 420 #ff0000 20 a`=",
        "text 340 440 #ff0000 20 f=",
        "text 340 460 #ff0000 20 Z=",
    };
    static inline const std::string startUpPoint = " 0.4", startUpComma = " 0,4";

    static inline const std::array<StepLeaves, 6> steps = [] {
        using core::Lens, core::clBlue, core::clGreen, core::clRed, core::clNavy;
        const Scene start{300, 155, 400};
        return std::array<StepLeaves, 6>{{
            {"kresba", start, &Lens::kresba, clNavy, 3, core::psSolid, {620, 583}},
            {"kresbaobj", start, &Lens::kresbaobj, clRed, 3, core::psSolid, {311, 170}},
            {"p1", start, &Lens::p1, clGreen, 1, core::psSolid, {790, 20}},
            {"p2", start, &Lens::p2, clRed, 1, core::psSolid, {1134, 550}},
            {"p3", start, &Lens::p3, clBlue, 1, core::psDashDot, {1703, 550}},
            {"obraz", start, &Lens::obraz, clBlue, 3, core::psSolid, {491, 256}},
        }};
    }();
};

// The start-up picture with a decimal comma.
template <class L> Ops startUpWithComma() {
    return replaced(Traits<L>::startUp, Traits<L>::startUpPoint, Traits<L>::startUpComma);
}

// kresba, kresbaobj and kresbaf: the same in every redraw but for the object and the focal
// points.
template <class L> Ops bench(const Scene& s) {
    using T = Traits<L>;
    // The background, the axis and the lens, as the start-up picture begins.
    return Ops(T::startUp.begin(), T::startUp.begin() + 7) + arrow(s.objx, s.objy, 15, red) +
           Ops{text(s.fx, 267, navy, 30, T::nearLabel),
               text(T::mirror - s.fx, 267, navy, 30, T::farLabel), dot(s.fx),
               dot(T::mirror - s.fx)};
}

// The info panel: three words that describe the image, then a, a`, f and Z.
template <class L>
Ops panel(const std::array<std::string, 3>& words, const std::array<std::string, 4>& numbers) {
    const PanelPlace& p = Traits<L>::panel;
    Ops out = {text(p.headingX, p.top, navy, 20, "Obraz je:")};
    for (int i = 0; i < 3; ++i)
        out.push_back(text(p.wordsX, p.top + 20 * i, blue, 20, words[i]));
    for (int i = 0; i < 4; ++i)
        out.push_back(text(p.valuesX, p.valuesTop + 20 * i, red, 20, numbers[i]));
    const char* labels[] = {"a=", "a`=", "f=", "Z="};
    for (int i = 0; i < 4; ++i)
        out.push_back(text(p.labelsX, p.valuesTop + 20 * i, red, 20, labels[i]));
    return out;
}

} // namespace ops
