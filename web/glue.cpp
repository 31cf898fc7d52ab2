// The page's way into the lens core: both benches with their scenes, controls and pictures,
// driven by the page's controls. No lens logic lives in the page's script.
#include "web/glue.h"
#include "core/formats/numfmt.h"
#include "core/formats/scenelink.h"
#include "core/optics/converging.h"
#include "core/optics/diverging.h"
#include "core/picture/renderer.h"
#include "core/ui/controls.h"
#include "core/ui/formtable.h"
#include "core/ui/language.h"
#include "core/ui/texts.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace glue {

namespace {

core::Converging converging;
core::Diverging diverging;
Bench benches[2] = {
    {converging, {}, {}, nullptr, {core::pictureWidth, core::pictureHeight}, {}, {}, {}},
    {diverging, {}, {}, nullptr, {core::pictureWidth, core::pictureHeight}, {}, {}, {}}};
int currentScale = 1;
// The device pixels the picture is shown at when that is not a whole scale of it.
std::unique_ptr<core::Reducer> reducer;
std::string lastReply;

// The picture just drawn, rendered; its changes kept for the page.
void show(Bench& b) {
    b.changed.add(rendererOf(b).render(b.picture.ops(), currentScale).changed);
}

// Runs a lens handler on the bench's picture.
void run(Bench& b, void (core::Lens::*handler)(const core::Controls&, core::Canvas&)) {
    b.picture.clear();
    (b.lens.*handler)(b.controls, b.picture);
    show(b);
}

} // namespace

Bench& bench(int lens) {
    return benches[lens == 1 ? 1 : 0];
}

int scale() {
    return currentScale;
}

core::Renderer& rendererOf(Bench& b) {
    if (!b.renderer)
        b.renderer = std::make_unique<core::Renderer>(core::pictureWidth, core::pictureHeight,
                                                      core::PixelOrder::Rgba8);
    return *b.renderer;
}

const char* reply(std::string s) {
    lastReply = std::move(s);
    return lastReply.c_str();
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

void change(Bench& b, int control, int value) {
    const auto controls = core::valueControls();
    if (control < 1 || control > int(controls.size())) return;
    const core::ControlBinding& c = controls[std::size_t(control - 1)];
    core::setValue(b.controls, c, value);
    // A new scene asks for a new prediction.
    if (b.lens.prediction.on) b.lens.prediction.restart(b.lens.kind());
    run(b, c.handler);
}

core::SceneFile sceneOf(const Bench& b) {
    const core::Controls& c = b.controls;
    return {b.lens.kind(),
            {c.scrollBar2, core::objyFromVelikost(c.scrollBar1), c.scrollBar3, c.checkBox1,
             c.checkBox2, c.checkBox3, c.checkBox4, c.checkBox5},
            b.lens.aids};
}

bool setAids(const core::Aids& to) {
    if (to == aids()) return false;
    for (Bench& b : benches) {
        b.lens.aids = to;
        // A bench not drawn yet draws them with its first picture.
        if (!b.renderer) continue;
        b.picture.clear();
        b.lens.kresby(b.picture);
        show(b);
    }
    return true;
}

const core::Aids& aids() {
    return benches[0].lens.aids;
}

int openScene(const core::SceneFile& f) {
    const int lens = f.lens == core::LensKind::Diverging ? 1 : 0;
    const core::Controls c = core::controlsFor(f.scene);
    const auto controls = core::valueControls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        change(bench(lens), int(i) + 1, core::valueOf(c, controls[i]));
    return lens;
}

} // namespace glue

namespace {

using namespace glue;

// The page's line about a link it did not open.
std::string linkStatus(const std::string& error) {
    return "{\"status\":" + quoted(core::formatText("page.linkIgnored", error)) + "}";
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

// The control's number in the page (1-8) if it holds a value, else 0.
int valueIndex(std::string_view name) {
    const auto controls = core::valueControls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].name == name) return int(i) + 1;
    return 0;
}

