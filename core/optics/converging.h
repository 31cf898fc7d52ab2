#pragma once

#include "core/optics/lens.h"

namespace core {

// The converging lens of the main window: axis at y = 297, lens at x = 490, F at fx on the
// object's side and F´ at 980 - fx beyond the lens.
class Converging : public Lens {
public:
    LensKind kind() const override { return LensKind::Converging; }

    // Set by prusecik beside the image: the barbs of the image arrow, 15 toward the axis.
    int hrot = 0;
    // Written by info.
    std::string txtvelikost, txtorientace, txtrealita, txtacarka, txtz;
    // End points the rays compute, each read only by its own ray.
    int p1dolx = 0, p1horx = 0; // lower end at y 550, upper end of the dashed extension at y 20
    int p2dolx = 0, p2horx = 0;
    int p3vyska = 0; // where the focal ray meets the lens plane

    // The start-up scene, every time: the main window activates once.
    void FormActivate(const Controls& controls, Canvas& c) override;
    // Moving the object or the focal point brings back a focal ray that an object in the
    // focal point switched off.
    void ScrollBar2Change(const Controls& controls, Canvas& c) override;
    void ScrollBar3Change(const Controls& controls, Canvas& c) override;

    void kresba(Canvas& c) override;
    void kresbaf(Canvas& c) override;
    void prusecik() override;
    void obraz(Canvas& c) override;
    void info(Canvas& c) override;
    void p1(Canvas& c) override;
    void p2(Canvas& c) override;
    void p3(Canvas& c) override;
    std::string popis(const Controls& controls) override;
    AidScene aidScene() override;

    // The rays' end points for the current scene and image; no canvas needed.
    void spoctiP1();
    void spoctiP2();
    void spoctiP3();
};

} // namespace core
