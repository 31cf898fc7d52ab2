/*
 * Ties control names to the fields of Controls that hold their values and to the Lens handlers for
 * their changes, in one fixed table. Callers take a row from one of the two spans and pass it to
 * valueOf or setValue, which reach the field through the row's member pointer.
 */
#include "core/ui/controls.h"

namespace core {

namespace {

constexpr ControlBinding bindings[] = {
    {"ScrollBar1", &Controls::scrollBar1, nullptr, &Lens::ScrollBar1Change},
    {"ScrollBar2", &Controls::scrollBar2, nullptr, &Lens::ScrollBar2Change},
    {"ScrollBar3", &Controls::scrollBar3, nullptr, &Lens::ScrollBar3Change},
    {"CheckBox1", nullptr, &Controls::checkBox1, &Lens::CheckBox1Click},
    {"CheckBox2", nullptr, &Controls::checkBox2, &Lens::CheckBox2Click},
    {"CheckBox3", nullptr, &Controls::checkBox3, &Lens::CheckBox3Click},
    {"CheckBox4", nullptr, &Controls::checkBox4, &Lens::CheckBox4Click},
    {"CheckBox5", nullptr, &Controls::checkBox5, &Lens::CheckBox5Click},
    // "Konec" in both windows; "Rozptylka" and "Spojka".
    {"BitBtn1", nullptr, nullptr, nullptr, ButtonAction::Quit},
    {"BitBtn2", nullptr, nullptr, nullptr, ButtonAction::OtherLens},
};
// Counts the leading rows with a bar or box; a value control added to the table must go before the
// buttons and raise this.
constexpr std::size_t valueCount = 8;

} // namespace

std::span<const ControlBinding> controlBindings() {
    return bindings;
}

std::span<const ControlBinding> valueControls() {
    return {bindings, valueCount};
}

int valueOf(const Controls& controls, const ControlBinding& control) {
    if (control.bar) return controls.*control.bar;
    return control.box && controls.*control.box ? 1 : 0;
}

// Stores the value without running the handler or checking a range; a button's row changes
// nothing.
void setValue(Controls& controls, const ControlBinding& control, int value) {
    if (control.bar)
        controls.*control.bar = value;
    else if (control.box)
        controls.*control.box = value != 0;
}

} // namespace core
