#pragma once

#include "core/optics/lens.h"

namespace core {

// The diverging lens of the second window: axis at y = 297, lens at x = 600, F´ at fx on the
// object's side and F at 1200 - fx beyond the lens. Its image is always virtual.
class Diverging : public Lens {
public:
    LensKind kind() const override { return LensKind::Diverging; }

    // End points the rays compute, each read only by its own ray.
    int p1horx = 0; // upper end of the refracted parallel ray, at y 20
    int p2dolx = 0; // lower end of the central ray, at y 550
    int p3dolx = 0; // lower end of the continuation towards F, at y 550

    // At every opening: the scene from the scroll bars as they were left; the flags are kept.
    void FormActivate(const Controls& controls, Canvas& c) override;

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

    // The rays' end points for the current scene; spoctiP3 needs prusecik's obrazy.
    void spoctiP1();
    void spoctiP2();
    void spoctiP3();
};

} // namespace core
