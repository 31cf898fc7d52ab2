// The page's way into the lens core: both benches with their scenes, controls and pictures,
// driven by the page's controls. No lens logic lives in the page's script.
#include "core/optics/converging.h"
#include "core/optics/diverging.h"
#include "core/ui/formtable.h"
#include "core/formats/numfmt.h"
#include "core/picture/rastercanvas.h"
#include "core/formats/scenelink.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// A raster canvas whose pixels are in the byte order the page's image data takes (R, G, B, A):
// every colour is handed to the rasteriser with red and blue swapped, which it treats alike, so
// the picture needs no conversion. What the lens sees of pen, brush and font stays as it set it.
class RgbaCanvas : public core::RasterCanvas {
public:
    using RasterCanvas::RasterCanvas;

    void fillRect(int left, int top, int right, int bottom) override {
        Swapped s(*this);
        RasterCanvas::fillRect(left, top, right, bottom);
    }
    void lineTo(int x, int y) override {
        Swapped s(*this);
        RasterCanvas::lineTo(x, y);
    }
    void ellipse(int x1, int y1, int x2, int y2) override {
        Swapped s(*this);
        RasterCanvas::ellipse(x1, y1, x2, y2);
    }
    void textOut(int x, int y, std::string_view utf8) override {
        Swapped s(*this);
        RasterCanvas::textOut(x, y, utf8);
    }

private:
    struct Swapped {
        explicit Swapped(Canvas& c) : c_(c) { swap(); }
        ~Swapped() { swap(); }
        void swap() {
            for (core::Color* color : {&c_.pen.color, &c_.brush.color, &c_.font.color})
                *color = (*color & 0xff00ff00u) | (*color >> 16 & 0xffu) | (*color & 0xffu) << 16;
        }
        Canvas& c_;
    };
};

// One bench: the lens, what its controls hold, and its picture, which stays as it was while the
// other bench is shown.
struct Bench {
    core::Lens& lens;
    core::Controls controls;
    std::unique_ptr<RgbaCanvas> canvas;
    bool drawn = false;
};

core::Converging converging;
core::Diverging diverging;
Bench benches[2] = {{converging, {}, nullptr, false}, {diverging, {}, nullptr, false}};
int scale = 1;
std::string text; // the last string handed to the page

Bench& bench(int lens) {
    return benches[lens == 1 ? 1 : 0];
}

RgbaCanvas& canvasOf(Bench& b) {
    if (!b.canvas)
        b.canvas = std::make_unique<RgbaCanvas>(core::pictureWidth, core::pictureHeight, scale);
    return *b.canvas;
}

std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", unsigned(c));
            out += esc;
        } else {
            out += c;
        }
    }
    return out + '"';
}

const char* kindName(core::ControlKind k) {
    switch (k) {
    case core::ControlKind::Bevel:
        return "bevel";
    case core::ControlKind::Label:
        return "label";
    case core::ControlKind::ScrollBar:
        return "scrollbar";
    case core::ControlKind::CheckBox:
        return "checkbox";
    case core::ControlKind::Image:
        return "image";
    case core::ControlKind::Button:
        return "button";
    }
    return "";
}

const char* buttonName(core::ButtonKind k) {
    return k == core::ButtonKind::Cancel ? "cancel" : k == core::ButtonKind::Abort ? "abort" : "";
}

std::string colorCss(core::Color c) {
    char css[8];
    std::snprintf(css, sizeof css, "#%06x", unsigned(c & 0xffffff));
    return css;
}

