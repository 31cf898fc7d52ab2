#pragma once

namespace core {

// The picture's size in pixels; both windows draw on one of this size.
inline constexpr int pictureWidth = 977;
inline constexpr int pictureHeight = 585;

enum class LensKind { Converging, Diverging };

struct Range {
    int min, max;
    constexpr bool contains(int v) const { return v >= min && v <= max; }
};

// The scroll bars of a window: their ranges and start positions. objy is 310 minus the size
// bar's position, so its range is the same.
struct ScrollBars {
    Range velikost, poloha, ohnisko;
    int startVelikost = 155, startPoloha = 300, startOhnisko = 400;
};

constexpr ScrollBars scrollBars(LensKind lens) {
    return lens == LensKind::Converging ? ScrollBars{{40, 270}, {40, 460}, {50, 450}}
                                        : ScrollBars{{40, 270}, {40, 580}, {50, 560}};
}

// Where the lens stands on the axis.
constexpr int lensX(LensKind lens) {
    return lens == LensKind::Converging ? 490 : 600;
}

constexpr int objyFromVelikost(int position) {
    return 310 - position;
}

// A window's scene, as its scroll bars and check boxes set it: the object's foot objx, the
// y of its tip objy and the focal point fx (picture pixels), and the five flags, 0 or 1.
struct Scene {
    int objx = 300, objy = 155, fx = 400;
    int p1on = 0, p2on = 0, p3on = 0, obrazon = 0, infoon = 0;
    friend bool operator==(const Scene&, const Scene&) = default;
};

// What a window's controls hold when a handler reads them.
struct Controls {
    int scrollBar1 = 155, scrollBar2 = 300, scrollBar3 = 400;
    bool checkBox1 = false, checkBox2 = false, checkBox3 = false, checkBox4 = false,
         checkBox5 = false;
};

} // namespace core
