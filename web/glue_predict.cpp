// A pupil's prediction of the image on each bench, and the practice series that asks for one
// task after another: the lesson's, which the page's panel shows and sends commands to.
#include "core/optics/predict.h"
#include "core/ui/texts.h"
#include "web/glue.h"

#include <emscripten/emscripten.h>

namespace {

using namespace glue;

// The panel's numbers of the words: 0 none picked, then in the order of the core's words.
template <class Word> Word word(int n, Word last) {
    return n >= 0 && n <= int(last) ? Word(n) : Word{};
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

// What the bench's prediction panel shows, as JSON: {"on", "picking" (the arrow, the words and
// "Ukázat" can be used), "tip": [x, y] or null, "size", "orientation", "reality" (0 none
// picked, then in the order of vw_predictWords), "none", and the lines "taskLine",
// "seriesLine", "feedback", "result", and the series' buttons "next", "again", "stop"}.
EMSCRIPTEN_KEEPALIVE const char* vw_prediction(int bench) {
    const std::size_t b = benchAt(bench);
    const core::PredictionView v = lesson().predictionView(b);
    const auto& tip = lesson().lens(b).prediction.tip;
    return reply(Json{{"on", v.on},
                      {"picking", v.picking},
                      {"tip", tip ? Json{tip->x, tip->y} : Json()},
                      {"size", int(v.words.size)},
                      {"orientation", int(v.words.orientation)},
                      {"reality", int(v.words.reality)},
                      {"none", v.words.none},
                      {"taskLine", v.taskLine},
                      {"seriesLine", v.seriesLine},
                      {"feedback", v.feedback},
                      {"result", v.result},
                      {"next", v.next},
                      {"again", v.again},
                      {"stop", v.stop}});
}

// The keys of the words' texts as the panel offers them: {"size": [...], "orientation": [...],
// "reality": [...]}, each list in the order of the numbers above, from 1.
EMSCRIPTEN_KEEPALIVE const char* vw_predictWords() {
    using namespace core;
    const auto list = [](auto... words) { return Json{textTable[wordKey(words).row()].key...}; };
    return reply(Json{{"size", list(Size::Enlarged, Size::Reduced, Size::Same)},
                      {"orientation", list(Orientation::Inverted, Orientation::Upright)},
                      {"reality", list(Reality::Real, Reality::Virtual)}});
}

// The commands of the panel and of the picture's drag. Each returns what changed
// (glue::applied).

// The words picked (0 none).
EMSCRIPTEN_KEEPALIVE const char* vw_predictPick(int bench, int size, int orientation, int reality,
                                                int none) {
    const core::ImageWords w{word(size, core::Size::Same),
                             word(orientation, core::Orientation::Upright),
                             word(reality, core::Reality::Virtual), none != 0};
    return reply(applied(lesson().pickWords(benchAt(bench), w)));
}

// Moves the predicted tip by (dx, dy) picture pixels.
EMSCRIPTEN_KEEPALIVE const char* vw_predictNudge(int bench, int dx, int dy) {
    return reply(applied(lesson().nudgeTip(benchAt(bench), dx, dy)));
}

// Puts the predicted tip at (x, y).
EMSCRIPTEN_KEEPALIVE const char* vw_predictMoveTip(int bench, int x, int y) {
    return reply(applied(lesson().moveTip(benchAt(bench), {x, y})));
}

// Whether a press at (x, y) takes the predicted arrow: 1 within reach of its tip (reach 0 the
// mouse's), else 0.
EMSCRIPTEN_KEEPALIVE int vw_predictGrab(int bench, int x, int y, int reach) {
    const core::Prediction& p = lesson().lens(benchAt(bench)).prediction;
    return core::reachesPredicted(p, {x, y},
                                  reach > core::predictReach ? reach : core::predictReach)
               ? 1
               : 0;
}

// "Ukázat": the whole construction drawn, the prediction checked (and a series' task recorded).
EMSCRIPTEN_KEEPALIVE const char* vw_predictShow(int bench) {
    return reply(applied(lesson().showPrediction(benchAt(bench))));
}

// The series' buttons: the next task, a new series after this one ("Znovu"), the end.
EMSCRIPTEN_KEEPALIVE const char* vw_nextTask() {
    return reply(applied(lesson().nextTask()));
}

EMSCRIPTEN_KEEPALIVE const char* vw_againSeries() {
    return reply(applied(lesson().againSeries()));
}

EMSCRIPTEN_KEEPALIVE const char* vw_stopSeries() {
    return reply(applied(lesson().stopSeries()));
}

} // extern "C"