std::string formJson(const core::FormTable& t) {
    std::string out = "{\"caption\":" + quoted(t.caption) +
                      ",\"width\":" + std::to_string(t.clientWidth) +
                      ",\"height\":" + std::to_string(t.clientHeight) + ",\"controls\":[";
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const core::ControlSpec& c = t.controls[i];
        if (i) out += ',';
        out += "{\"name\":" + quoted(c.name) + ",\"kind\":\"" + kindName(c.kind) + "\",\"rect\":[" +
               std::to_string(c.left) + ',' + std::to_string(c.top) + ',' +
               std::to_string(c.width) + ',' + std::to_string(c.height) +
               "],\"caption\":" + quoted(c.caption) + ",\"font\":" + std::to_string(c.fontPixels) +
               ",\"bold\":" + (c.bold ? "true" : "false") + ",\"color\":\"" + colorCss(c.color) +
               "\",\"button\":\"" + buttonName(c.button) +
               "\",\"min\":" + std::to_string(c.range.min) +
               ",\"max\":" + std::to_string(c.range.max) +
               ",\"position\":" + std::to_string(c.position) +
               ",\"name_a11y\":" + quoted(c.accessibleName) +
               ",\"description\":" + quoted(c.accessibleDescription) + '}';
    }
    out += "],\"tabOrder\":[";
    for (std::size_t i = 0; i < t.tabOrder.size(); ++i)
        out += (i ? "," : "") + quoted(t.tabOrder[i]);
    return out + "]}";
}

// Control numbers of the page: 1-3 the scroll bars, 4-8 the check boxes 1-5; each with the
// value it holds and its handler.
struct PageControl {
    int core::Controls::*bar;
    bool core::Controls::*box;
    void (core::Lens::*handler)(const core::Controls&, core::Canvas&);
};
constexpr PageControl pageControls[] = {
    {&core::Controls::scrollBar1, nullptr, &core::Lens::ScrollBar1Change},
    {&core::Controls::scrollBar2, nullptr, &core::Lens::ScrollBar2Change},
    {&core::Controls::scrollBar3, nullptr, &core::Lens::ScrollBar3Change},
    {nullptr, &core::Controls::checkBox1, &core::Lens::CheckBox1Click},
    {nullptr, &core::Controls::checkBox2, &core::Lens::CheckBox2Click},
    {nullptr, &core::Controls::checkBox3, &core::Lens::CheckBox3Click},
    {nullptr, &core::Controls::checkBox4, &core::Lens::CheckBox4Click},
    {nullptr, &core::Controls::checkBox5, &core::Lens::CheckBox5Click},
};

int valueOf(const core::Controls& c, const PageControl& pc) {
    return pc.bar ? c.*pc.bar : int(c.*pc.box);
}

void change(Bench& b, int control, int value) {
    if (control < 1 || control > int(std::size(pageControls))) return;
    const PageControl& pc = pageControls[control - 1];
    if (pc.bar)
        b.controls.*pc.bar = value;
    else
        b.controls.*pc.box = value != 0;
    (b.lens.*pc.handler)(b.controls, canvasOf(b));
    b.drawn = true;
}

} // namespace

