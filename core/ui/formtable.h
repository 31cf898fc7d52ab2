#pragma once

#include "core/optics/scene.h"
#include "core/picture/canvas.h"
#include "core/ui/button.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The eighteen controls of a lens window as plain data, for every front end to build its own
// controls from: where each one is, what it says and in which font and colour, how the keyboard
// walks through them and what a screen reader says of them.

enum class ControlKind { Bevel, Label, ScrollBar, CheckBox, Image, Button };

struct ControlSpec {
    std::string name; // the designer name, e.g. "ScrollBar1"
    ControlKind kind;
    int left, top, width, height; // client pixels
    std::string caption;          // UTF-8; empty for bars, frames and the picture
    int fontPixels = 0;           // character height in pixels; 0: the control shows no text
    bool bold = false;
    Color color = clWindowText;
    ButtonKind button = ButtonKind::Custom;
    Range range{0, 0}; // scroll bars: Min, Max and the start Position
    int position = 0;
    std::string accessibleName{}, accessibleDescription{};
};

struct FormTable {
    LensKind lens;
    std::string caption; // the window's title
    int clientWidth, clientHeight;
    std::vector<ControlSpec> controls; // in the order they are made
    std::vector<std::string> tabOrder; // names, first to last
};

// The window of a lens, its texts in the current language. Every scroll bar steps by one (small
// and large change).
const FormTable& formTable(LensKind lens);

// The control of that name; the table must hold it.
const ControlSpec& control(const FormTable& table, std::string_view name);

} // namespace core
