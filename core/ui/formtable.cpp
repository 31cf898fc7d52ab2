/*
 * Builds the plain-data description of a lens window and hands out a shared table of it.
 * formTable() looks in a static cache keyed by lens and language code; on a miss, make() lays out
 * the controls at fixed pixel positions, takes the scroll bar ranges from scrollBars() and copies
 * the texts in the language current at that moment. A stored table is not changed afterwards, so a
 * front end that switches language has to call formTable() again. control() finds one control of a
 * table by its name.
 */
#include "core/ui/formtable.h"

#include "core/ui/texts.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace core {

namespace {

FormTable make(LensKind lens) {
    const bool converging = lens == LensKind::Converging;
    const ScrollBars bars = scrollBars(lens);
    // The helpers take a TextKey rather than a string, so each literal key is checked against the
    // table of texts when compiled; text() then gives its wording in the current language.
    auto label = [](const char* name, int l, int t, int w, int h, TextKey caption, int px,
                    bool bold, Color color) {
        const std::string shown(text(caption));
        return ControlSpec{name, ControlKind::Label, l, t, w, h, shown, px, bold, color};
    };
    // The bars share one row and one width: the first covers 120 to 281 (120 + 161), clear of the
    // label at 296. The caption stays empty and fontPixels 0, so the wording reaches the user
    // through the accessible name.
    auto bar = [](const char* name, int l, Range range, int position, TextKey say,
                  TextKey description) {
        ControlSpec c{name, ControlKind::ScrollBar, l, 16, 161, 17, {}};
        c.range = range;
        c.position = position;
        c.accessibleName = text(say);
        c.accessibleDescription = text(description);
        return c;
    };
    auto box = [](const char* name, int l, int t, int w, TextKey caption, Color color,
                  TextKey description) {
        const std::string said(text(caption));
        ControlSpec c{name, ControlKind::CheckBox, l, t, w, 17, said, 13, true, color};
        c.accessibleName = said;
        c.accessibleDescription = text(description);
        return c;
    };
    // The right-hand button ends at 888 + 81 = 969, inside the client width of 978.
    auto button = [](const char* name, int l, int w, TextKey caption, ButtonKind kind,
                     TextKey description) {
        const std::string said(text(caption));
        ControlSpec c{name, ControlKind::Button, l, 640, w, 25, said, 13, true, clWindowText};
        c.button = kind;
        c.accessibleName = said;
        c.accessibleDescription = text(description);
        return c;
    };
    ControlSpec image{"Image1", ControlKind::Image, 0, 48, pictureWidth, pictureHeight, {}};
    // Each arm calls text() with its own literal, because a key made from a string must be a
    // compile-time constant; picking the string by lens inside one call would not compile.
    image.accessibleName = converging ? text("window.converging") : text("window.diverging");

    FormTable t{lens, image.accessibleName, 978, 680, {}, {}};
    t.controls = {
        {"Bevel2", ControlKind::Bevel, 8, 8, 849, 33, {}},
        label("Label3", 16, 16, 96, 16, "control.size", 13, false, clWindowText),
        bar("ScrollBar1", 120, bars.velikost, bars.startVelikost, "control.size.name",
            "control.size.description"),
        label("Label5", 296, 16, 92, 16, "control.position", 13, false, clWindowText),
        bar("ScrollBar2", 392, bars.poloha, bars.startPoloha, "control.position.name",
            "control.position.description"),
        label("Label4", 568, 16, 50, 16, "control.focus", 13, false, clWindowText),
        bar("ScrollBar3", 624, bars.ohnisko, bars.startOhnisko, "control.focus.name",
            "control.focus.description"),
        box("CheckBox5", 800, 16, 49, "control.info", clWindowText, "control.info.description"),
        label("Label2", 864, 16, 104, 13, "control.credit", 11, false, clWindowText),
        image,
        {"Bevel1", ControlKind::Bevel, 56, 640, 721, 33, {}},
        label("Label1", 64, 648, 132, 16, "control.rays", 13, true, clNavy),
        box("CheckBox1", 208, 648, 113, "control.parallel", clGreen,
            "control.parallel.description"),
        box("CheckBox2", 336, 648, 129, "control.central", clRed, "control.central.description"),
        box("CheckBox3", 480, 648, 137, "control.focal", clBlue, "control.focal.description"),
        box("CheckBox4", 632, 648, 129, "control.image", clWindowText, "control.image.description"),
        converging ? button("BitBtn2", 792, 83, "control.toDiverging", ButtonKind::Custom,
                            "control.toDiverging.description")
                   : button("BitBtn2", 792, 83, "control.toConverging", ButtonKind::Custom,
                            "control.toConverging.description"),
        button("BitBtn1", 888, 81, "control.quit",
               converging ? ButtonKind::Cancel : ButtonKind::Abort, "control.quit.description"),
    };
    // The main window lists the ray boxes right after the buttons; the diverging one the bars.
    t.tabOrder =
        converging ? std::vector<std::string>{"BitBtn1",   "BitBtn2",    "CheckBox1",  "CheckBox2",
                                              "CheckBox3", "ScrollBar1", "ScrollBar2", "ScrollBar3",
                                              "CheckBox4", "CheckBox5"}
                   : std::vector<std::string>{"BitBtn1",    "BitBtn2",   "ScrollBar1", "ScrollBar2",
                                              "ScrollBar3", "CheckBox4", "CheckBox3",  "CheckBox2",
                                              "CheckBox1",  "CheckBox5"};
    return t;
}

} // namespace

const FormTable& formTable(LensKind lens) {
    // One table per lens and language, made when first asked for; kept, since callers hold on.
    static std::map<std::pair<LensKind, std::string>, FormTable, std::less<>> tables;
    // The language has to be part of the key: a table holds finished wording, so one made in Czech
    // cannot serve another language.
    const auto key = std::pair(lens, std::string(languageCode()));
    auto it = tables.find(key);
    // A map does not move its elements when others are added, so references handed out earlier
    // stay valid.
    if (it == tables.end()) it = tables.emplace(key, make(lens)).first;
    return it->second;
}

// The result points into the table and is good only as long as the table is. A missing name
// throws, as it means a mistake in the program, not in its input.
const ControlSpec& control(const FormTable& table, std::string_view name) {
    for (const ControlSpec& c : table.controls)
        if (c.name == name) return c;
    throw std::logic_error("no control " + std::string(name) + " in the form table");
}

} // namespace core