extern "C" {

// The window of a lens (0 converging, 1 diverging) as JSON.
EMSCRIPTEN_KEEPALIVE const char* vw_form(int lens) {
    text = formJson(
        core::formTable(lens == 1 ? core::LensKind::Diverging : core::LensKind::Converging));
    return text.c_str();
}

// The number display's decimal separator, a code point.
EMSCRIPTEN_KEEPALIVE void vw_setSeparator(int separator) {
    core::setDecimalSeparator(char32_t(separator));
}

// Device pixels per picture pixel (1-4). A bench already drawn is drawn again at the new scale
// from its scene, with the pen, brush and font it had.
EMSCRIPTEN_KEEPALIVE void vw_setScale(int s) {
    s = s < 1 ? 1 : s > 4 ? 4 : s;
    if (s == scale) return;
    scale = s;
    for (Bench& b : benches) {
        if (!b.canvas) continue;
        auto fresh = std::make_unique<RgbaCanvas>(core::pictureWidth, core::pictureHeight, scale);
        fresh->pen = b.canvas->pen;
        fresh->brush = b.canvas->brush;
        fresh->font = b.canvas->font;
        fresh->moveTo(b.canvas->penPos().x, b.canvas->penPos().y);
        b.canvas = std::move(fresh);
        if (b.drawn) b.lens.kresby(*b.canvas);
    }
}

// The window's activation: the converging one once at start-up, the diverging one at each
// opening.
EMSCRIPTEN_KEEPALIVE void vw_activate(int lens) {
    Bench& b = bench(lens);
    b.lens.FormActivate(b.controls, canvasOf(b));
    b.drawn = true;
}

EMSCRIPTEN_KEEPALIVE void vw_change(int lens, int control, int value) {
    change(bench(lens), control, value);
}

// What the bench's controls hold: [bar1, bar2, bar3, box1, ..., box5].
EMSCRIPTEN_KEEPALIVE const char* vw_controls(int lens) {
    const core::Controls& c = bench(lens).controls;
    text = "[";
    for (const PageControl& pc : pageControls)
        text += (text.size() > 1 ? "," : "") + std::to_string(valueOf(c, pc));
    text += ']';
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int vw_deviceWidth() {
    return core::pictureWidth * scale;
}

EMSCRIPTEN_KEEPALIVE int vw_deviceHeight() {
    return core::pictureHeight * scale;
}

// The bench's picture as the page's image data takes it: bytes R, G, B, A per device pixel,
// rows without gaps; white before the first drawing.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* vw_rgba(int lens) {
    Bench& b = bench(lens);
    const core::PixelBuffer& p = canvasOf(b).pixels();
    if (p.bits) return p.bits;
    static std::vector<std::uint32_t> white;
    white.assign(std::size_t(vw_deviceWidth()) * std::size_t(vw_deviceHeight()), 0xffffffffu);
    return white.data();
}

// What changed in the bench's picture since the last call, in device pixels:
// {count, x, y, width, height, ...}; all of it once its bitmap is new.
EMSCRIPTEN_KEEPALIVE const int* vw_changes(int lens) {
    const int joinSlack = 600;
    static std::vector<int> out;
    RgbaCanvas& c = canvasOf(bench(lens));
    const int s = c.scale();
    out.assign(1, 0);
    // Each rectangle costs the page a call of its own, worth about as much as copying a
    // thousand pixels more.
    for (const core::Rect& r : c.changes().joinedRects(joinSlack / (s * s))) {
        out.insert(out.end(),
                   {r.left * s, r.top * s, (r.right - r.left) * s, (r.bottom - r.top) * s});
        ++out[0];
    }
    c.clearChanges();
    return out.data();
}

// The picture in words, as a screen reader reads it.
EMSCRIPTEN_KEEPALIVE const char* vw_popis(int lens) {
    Bench& b = bench(lens);
    text = b.lens.popis(b.controls);
    return text.c_str();
}

// Opens the scene of a link's fragment on its bench, each control through its handler as a
// user would set it. Returns JSON: {"lens":0|1} for a scene, {} for no scene, {"error":...}
// for a bad one, which changes nothing.
EMSCRIPTEN_KEEPALIVE const char* vw_openLink(const char* fragment) {
    const core::SceneLinkParse r = core::parseSceneLink(fragment ? fragment : "");
    if (!r.file) {
        text = r.error.empty() ? "{}" : "{\"error\":" + quoted(r.error) + "}";
        return text.c_str();
    }
    const int lens = r.file->lens == core::LensKind::Diverging ? 1 : 0;
    const core::Controls c = core::controlsFor(r.file->scene);
    for (int i = 0; i < int(std::size(pageControls)); ++i)
        change(bench(lens), i + 1, valueOf(c, pageControls[i]));
    text = "{\"lens\":" + std::to_string(lens) + "}";
    return text.c_str();
}

// The fragment of the bench's scene, as the page's address shows it.
EMSCRIPTEN_KEEPALIVE const char* vw_link(int lens) {
    // From the controls, as a user sees them: the scene itself may have a ray switched off.
    const Bench& b = bench(lens);
    const core::Controls& c = b.controls;
    core::SceneFile f{b.lens.kind(),
                      {c.scrollBar2, core::objyFromVelikost(c.scrollBar1), c.scrollBar3,
                       c.checkBox1, c.checkBox2, c.checkBox3, c.checkBox4, c.checkBox5}};
    text = core::writeSceneLink(f);
    return text.c_str();
}

} // extern "C"
