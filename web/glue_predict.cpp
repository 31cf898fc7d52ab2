// A pupil's prediction of the image on each bench, and the practice series that asks for one
// task after another. What is right, and the words about it, are the core's.
#include "core/formats/scenefile.h"
#include "core/optics/challenge.h"
#include "core/optics/predict.h"
#include "core/ui/texts.h"
#include "web/glue.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

namespace {

using namespace glue;

core::Challenge series;
bool seriesOn = false;

// The bench's picture drawn again as its lens now has it (the scene unchanged).
void redraw(Bench& b) {
    b.picture.clear();
    b.lens.kresby(b.picture);
    b.changed.add(rendererOf(b).render(b.picture.ops(), scale()).changed);
}

std::string taskJson() {
    std::string out =
        "{\"seed\":" + std::to_string(series.seed) + ",\"index\":" + std::to_string(series.index) +
        ",\"count\":" + std::to_string(core::challengeLength) +
        ",\"over\":" + (series.over() ? "true" : "false") +
        ",\"score\":" + std::to_string(series.score()) +
        // The panel's lines, as the core fills them in.
        ",\"seriesLine\":" +
        quoted(core::formatText("challenge.series", std::to_string(series.seed))) + ",\"result\":" +
        quoted(
            core::formatText("challenge.result", core::formatText("challenge.score", series.score(),
                                                                  core::challengeLength)));
    if (!series.over()) {
        const core::Task& t = series.task();
        const core::Controls c = core::controlsFor(t.scene);
        out += ",\"taskLine\":" +
               quoted(core::formatText("challenge.task", series.index + 1, core::challengeLength)) +
               ",\"lens\":" + std::to_string(t.lens == core::LensKind::Diverging ? 1 : 0) +
               ",\"answered\":" + (series.answered[std::size_t(series.index)] ? "true" : "false") +
               ",\"bars\":[" + std::to_string(c.scrollBar1) + ',' + std::to_string(c.scrollBar2) +
               ',' + std::to_string(c.scrollBar3) + ']';
    }
    return out + '}';
}

} // namespace

