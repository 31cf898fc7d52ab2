#pragma once

#include "core/optics/scene.h"
#include "core/ui/formtable.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/image.h"

#include <map>
#include <string>
#include <string_view>

// The eighteen controls both lens windows share, by their designer names, made from the core's
// table of the lens's window.
struct FormLayout {
    platform::Bevel* Bevel2;
    platform::Label* Label3;
    platform::ScrollBar* ScrollBar1;
    platform::Label* Label5;
    platform::ScrollBar* ScrollBar2;
    platform::Label* Label4;
    platform::ScrollBar* ScrollBar3;
    platform::CheckBox* CheckBox5;
    platform::Label* Label2;
    platform::Image* Image1;
    platform::Bevel* Bevel1;
    platform::Label* Label1;
    platform::CheckBox* CheckBox1;
    platform::CheckBox* CheckBox2;
    platform::CheckBox* CheckBox3;
    platform::CheckBox* CheckBox4;
    platform::BitBtn* BitBtn2;
    platform::BitBtn* BitBtn1;

    void build(platform::Form* form, core::LensKind lens);
    // Every caption and what a screen reader says of each control, in the program's language
    // now; a label grows to its caption at the window's zoom, and shrinks back to the layout's
    // size.
    void translate(core::LensKind lens, double zoom);
    // The control of that designer name; null if the window has none.
    QWidget* control(std::string_view name) const;

private:
    std::map<std::string, QWidget*, std::less<>> controls_;
};

// Client area of both windows and the size of their pictures.
inline constexpr QSize clientSize{978, 680};
inline constexpr QSize pictureSize{core::pictureWidth, core::pictureHeight};
