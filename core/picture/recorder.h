#pragma once

#include "core/picture/canvas.h"

#include <string>
#include <vector>

namespace core {

// Lists every drawing call as one line of text (the `--ops` listing), and passes it on to
// another canvas when given one. Lines:
//   fill LEFT TOP RIGHT BOTTOM #brush
//   line X1 Y1 X2 Y2 #pen WIDTH solid|dash|dashdot
//   ellipse X1 Y1 X2 Y2 #pen WIDTH #brush
//   text X Y #font HEIGHT TEXT
class Recorder : public Canvas {
public:
    Recorder() : target_(nullptr) {}
    // Shares the target's pen, brush, font and current point.
    explicit Recorder(Canvas& target) : Canvas(stateOf(target)), target_(&target) {}

    void fillRect(int left, int top, int right, int bottom) override;
    void lineTo(int x, int y) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, std::string_view text) override;

    const std::vector<std::string>& ops() const { return ops_; }
    void clear() { ops_.clear(); }

private:
    Canvas* target_;
    std::vector<std::string> ops_;
};

} // namespace core
