// The page's way into the core: one lesson, driven by the page's controls, and each bench's
// picture rendered as the page shows it. No lens logic lives in the page's script.
#include "web/glue.h"
#include "core/formats/numfmt.h"
#include "core/formats/scenelink.h"
#include "core/picture/reduce.h"
#include "core/picture/renderer.h"
#include "core/ui/controls.h"
#include "core/ui/formtable.h"
#include "core/ui/language.h"
#include "core/ui/texts.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace glue {

namespace {

// A bench as the page shows it: its picture rendered (in the byte order the page's image data
// takes), what changed in it since the page last asked, and the frame as shown where it is
// shown smaller than rendered. The frame stays as it was while another bench is shown.
// A new picture is rendered only when the page asks for its pixels, once a frame however many
// commands came in between (`stale`).
struct Shown {
    std::unique_ptr<core::Renderer> renderer;
    core::Damage changed{core::pictureWidth, core::pictureHeight};
    std::vector<std::uint32_t> reduced;
    bool stale = false;
};

std::vector<Shown>& shownBenches() {
    static std::vector<Shown> benches(lesson().benchCount());
    return benches;
}

int currentScale = 1;
// The scale of the picture as fitted, which files made of it keep whatever the view's zoom.
int fittedScale = 1;
// The device pixels the picture is shown at when that is not a whole scale of it.
std::unique_ptr<core::Reducer> reducer;
std::string lastReply;

core::Renderer& rendererOf(std::size_t bench) {
    Shown& s = shownBenches()[bench];
    if (!s.renderer)
        s.renderer = std::make_unique<core::Renderer>(core::pictureWidth, core::pictureHeight,
                                                      core::PixelOrder::Rgba8);
    return *s.renderer;
}

// The bench's last picture rendered, if not yet; its changes kept for the page.
void render(std::size_t bench) {
    Shown& s = shownBenches()[bench];
    if (!s.stale) return;
    s.stale = false;
    s.changed.add(rendererOf(bench).render(lesson().picture(bench).ops(), currentScale).changed);
}

void renderLater(std::size_t bench) {
    if (lesson().drawn(bench)) shownBenches()[bench].stale = true;
}

} // namespace

core::Lesson& lesson() {
    static core::Lesson l;
    return l;
}

std::size_t benchAt(int bench) {
    const std::size_t last = lesson().benchCount() - 1;
    return bench < 0 || std::size_t(bench) > last ? last : std::size_t(bench);
}

int scale() {
    return currentScale;
}

int outScale() {
    return fittedScale;
}

Json applied(const core::Notice& n) {
    Json touched = Json::array();
    for (std::size_t b = 0; b < lesson().benchCount(); ++b) {
        if (!n.touches(b)) continue;
        touched.push_back(b);
        if (n.has(core::Notice::Picture)) renderLater(b);
    }
    using N = core::Notice;
    return {{"picture", n.has(N::Picture)},
            {"controls", n.has(N::Controls)},
            {"open", n.has(N::Open)},
            {"aids", n.has(N::Aids)},
            {"language", n.has(N::Language)},
            {"prediction", n.has(N::Prediction)},
            {"series", n.has(N::Series)},
            {"enabled", n.has(N::Enabled)},
            {"benches", touched}};
}

const char* reply(std::string s) {
    lastReply = std::move(s);
    return lastReply.c_str();
}

