#pragma once

#include "core/optics/lens.h"

#include <span>
#include <string_view>

namespace core {

// What pressing a window's button does.
enum class ButtonAction { None, Quit, OtherLens };

// One control of a lens window as every front end wires it: the value it holds in Controls and
// the lens's handler its change runs (scroll bars and check boxes), or what it does (buttons).
struct ControlBinding {
    std::string_view name; // the designer name, as in the form table
    int Controls::*bar = nullptr;
    bool Controls::*box = nullptr;
    void (Lens::*handler)(const Controls&, Canvas&) = nullptr;
    ButtonAction action = ButtonAction::None;
};

// The three scroll bars, the five check boxes, then the two buttons. The page numbers the
// controls that hold a value by their place here, from 1.
std::span<const ControlBinding> controlBindings();
// The scroll bars and check boxes alone.
std::span<const ControlBinding> valueControls();

// A scroll bar's position, or 0/1 for a check box.
int valueOf(const Controls& controls, const ControlBinding& control);
void setValue(Controls& controls, const ControlBinding& control, int value);

} // namespace core