extern "C" {

// The arrow keys' step on the predicted tip, and the fine one (with Ctrl), in picture pixels.
EMSCRIPTEN_KEEPALIVE int vw_predictStep() {
    return core::predictStep;
}

EMSCRIPTEN_KEEPALIVE int vw_predictFineStep() {
    return core::predictFineStep;
}

// Turns the bench's prediction mode on (a new prediction) or off, and redraws.
EMSCRIPTEN_KEEPALIVE void vw_predict(int lens, int on) {
    Bench& b = bench(lens);
    core::Prediction& p = b.lens.prediction;
    if (on) {
        p.on = true;
        p.restart(b.lens.kind());
    } else {
        p = {};
    }
    redraw(b);
}

// The bench's prediction as JSON: {"on", "shown", "tip": [x, y] or null, "size",
// "orientation", "reality" (0 none picked, then in the order of the core's words), "none"}.
EMSCRIPTEN_KEEPALIVE const char* vw_prediction(int lens) {
    const core::Prediction& p = bench(lens).lens.prediction;
    const std::string tip =
        p.tip ? '[' + std::to_string(p.tip->x) + ',' + std::to_string(p.tip->y) + ']' : "null";
    return reply(std::string("{\"on\":") + (p.on ? "true" : "false") +
                 ",\"shown\":" + (p.shown ? "true" : "false") + ",\"tip\":" + tip +
                 ",\"size\":" + std::to_string(int(p.words.size)) +
                 ",\"orientation\":" + std::to_string(int(p.words.orientation)) +
                 ",\"reality\":" + std::to_string(int(p.words.reality)) +
                 ",\"none\":" + (p.words.none ? "true" : "false") + '}');
}

// The words' texts as the panel offers them: {"size": [...], "orientation": [...],
// "reality": [...]}, each list in the order of the numbers above, from 1.
EMSCRIPTEN_KEEPALIVE const char* vw_predictWords() {
    using namespace core;
    const auto list = [](auto... words) {
        std::string out = "[";
        ((out += (out.size() > 1 ? "," : "") + quoted(text(wordKey(words)))), ...);
        return out + ']';
    };
    return reply("{\"size\":" + list(Size::Enlarged, Size::Reduced, Size::Same) +
                 ",\"orientation\":" + list(Orientation::Inverted, Orientation::Upright) +
                 ",\"reality\":" + list(Reality::Real, Reality::Virtual) + '}');
}

// The words picked (0 none); not drawn, so no redraw.
EMSCRIPTEN_KEEPALIVE void vw_predictPick(int lens, int size, int orientation, int reality,
                                         int none) {
    core::ImageWords& w = bench(lens).lens.prediction.words;
    w.size = size >= 0 && size <= 3 ? core::Size(size) : core::Size::Unknown;
    w.orientation = orientation >= 0 && orientation <= 2 ? core::Orientation(orientation)
                                                         : core::Orientation::Unknown;
    w.reality = reality >= 0 && reality <= 2 ? core::Reality(reality) : core::Reality::Unknown;
    w.none = none != 0;
}

// Moves the predicted tip by (dx, dy) picture pixels and redraws.
EMSCRIPTEN_KEEPALIVE void vw_predictNudge(int lens, int dx, int dy) {
    Bench& b = bench(lens);
    if (!b.lens.prediction.on) return;
    b.lens.prediction.nudge(b.lens.kind(), dx, dy);
    redraw(b);
}

// Puts the predicted tip at (x, y) and redraws.
EMSCRIPTEN_KEEPALIVE void vw_predictMoveTip(int lens, int x, int y) {
    Bench& b = bench(lens);
    if (!b.lens.prediction.on) return;
    b.lens.prediction.moveTip({x, y});
    redraw(b);
}

// Whether a press at (x, y) takes the predicted arrow: 1 within reach of its tip (reach 0 the
// mouse's), else 0.
EMSCRIPTEN_KEEPALIVE int vw_predictGrab(int lens, int x, int y, int reach) {
    const core::Prediction& p = bench(lens).lens.prediction;
    return core::reachesPredicted(p, {x, y},
                                  reach > core::predictReach ? reach : core::predictReach)
               ? 1
               : 0;
}

// "Ukázat": the whole construction drawn, the prediction checked. JSON {"right", "line"}:
// the feedback line (cm where the scale aid is on).
EMSCRIPTEN_KEEPALIVE const char* vw_predictShow(int lens) {
    Bench& b = bench(lens);
    core::Prediction& p = b.lens.prediction;
    if (!p.on) return reply("{}");
    p.shown = true;
    redraw(b);
    const core::Verdict v = core::check(b.lens.kind(), sceneOf(b).scene, p);
    return reply(std::string("{\"right\":") + (v.right ? "true" : "false") +
                 ",\"line\":" + quoted(core::feedback(v, p, aids().scale)) + '}');
}

// A practice series from a seed (0 to 4294967295): its first task as JSON (see vw_challenge).
EMSCRIPTEN_KEEPALIVE const char* vw_challengeStart(double seed) {
    series = core::Challenge::start(std::uint32_t(seed));
    seriesOn = true;
    return reply(taskJson());
}

// The series as it stands: {"seed", "index", "count", "over", "score", and while a task is on
// "lens", "answered", "bars": [bar1, bar2, bar3] of its scene}; {} with no series.
EMSCRIPTEN_KEEPALIVE const char* vw_challenge() {
    return reply(seriesOn ? taskJson() : "{}");
}

// Records the task on as right or not (once), as "Ukázat" checked it.
EMSCRIPTEN_KEEPALIVE void vw_challengeRecord(int right) {
    if (seriesOn && !series.over()) series.record(right != 0);
}

EMSCRIPTEN_KEEPALIVE const char* vw_challengeAdvance() {
    if (seriesOn && !series.over()) series.advance();
    return vw_challenge();
}

// The seed of "Znovu" after this series.
EMSCRIPTEN_KEEPALIVE double vw_challengeNextSeed() {
    return double(core::nextSeed(series.seed));
}

EMSCRIPTEN_KEEPALIVE void vw_challengeStop() {
    seriesOn = false;
}

} // extern "C"