const char* actionName(std::string_view name) {
    for (const core::ControlBinding& c : core::controlBindings())
        if (c.name == name)
            return c.action == core::ButtonAction::Quit        ? "quit"
                   : c.action == core::ButtonAction::OtherLens ? "otherLens"
                                                               : "";
    return "";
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
               ",\"control\":" + std::to_string(valueIndex(c.name)) + ",\"action\":\"" +
               actionName(c.name) + "\",\"name_a11y\":" + quoted(c.accessibleName) +
               ",\"description\":" + quoted(c.accessibleDescription) + '}';
    }
    out += "],\"tabOrder\":[";
    for (std::size_t i = 0; i < t.tabOrder.size(); ++i)
        out += (i ? "," : "") + quoted(t.tabOrder[i]);
    return out + "]}";
}

} // namespace

extern "C" {

// The window of a lens (0 converging, 1 diverging) as JSON.
EMSCRIPTEN_KEEPALIVE const char* vw_form(int lens) {
    return reply(formJson(core::formTable(kindOf(lens))));
}

// The number display's decimal separator, a code point.
EMSCRIPTEN_KEEPALIVE void vw_setSeparator(int separator) {
    core::setDecimalSeparator(char32_t(separator));
}

// Device pixels per picture pixel (1-4). A bench already drawn is rendered again at the new
// scale from its last picture.
EMSCRIPTEN_KEEPALIVE void vw_setScale(int s) {
    s = s < 1 ? 1 : s > 4 ? 4 : s;
    if (s == currentScale) return;
    currentScale = s;
    for (int lens : {0, 1})
        if (Bench& b = bench(lens); b.renderer) show(b);
}

// The window's activation: the converging one once at start-up, the diverging one at each
// opening.
EMSCRIPTEN_KEEPALIVE void vw_activate(int lens) {
    run(bench(lens), &core::Lens::FormActivate);
}

EMSCRIPTEN_KEEPALIVE void vw_change(int lens, int control, int value) {
    change(bench(lens), control, value);
}

// What the bench's controls hold: [bar1, bar2, bar3, box1, ..., box5].
EMSCRIPTEN_KEEPALIVE const char* vw_controls(int lens) {
    const core::Controls& c = bench(lens).controls;
    std::string out = "[";
    for (const core::ControlBinding& control : core::valueControls())
        out += (out.size() > 1 ? "," : "") + std::to_string(core::valueOf(c, control));
    return reply(out + ']');
}

// Shows the pictures at width x height device pixels, each reduced from its frame (0 x 0: the
// frame itself, as rendered). A new size shows the whole of each picture anew.
EMSCRIPTEN_KEEPALIVE void vw_setShown(int width, int height) {
    const bool whole = width <= 0 || height <= 0;
    if (whole ? !reducer
              : reducer && reducer->targetWidth() == width && reducer->targetHeight() == height &&
                    reducer->sourceWidth() == core::pictureWidth * scale())
        return;
    reducer = whole ? nullptr
                    : std::make_unique<core::Reducer>(core::pictureWidth * scale(),
                                                      core::pictureHeight * scale(), width, height);
    for (int lens : {0, 1}) {
        Bench& b = bench(lens);
        b.changed.addAll();
        b.shown.assign(whole ? 0 : std::size_t(width) * std::size_t(height), 0xffffffffu);
    }
}

// The device pixels of the picture as shown.
EMSCRIPTEN_KEEPALIVE int vw_deviceWidth() {
    return reducer ? reducer->targetWidth() : core::pictureWidth * scale();
}

EMSCRIPTEN_KEEPALIVE int vw_deviceHeight() {
    return reducer ? reducer->targetHeight() : core::pictureHeight * scale();
}

// The bench's picture as the page's image data takes it: bytes R, G, B, A per device pixel as
// shown, rows without gaps; white before the first drawing.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* vw_rgba(int lens) {
    Bench& b = bench(lens);
    if (reducer) return b.shown.data();
    const core::PixelBuffer& p = rendererOf(b).frame().pixels;
    if (p.bits && p.width == vw_deviceWidth()) return p.bits;
    static std::vector<std::uint32_t> white;
    white.assign(std::size_t(vw_deviceWidth()) * std::size_t(vw_deviceHeight()), 0xffffffffu);
    return white.data();
}