const char* reply(const Json& json) {
    // The core's texts are UTF-8; anything else (a file's name) is not let through broken.
    return reply(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace glue

namespace {

using namespace glue;

// The page's line about a link it did not open.
Json linkStatus(const std::string& error) {
    return {{"status", core::formatText("page.linkIgnored", error)}};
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

Json formJson(const core::FormTable& t) {
    Json controls = Json::array();
    for (const core::ControlSpec& c : t.controls)
        controls.push_back({{"name", c.name},
                            {"kind", kindName(c.kind)},
                            {"rect", {c.left, c.top, c.width, c.height}},
                            {"caption", c.caption},
                            {"font", c.fontPixels},
                            {"bold", c.bold},
                            {"color", colorCss(c.color)},
                            {"button", buttonName(c.button)},
                            {"min", c.range.min},
                            {"max", c.range.max},
                            {"position", c.position},
                            {"control", valueIndex(c.name)},
                            {"action", actionName(c.name)},
                            {"name_a11y", c.accessibleName},
                            {"description", c.accessibleDescription}});
    return {{"caption", t.caption},
            {"width", t.clientWidth},
            {"height", t.clientHeight},
            {"controls", controls},
            {"tabOrder", t.tabOrder}};
}

} // namespace

extern "C" {

// The window of a bench as JSON.
EMSCRIPTEN_KEEPALIVE const char* vw_form(int bench) {
    return reply(formJson(core::formTable(lesson().optic(benchAt(bench)))));
}

// The number display's decimal separator, a code point.
EMSCRIPTEN_KEEPALIVE void vw_setSeparator(int separator) {
    core::setDecimalSeparator(char32_t(separator));
}

// Device pixels per picture pixel (1 to the renderer's most), and those of the picture as
// fitted, for files; the two differ while the view is zoomed in. A bench already drawn is
// rendered again at a new scale from its last picture.
EMSCRIPTEN_KEEPALIVE void vw_setScale(int s, int fitted) {
    fittedScale = std::clamp(fitted, 1, core::Renderer::maxScale);
    s = std::clamp(s, 1, core::Renderer::maxScale);
    if (s == currentScale) return;
    currentScale = s;
    for (std::size_t b = 0; b < lesson().benchCount(); ++b)
        renderLater(b);
}

// The window's activation: the main one once at start-up, another at each opening. Returns
// what changed (see glue::applied).
EMSCRIPTEN_KEEPALIVE const char* vw_activate(int bench) {
    return reply(applied(lesson().activate(benchAt(bench))));
}

// A control set by the user, numbered from 1 as the core's table of value controls orders
// them; an unknown number changes nothing.
EMSCRIPTEN_KEEPALIVE const char* vw_change(int bench, int control, int value) {
    const auto controls = core::valueControls();
    if (control < 1 || control > int(controls.size())) return reply(applied({}));
    return reply(applied(
        lesson().setControl(benchAt(bench), controls[std::size_t(control - 1)].name, value)));
}

// The scroll bars set as a drag or a typed scene sets them (velikost, poloha, ohnisko).
EMSCRIPTEN_KEEPALIVE const char* vw_moveBars(int bench, int bar1, int bar2, int bar3) {
    core::Controls to = lesson().controls(benchAt(bench));
    to.scrollBar1 = bar1;
    to.scrollBar2 = bar2;
    to.scrollBar3 = bar3;
    return reply(applied(lesson().moveBars(benchAt(bench), to)));
}

// The bench the page shows now (a window opened or closed by its buttons).
EMSCRIPTEN_KEEPALIVE const char* vw_openBench(int bench) {
    return reply(applied(lesson().openBench(benchAt(bench))));
}

// What the page's widgets show of the lesson: {"open": the bench shown, "language": its code,
// "series": whether one is under way, "bars": whether the scroll bars can be used, "benches":
// [{"controls": [bar1, bar2, bar3, box1, ..., box5], "boxes": whether they can be used, "drawn":
// whether it has a picture}]}.
EMSCRIPTEN_KEEPALIVE const char* vw_state() {
    const core::Lesson& l = lesson();
    Json benches = Json::array();
    for (std::size_t b = 0; b < l.benchCount(); ++b) {
        Json values = Json::array();
        for (const core::ControlBinding& control : core::valueControls())
            values.push_back(core::valueOf(l.controls(b), control));
        benches.push_back(
            {{"controls", values}, {"boxes", l.boxesEnabled(b)}, {"drawn", l.drawn(b)}});
    }
    return reply(Json{{"open", l.openBench()},
                      {"language", core::languageCode()},
                      {"series", l.series().has_value()},
                      {"bars", l.barsEnabled()},
                      {"benches", benches}});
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
    for (Shown& s : shownBenches()) {
        s.changed.addAll();
        s.reduced.assign(whole ? 0 : std::size_t(width) * std::size_t(height), 0xffffffffu);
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
EMSCRIPTEN_KEEPALIVE const std::uint32_t* vw_rgba(int bench) {
    const std::size_t b = benchAt(bench);
    render(b);
    if (reducer) return shownBenches()[b].reduced.data();
    const core::PixelBuffer& p = rendererOf(b).frame().pixels;
    if (p.bits && p.width == vw_deviceWidth()) return p.bits;
    static std::vector<std::uint32_t> white;
    white.assign(std::size_t(vw_deviceWidth()) * std::size_t(vw_deviceHeight()), 0xffffffffu);
    return white.data();
}

// What changed in the bench's picture as shown since the last call, in device pixels:
// {count, x, y, width, height, ...}; all of it once its frame is new. The lesson's last
// picture is rendered first; where it is shown reduced, the changed part is reduced here.
EMSCRIPTEN_KEEPALIVE const int* vw_changes(int bench) {
    const int joinSlack = 600;
    static std::vector<int> out;
    const std::size_t b = benchAt(bench);
    render(b);
    Shown& s = shownBenches()[b];
    const int k = scale();
    const core::PixelBuffer& frame = rendererOf(b).frame().pixels;
    out.assign(1, 0);
    auto report = [](const core::Rect& r) {
        out.insert(out.end(), {r.left, r.top, r.right - r.left, r.bottom - r.top});
        ++out[0];
    };
    if (!reducer) {
        // Each rectangle costs the page a call of its own, worth about as much as copying a
        // thousand pixels more.
        for (const core::Rect& r : s.changed.joinedRects(joinSlack / (k * k)))
            report({r.left * k, r.top * k, r.right * k, r.bottom * k});
    } else if (frame.bits && frame.width == reducer->sourceWidth()) {
        // Rectangle by rectangle as the renderer found them: joining them first would reduce
        // much that did not change. The page copies them joined.
        const int w = reducer->targetWidth(), h = reducer->targetHeight();
        const core::PixelBuffer shown{s.reduced.data(), std::ptrdiff_t(w) * 4, w, h};
        core::Damage reduced(w, h);
        s.changed.forEachRect([&](const core::Rect& r) {
            const core::Rect t =
                reducer->targetOf({r.left * k, r.top * k, r.right * k, r.bottom * k});
            reducer->reduce(frame, shown, t);
            reduced.add(t);
        });
        for (const core::Rect& r : reduced.joinedRects(joinSlack))
            report(r);
    }
    s.changed.clear();
    return out.data();
}

// The picture in words as shown, as a screen reader reads it.
EMSCRIPTEN_KEEPALIVE const char* vw_popis(int bench) {
    return reply(lesson().described(benchAt(bench)));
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

// Takes up the lesson of a link's fragment: its scene on its bench, which opens, its aids, a
// prediction, a series where it stood. JSON: {"notice": what changed (glue::applied), "zoom":
// percent, 0 for none}, {} for no scene, and for a bad one, which changes nothing,
// {"status": the line the page shows about it}.
EMSCRIPTEN_KEEPALIVE const char* vw_openLink(const char* fragment) {
    const core::SceneLinkParse r = core::parseSceneLink(fragment ? fragment : "");
    if (!r.file) return reply(r.error.empty() ? Json::object() : linkStatus(r.error));
    return reply(Json{{"notice", applied(lesson().openLink(r))}, {"zoom", r.zoom}});
}

// The lesson's link, as the page's address shows it: the open bench's scene, the aids, the
// zoom (percent, 0 for none), the language once one was chosen, a prediction, a series with
// its task and answers.
EMSCRIPTEN_KEEPALIVE const char* vw_link(int zoom) {
    return reply(lesson().link(zoom));
}

// The class's link to the series under way: its seed alone; empty with no series.
EMSCRIPTEN_KEEPALIVE const char* vw_seriesLink(int zoom) {
    return reply(lesson().seriesLink(zoom));
}

} // extern "C"
