#include "core/ui/formtable.h"

#include <stdexcept>

namespace core {

namespace {

FormTable make(LensKind lens) {
    const bool converging = lens == LensKind::Converging;
    const ScrollBars bars = scrollBars(lens);
    const std::string switchCaption = converging ? "Rozptylka" : "Spojka";
    auto label = [](const char* name, int l, int t, int w, int h, const char* caption, int px,
                    bool bold, Color color) {
        return ControlSpec{name, ControlKind::Label, l, t, w, h, caption, px, bold, color};
    };
    auto bar = [](const char* name, int l, Range range, int position, const char* say,
                  const char* description) {
        ControlSpec c{name, ControlKind::ScrollBar, l, 16, 161, 17, {}};
        c.range = range;
        c.position = position;
        c.accessibleName = say;
        c.accessibleDescription = description;
        return c;
    };
    auto box = [](const char* name, int l, int t, int w, const char* caption, Color color,
                  const char* description) {
        ControlSpec c{name, ControlKind::CheckBox, l, t, w, 17, caption, 13, true, color};
        c.accessibleName = caption;
        c.accessibleDescription = description;
        return c;
    };
    auto button = [](const char* name, int l, int w, const std::string& caption, ButtonKind kind,
                     const char* description) {
        ControlSpec c{name, ControlKind::Button, l, 640, w, 25, caption, 13, true, clWindowText};
        c.button = kind;
        c.accessibleName = caption;
        c.accessibleDescription = description;
        return c;
    };
    ControlSpec image{"Image1", ControlKind::Image, 0, 48, pictureWidth, pictureHeight, {}};
    image.accessibleName = converging ? "Zobrazení spojkou" : "Zobrazení rozptylkou";

    FormTable t{lens, image.accessibleName, 978, 680, {}, {}};
    t.controls = {
        {"Bevel2", ControlKind::Bevel, 8, 8, 849, 33, {}},
        label("Label3", 16, 16, 96, 16, "velikost objektu:", 13, false, clWindowText),
        bar("ScrollBar1", 120, bars.velikost, bars.startVelikost, "velikost objektu",
            "Výška předmětu nad optickou osou."),
        label("Label5", 296, 16, 92, 16, "poloha objektu:", 13, false, clWindowText),
        bar("ScrollBar2", 392, bars.poloha, bars.startPoloha, "poloha objektu",
            "Vzdálenost předmětu od čočky."),
        label("Label4", 568, 16, 50, 16, "ohnisko:", 13, false, clWindowText),
        bar("ScrollBar3", 624, bars.ohnisko, bars.startOhnisko, "ohnisko",
            "Poloha ohniska na straně předmětu, a tím ohnisková vzdálenost."),
        box("CheckBox5", 800, 16, 49, "info", clWindowText,
            "Zobrazí popis obrazu a vzdálenosti a, a`, f a zvětšení Z."),
        label("Label2", 864, 16, 104, 13, "Quendrix 2008", 11, false, clWindowText),
        image,
        {"Bevel1", ControlKind::Bevel, 56, 640, 721, 33, {}},
        label("Label1", 64, 648, 132, 16, "Význačné paprsky:", 13, true, clNavy),
        box("CheckBox1", 208, 648, 113, "rovnoběžný", clGreen,
            "Zobrazí paprsek rovnoběžný s optickou osou."),
        box("CheckBox2", 336, 648, 129, "jdoucí středem", clRed,
            "Zobrazí paprsek jdoucí středem čočky."),
        box("CheckBox3", 480, 648, 137, "jdoucí ohniskem", clBlue,
            "Zobrazí paprsek jdoucí ohniskem."),
        box("CheckBox4", 632, 648, 129, "zobrazit obraz", clWindowText, "Zobrazí obraz předmětu."),
        button("BitBtn2", 792, 83, switchCaption, ButtonKind::Custom,
               converging ? "Otevře zobrazení rozptylkou." : "Vrátí se k zobrazení spojkou."),
        button("BitBtn1", 888, 81, "Konec", converging ? ButtonKind::Cancel : ButtonKind::Abort,
               "Ukončí program."),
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
    static const FormTable converging = make(LensKind::Converging);
    static const FormTable diverging = make(LensKind::Diverging);
    return lens == LensKind::Converging ? converging : diverging;
}

const ControlSpec& control(const FormTable& table, std::string_view name) {
    for (const ControlSpec& c : table.controls)
        if (c.name == name) return c;
    throw std::logic_error("no control " + std::string(name) + " in the form table");
}

} // namespace core