// What changed in the bench's picture as shown since the last call, in device pixels:
// {count, x, y, width, height, ...}; all of it once its frame is new. Where the picture is
// shown reduced, the changed part is reduced here.
EMSCRIPTEN_KEEPALIVE const int* vw_changes(int lens) {
    const int joinSlack = 600;
    static std::vector<int> out;
    Bench& b = bench(lens);
    const int s = scale();
    const core::PixelBuffer& frame = rendererOf(b).frame().pixels;
    out.assign(1, 0);
    auto report = [](const core::Rect& r) {
        out.insert(out.end(), {r.left, r.top, r.right - r.left, r.bottom - r.top});
        ++out[0];
    };
    if (!reducer) {
        // Each rectangle costs the page a call of its own, worth about as much as copying a
        // thousand pixels more.
        for (const core::Rect& r : b.changed.joinedRects(joinSlack / (s * s)))
            report({r.left * s, r.top * s, r.right * s, r.bottom * s});
    } else if (frame.bits && frame.width == reducer->sourceWidth()) {
        // Rectangle by rectangle as the renderer found them: joining them first would reduce
        // much that did not change. The page copies them joined.
        const int w = reducer->targetWidth(), h = reducer->targetHeight();
        const core::PixelBuffer shown{b.shown.data(), std::ptrdiff_t(w) * 4, w, h};
        core::Damage reduced(w, h);
        b.changed.forEachRect([&](const core::Rect& r) {
            const core::Rect t =
                reducer->targetOf({r.left * s, r.top * s, r.right * s, r.bottom * s});
            reducer->reduce(frame, shown, t);
            reduced.add(t);
        });
        for (const core::Rect& r : reduced.joinedRects(joinSlack))
            report(r);
    }
    b.changed.clear();
    return out.data();
}

// The picture in words as drawn, as a screen reader reads it.
EMSCRIPTEN_KEEPALIVE const char* vw_popis(int lens) {
    Bench& b = bench(lens);
    return reply(b.lens.described(b.controls));
}

// The page's own words: the text of a key of the core's table, or null for a key it lacks.
EMSCRIPTEN_KEEPALIVE const char* vw_text(const char* key) {
    const auto found = core::TextKey::find(key ? key : "");
    return found ? core::text(*found).data() : nullptr;
}

// The longest fragment vw_openLink reads, in UTF-8 bytes after the "#": the page checks a
// longer one itself, as copying it in would already be too much.
EMSCRIPTEN_KEEPALIVE int vw_linkMaxBytes() {
    return int(core::sceneLinkMaxBytes);
}

// What vw_openLink says about a fragment longer than that.
EMSCRIPTEN_KEEPALIVE const char* vw_linkTooLong() {
    return reply(linkStatus(std::string(core::text("link.tooLong"))));
}

// Opens the scene of a link's fragment on its bench, each control through its handler as a
// user would set it. Returns JSON: {"lens":0|1} for a scene (with "zoom": percent when the link
// asks for one, "challenge": the seed of a practice series to start), {} for no scene, and for
// a bad one, which changes nothing, {"status":...}: the
// line the page shows about it.
EMSCRIPTEN_KEEPALIVE const char* vw_openLink(const char* fragment) {
    const core::SceneLinkParse r = core::parseSceneLink(fragment ? fragment : "");
    if (!r.file) {
        return reply(r.error.empty() ? "{}" : linkStatus(r.error));
    }
    // A link is the whole scene: one without aids turns them off.
    setAids(r.file->aids);
    const int lens = openScene(*r.file);
    const std::string zoom = r.zoom ? ",\"zoom\":" + std::to_string(r.zoom) : "";
    const std::string challenge =
        r.challenge ? ",\"challenge\":" + std::to_string(*r.challenge) : "";
    return reply("{\"lens\":" + std::to_string(lens) + zoom + challenge + "}");
}

// The fragment of the bench's scene, as the page's address shows it: with the zoom (percent, 0
// for none) and the language, once one was chosen.
EMSCRIPTEN_KEEPALIVE const char* vw_link(int lens, int zoom) {
    const std::string_view lang = core::languageChosen() ? core::languageCode() : "";
    return reply(core::writeSceneLink(sceneOf(bench(lens)), zoom, lang));
}

} // extern "C"
