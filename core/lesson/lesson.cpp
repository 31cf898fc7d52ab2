/*
 * Runs the lesson behind the front ends: each bench has its own lens, controls and picture, while
 * the aids and the practice series are shared. A change updates that state, redraws where needed
 * and returns a Notice of what changed and on which benches, and notices are merged as one method
 * calls another. Scene values go through setControl, which puts the value in the controls and lets
 * the lens's handler draw. Starting, resuming or advancing a series sets series_ first and then
 * calls goToTask, which opens the task's bench and begins a new prediction.
 */
#include "core/lesson/lesson.h"

#include "core/optics/cases.h"
#include "core/ui/controls.h"
#include "core/ui/language.h"

#include <algorithm>
#include <utility>

namespace core {

namespace {

// Gives nullptr for a name that is not in the table, which setControl takes as nothing to do.
const ControlBinding* binding(std::string_view name) {
    for (const ControlBinding& b : valueControls())
        if (b.name == name) return &b;
    return nullptr;
}

} // namespace

Lesson::Lesson() {
    // Benches are made in the table's order, so a number from benchOf is also an index into
    // benches_. Only the controls are set here; drawing waits for the first activate, redraw or
    // setControl.
    for (const BenchKind& k : benchKinds()) {
        auto b = std::make_unique<Bench>();
        b->kind = &k;
        b->lens = makeLens(k.optic);
        b->controls = controlsFor(startupScene(k.optic).scene);
        benches_.push_back(std::move(b));
    }
}

Lesson::~Lesson() = default;

// A number past the end means the last bench: with two benches, 7 gives bench 1. changed and
// openBench limit it in the same way, so a notice names the bench really used.
Lesson::Bench& Lesson::at(std::size_t bench) {
    return *benches_[std::min(bench, benches_.size() - 1)];
}

const Lesson::Bench& Lesson::at(std::size_t bench) const {
    return *benches_[std::min(bench, benches_.size() - 1)];
}

Notice Lesson::changed(std::size_t bench, unsigned what) const {
    // One bit for each bench: bench 0 is 1, bench 1 is 2. The mask has room for 32 benches.
    return {what, std::uint32_t(1) << std::min(bench, benches_.size() - 1)};
}

Notice Lesson::draw(std::size_t bench) {
    Bench& b = at(bench);
    // The lens keeps its own copy of the shared aids, so it is refreshed before drawing; activate
    // and setControl do the same.
    b.lens->aids = aids_;
    b.picture.clear();
    b.lens->kresby(b.picture);
    b.drawn = true;
    return changed(bench, Notice::Picture);
}

Notice Lesson::drawAll() {
    Notice n;
    // A bench not drawn yet is passed over; it picks up the present aids when it is first drawn.
    for (std::size_t i = 0; i < benches_.size(); ++i)
        if (benches_[i]->drawn) n |= draw(i);
    return n;
}

Notice Lesson::redraw(std::size_t bench) {
    return draw(bench);
}

bool Lesson::hasTask(std::size_t bench) const {
    // During a series only the bench with the shown task's optic counts as having it, so the other
    // shows no task.
    return series_ && series_->tasks[std::size_t(shownTask())].lens == optic(bench);
}

int Lesson::shownTask() const {
    // Kept within the series, so the result can index its tasks and answers even if the index has
    // gone past the last one.
    return series_ ? std::min(series_->index, challengeLength - 1) : 0;
}

bool Lesson::seriesFinished() const {
    // Looking at the last answer is enough, because nextTask does not go past an unchecked task
    // and resumeSeries fills the answers from the first.
    return series_ && series_->answered[challengeLength - 1];
}

bool Lesson::worksheetAllowed(std::size_t bench) const {
    // The sheet's answer key draws the image, which a series or a prediction still hiding it asks
    // the pupil to find.
    return !series_ && !lens(bench).prediction.hiding();
}

Notice Lesson::activate(std::size_t bench) {
    Bench& b = at(bench);
    b.lens->aids = aids_;
    b.picture.clear();
    b.lens->FormActivate(b.controls, b.picture);
    b.drawn = true;
    return changed(bench, Notice::Picture);
}

bool Lesson::sceneChangedBy(const Bench& b, std::string_view name, int value) const {
    // This bar holds the object's size, so it is converted to a picture coordinate first; the
    // other two hold coordinates already. Any other control leaves the scene alone, and with it
    // the comment and the prediction.
    if (name == "ScrollBar1") return objyFromVelikost(value) != b.lens->objy;
    if (name == "ScrollBar2") return value != b.lens->objx;
    if (name == "ScrollBar3") return value != b.lens->fx;
    return false;
}

Notice Lesson::setControl(std::size_t bench, std::string_view name, int value) {
    const ControlBinding* c = binding(name);
    // An unknown name changes nothing, nor does a bar while the bars are disabled; both return an
    // empty notice.
    if (!c || (c->bar && !barsEnabled())) return {};
    Bench& b = at(bench);
    Notice n = changed(bench, Notice::Controls);
    // Asked before the handler runs, while the lens still holds the old scene to compare with.
    if (sceneChangedBy(b, name, value)) {
        // The comment described the scene that is now being replaced.
        b.comment.clear();
        // Drawn once, below, with the new scene.
        if (b.lens->prediction.on) n |= restartPrediction(bench, false);
    }
    // The value goes into the controls first, because the handler is given the controls and not
    // the value.
    setValue(b.controls, *c, value);
    b.lens->aids = aids_;
    b.picture.clear();
    (b.lens.get()->*c->handler)(b.controls, b.picture);
    b.drawn = true;
    return n |= changed(bench, Notice::Picture);
}

Notice Lesson::moveBars(std::size_t bench, const Controls& to) {
    // A bar already where it is asked to be is not moved, as with a user's hand.
    Notice n;
    // Each bar is compared with its position before the first move. If only the object's distance
    // differs, setControl runs once.
    const Controls now = controls(bench);
    if (to.scrollBar2 != now.scrollBar2) n |= setControl(bench, "ScrollBar2", to.scrollBar2);
    if (to.scrollBar1 != now.scrollBar1) n |= setControl(bench, "ScrollBar1", to.scrollBar1);
    if (to.scrollBar3 != now.scrollBar3) n |= setControl(bench, "ScrollBar3", to.scrollBar3);
    return n;
}

Notice Lesson::openBench(std::size_t bench) {
    bench = std::min(bench, benches_.size() - 1);
    if (bench == open_) return {};
    open_ = bench;
    // The mask is 0 because no bench's own content changed, only which one is open. Enabled is
    // included since what is allowed depends on the bench.
    return {Notice::Open | Notice::Enabled, 0};
}

Notice Lesson::setAids(const Aids& aids) {
    if (aids == aids_) return {};
    // Stored before drawAll, since draw copies the aids from here.
    aids_ = aids;
    Notice n = drawAll();
    n.what |= Notice::Aids;
    return n;
}

Notice Lesson::chooseLanguage(std::string_view code) {
    // The core:: is needed: without it the name would find this method, which would call itself
    // without end.
    if (!core::chooseLanguage(code)) return {};
    Notice n = drawAll();
    n.what |= Notice::Language | Notice::Prediction | Notice::Enabled;
    // Bits for all benches, drawn or not: with two benches (1 << 2) - 1 is 3.
    n.benches = (std::uint32_t(1) << benches_.size()) - 1;
    return n;
}

// A file without predict does not end a prediction that is on; it only starts it afresh.
Notice Lesson::openScene(const SceneFile& file, std::string comment, bool open) {
    if (!sceneChangeAllowed()) return {};
    const std::size_t bench = benchOf(file.lens);
    Bench& b = at(bench);
    Notice n = open ? openBench(bench) : Notice{};
    // Before the controls, so that the drawings made by setControl already have the file's aids.
    n |= setAids(file.aids);
    // Each control takes the file's value through its handler, as the user would set it, so
    // that the scene takes every value whatever it held before.
    const Controls c = controlsFor(file.scene);
    for (const ControlBinding& control : valueControls())
        n |= setControl(bench, control.name, valueOf(c, control));
    // A new scene, even the one shown: a new prediction.
    if (file.predict && !b.lens->prediction.on)
        n |= setPredicting(bench, true);
    else if (b.lens->prediction.on)
        n |= restartPrediction(bench);
    // Stored last, because setControl clears the comment whenever a value changes the scene.
    b.comment = std::move(comment);
    return n;
}

Notice Lesson::restartPrediction(std::size_t bench, bool redraw) {
    Bench& b = at(bench);
    b.lens->prediction.restart(b.kind->optic);
    Notice n = changed(bench, Notice::Prediction);
    // setControl passes false for redraw, since it draws the new scene itself afterwards. A bench
    // never drawn is not drawn here either.
    if (redraw && b.drawn) n |= draw(bench);
    return n;
}

Notice Lesson::setPredicting(std::size_t bench, bool on) {
    Bench& b = at(bench);
    if (on == b.lens->prediction.on) return {};
    // Ending the mode ends the series, on every bench.
    if (!on && series_) return stopSeries();
    // Clears the tip, the words and the shown flag of an earlier prediction, whichever way the
    // mode is switched.
    b.lens->prediction = {};
    b.lens->prediction.on = on;
    if (on) b.lens->prediction.restart(b.kind->optic);
    Notice n = changed(bench, Notice::Prediction | Notice::Enabled);
    if (b.drawn) n |= draw(bench);
    return n;
}

Notice Lesson::moveTip(std::size_t bench, Point tip) {
    Bench& b = at(bench);
    // Once the image is shown the answer can no longer be changed; nudgeTip and pickWords keep to
    // the same rule.
    if (!b.lens->prediction.hiding()) return {};
    b.lens->prediction.moveTip(tip);
    return draw(bench) |= changed(bench, Notice::Prediction);
}

Notice Lesson::nudgeTip(std::size_t bench, int dx, int dy) {
    Bench& b = at(bench);
    if (!b.lens->prediction.hiding()) return {};
    b.lens->prediction.nudge(b.kind->optic, dx, dy);
    return draw(bench) |= changed(bench, Notice::Prediction);
}

Notice Lesson::pickWords(std::size_t bench, const ImageWords& words) {
    Bench& b = at(bench);
    // Picking the same words again gives an empty notice, so the caller has nothing to refresh.
    if (!b.lens->prediction.hiding() || b.lens->prediction.words == words) return {};
    b.lens->prediction.words = words;
    return changed(bench, Notice::Prediction);
}

Notice Lesson::showPrediction(std::size_t bench) {
    Bench& b = at(bench);
    Prediction& p = b.lens->prediction;
    if (!p.hiding()) return {};
    // Set before drawing, so that the picture is drawn with the prediction already shown.
    p.shown = true;
    Notice n = draw(bench) |= changed(bench, Notice::Prediction | Notice::Enabled);
    // Each task is recorded once, at its first check. A prediction on a bench without the series'
    // task is shown too, but does not count.
    if (hasTask(bench) && !series_->answered[std::size_t(series_->index)]) {
        series_->record(check(b.kind->optic, *b.lens, p).right);
        n.what |= Notice::Series;
    }
    return n;
}

PredictionView Lesson::predictionView(std::size_t bench) const {
    const Bench& b = at(bench);
    const Prediction& p = b.lens->prediction;
    PredictionView v;
    v.on = p.on;
    v.picking = p.hiding();
    v.words = p.words;
    // Null when the task is on another bench; the view then has no task lines and offers no next,
    // again or stop.
    const Challenge* s = hasTask(bench) ? &*series_ : nullptr;
    const int task = shownTask();
    if (s) {
        // Tasks count from 0 inside and from 1 for the reader: index 2 is shown as task 3.
        v.taskLine = formatText("challenge.task", task + 1, challengeLength);
        v.seriesLine = formatText("challenge.series", s->seed);
    }
    if (p.shown) {
        v.feedback = feedback(check(b.kind->optic, *b.lens, p), p, aids_.scale);
        // The verdict on the task comes from the recorded answer, while the feedback before it is
        // worked out anew from the scene on each call.
        if (s && s->answered[std::size_t(task)])
            v.feedback +=
                ' ' + std::string(s->right[std::size_t(task)] ? text("challenge.taskRight")
                                                              : text("challenge.taskWrong"));
    }
    const bool done = s && seriesFinished();
    if (done)
        v.result = formatText("challenge.result",
                              formatText("challenge.score", s->score(), challengeLength));
    // After the last task is checked, next gives way to again, so the two are not offered
    // together.
    v.next = s && !done && s->answered[std::size_t(task)];
    v.again = done;
    v.stop = s != nullptr;
    return v;
}

// Needs series_ to be set; the callers set it just before.
Notice Lesson::goToTask() {
    const Task& task = series_->task();
    const std::size_t bench = benchOf(task.lens);
    // All benches are named, because the task may move from one to the other and the bench left
    // must lose its task lines.
    Notice n{Notice::Series | Notice::Enabled | Notice::Prediction,
             (std::uint32_t(1) << benches_.size()) - 1};
    n |= openBench(bench);
    n |= setPredicting(bench, true);
    // As a drag sets it: through the bars, the boxes as they are. The bars wait during a
    // series for the user, not for the series itself.
    auto held = std::exchange(series_, std::nullopt);
    n |= moveBars(bench, controlsFor(task.scene));
    series_ = std::move(held);
    // Still needed when the mode was already on and no bar had to move: the last task's tip and
    // shown image would otherwise stay.
    n |= restartPrediction(bench);
    return n;
}

Notice Lesson::startSeries(std::uint32_t seed) {
    // A series under way is simply replaced; it need not be stopped first.
    series_ = Challenge::start(seed);
    return goToTask();
}

Notice Lesson::resumeSeries(std::uint32_t seed, int task, const std::vector<bool>& answers) {
    const int answered = int(answers.size());
    // Here the task counts from 0 and the answers must number task or task + 1. Task 2 takes two
    // answers, or three if it was checked itself; anything else leaves the lesson as it was.
    if (task < 0 || task >= challengeLength || answered < task || answered > task + 1) return {};
    Challenge c = Challenge::start(seed);
    for (int i = 0; i < answered; ++i) {
        // The index is set before each record, so that every answer lands on its own task.
        c.index = i;
        c.record(answers[std::size_t(i)]);
    }
    // With task 2 and answers right, wrong, the loop last sets index 1; this moves on to the task
    // to show.
    c.index = task;
    series_ = c;
    Notice n = goToTask();
    // The task on was checked already: it is shown as it was left, answered.
    if (answered > task) {
        Prediction& p = at(benchOf(series_->task().lens)).lens->prediction;
        // Set only now, because goToTask has just started a new, hidden prediction; the draw after
        // it brings the picture up to date.
        p.shown = true;
        n |= draw(benchOf(series_->task().lens));
    }
    return n;
}

Notice Lesson::nextTask() {
    // The task on must be checked before the next one comes, and after the last there is none.
    if (!series_ || seriesFinished() || !series_->answered[std::size_t(series_->index)]) return {};
    series_->advance();
    return goToTask();
}

Notice Lesson::againSeries() {
    if (!series_) return {};
    // The new seed follows from the old one, so pupils who started from the same seed get the same
    // next series too.
    return startSeries(nextSeed(series_->seed));
}

Notice Lesson::stopSeries() {
    if (!series_) return {};
    // Cleared before the loop: while a series is set, setPredicting(false) calls stopSeries, and
    // the two would call each other without end.
    series_.reset();
    Notice n{Notice::Series | Notice::Enabled | Notice::Prediction,
             (std::uint32_t(1) << benches_.size()) - 1};
    for (std::size_t i = 0; i < benches_.size(); ++i)
        n |= setPredicting(i, false);
    return n;
}

std::vector<MenuItem> Lesson::menu(std::size_t bench, Front front, bool fullScreen) const {
    const bool desktop = front == Front::Desktop;
    // Greys out the entries that would replace the scene; saving, copying and printing stay
    // available.
    const bool scenes = sceneChangeAllowed();
    const bool predicting = lens(bench).prediction.on;
    const auto item = [](MenuAction action, TextKey key, bool enabled = true, int arg = 0) {
        MenuItem m;
        m.action = action;
        m.arg = arg;
        m.text = text(key);
        m.enabled = enabled;
        return m;
    };
    const auto separator = [] {
        MenuItem m;
        m.separator = true;
        return m;
    };
    std::vector<MenuItem> m;
    m.push_back(item(MenuAction::CopyPicture, "menu.copyPicture"));
    m.push_back(item(MenuAction::SavePng, "menu.savePng"));
    m.push_back(item(MenuAction::SaveSvg, "menu.saveSvg"));
    if (desktop) m.push_back(item(MenuAction::SavePdf, "menu.savePdf"));
    m.push_back(item(MenuAction::Print, "menu.print"));
    m.push_back(separator());
    m.push_back(item(MenuAction::OpenScene, "menu.openScene", scenes));
    m.push_back(item(MenuAction::SaveScene, "menu.saveScene"));
    MenuItem cases = item(MenuAction::ReadyCase, "menu.readyCases", scenes);
    int i = 0;
    for (const ReadyCase& c : readyCases(optic(bench))) {
        // The argument is the case's position in the list, which choose looks up again for the
        // same bench.
        MenuItem one = item(MenuAction::ReadyCase, c.key, scenes, i++);
        one.text = c.name(predicting);
        cases.items.push_back(std::move(one));
    }
    m.push_back(std::move(cases));
    m.push_back(item(MenuAction::StartupScene, "menu.startupScene", scenes));
    m.push_back(item(MenuAction::TypeScene, "menu.typeScene", scenes));
    if (desktop) m.push_back(item(MenuAction::RestoreLast, "menu.restoreLast", scenes));
    m.push_back(separator());
    MenuItem aidsMenu = item(MenuAction::Aid, "menu.aids");
    constexpr TextKey aidItems[] = {"menu.aid.2f", "menu.aid.scale", "menu.aid.sight",
                                    "menu.aid.lines"};
    // The labels, aidNames and aidFlags share one index, so a new aid without a label here does
    // not compile.
    static_assert(std::size(aidItems) == aidNames.size());
    for (std::size_t a = 0; a < aidNames.size(); ++a) {
        MenuItem one = item(MenuAction::Aid, aidItems[a], true, int(a));
        one.checkable = true;
        one.checked = aids_.*aidFlags[a];
        aidsMenu.items.push_back(std::move(one));
    }
    m.push_back(std::move(aidsMenu));
    if (!desktop) {
        m.push_back(separator());
        m.push_back(item(MenuAction::CopyLink, "page.copyLink"));
        if (series_) m.push_back(item(MenuAction::CopySeriesLink, "page.copySeriesLink"));
        m.push_back(fullScreen ? item(MenuAction::FullScreen, "page.exitFullScreen")
                               : item(MenuAction::FullScreen, "page.fullScreen"));
    }
    MenuItem languages = item(MenuAction::Language, "menu.language");
    int l = 0;
    for (const std::string_view code : languageCodes()) {
        MenuItem one = item(MenuAction::Language, "language.name", true, l++);
        // Each language is named in its own words, not in the current language, so that a reader
        // can find theirs.
        one.text = textIn(code, "language.name");
        one.checkable = true;
        one.checked = code == languageCode();
        languages.items.push_back(std::move(one));
    }
    m.push_back(std::move(languages));
    m.push_back(separator());
    MenuItem predict = item(MenuAction::Predict, "menu.predict");
    predict.checkable = true;
    predict.checked = predicting;
    m.push_back(std::move(predict));
    m.push_back(item(MenuAction::Challenge, "menu.challenge"));
    m.push_back(item(MenuAction::Worksheet, "menu.worksheet", worksheetAllowed(bench)));
    return m;
}

Notice Lesson::choose(std::size_t bench, MenuAction action, int arg, std::uint32_t seed) {
    switch (action) {
    case MenuAction::ReadyCase: {
        const auto cases = readyCases(optic(bench));
        // The argument comes from the caller, so a position outside the list is ignored; aids and
        // languages are checked likewise.
        if (arg < 0 || std::size_t(arg) >= cases.size()) return {};
        // A ready-made scene is no file: the aids the teacher has on stay on.
        SceneFile file = cases[std::size_t(arg)].file;
        file.aids = aids_;
        return openScene(file);
    }
    case MenuAction::StartupScene: {
        SceneFile file = startupScene(optic(bench));
        file.aids = aids_;
        return openScene(file);
    }
    case MenuAction::Aid: {
        if (arg < 0 || std::size_t(arg) >= aidNames.size()) return {};
        // One flag is flipped in a copy, so that setAids can compare it with the present aids and
        // see the change.
        Aids now = aids_;
        now.*aidFlags[std::size_t(arg)] = !(now.*aidFlags[std::size_t(arg)]);
        return setAids(now);
    }
    case MenuAction::Language: {
        const auto codes = languageCodes();
        if (arg < 0 || std::size_t(arg) >= codes.size()) return {};
        return chooseLanguage(codes[std::size_t(arg)]);
    }
    case MenuAction::Predict:
        // Turning the mode off during a series ends the series as well, through setPredicting.
        return setPredicting(bench, !lens(bench).prediction.on);
    case MenuAction::Challenge:
        return startSeries(seed);
    // Actions such as copying, saving or printing change nothing in the lesson and are left to the
    // caller.
    default:
        return {};
    }
}

std::string Lesson::described(std::size_t bench) {
    Bench& b = at(bench);
    return b.lens->described(b.controls);
}

std::vector<Op> Lesson::pictureOut(std::size_t bench) const {
    const Bench& b = at(bench);
    // Built from the scene, the shared aids and the prediction rather than copied from the bench's
    // last drawing, so it does not need the bench to have been drawn.
    return pictureOf(b.kind->optic, *b.lens, aids_, b.lens->prediction);
}

std::string Lesson::link(int zoom) const {
    LessonLink l;
    l.file = sceneOut(open_);
    l.zoom = zoom;
    // The link names a language only when one was chosen; otherwise the key is left out.
    if (languageChosen()) l.lang = languageCode();
    l.predict = l.file.predict;
    if (series_) {
        LinkSeries s{series_->seed, shownTask() + 1, {}};
        // Stops at the first unchecked task: with the first right, the second wrong and the third
        // on, the link gets task 3 and answers "10".
        for (int i = 0; i < challengeLength && series_->answered[std::size_t(i)]; ++i)
            s.answers += series_->right[std::size_t(i)] ? '1' : '0';
        l.series = s;
    }
    return writeLessonLink(l);
}

std::string Lesson::seriesLink(int zoom) const {
    if (!series_) return {};
    LessonLink l;
    l.file = sceneOut(open_);
    // The predict key is not needed, since goToTask turns the mode on when the series starts. Task
    // 1 with no answers is then written as the seed alone.
    l.file.predict = false;
    l.zoom = zoom;
    if (languageChosen()) l.lang = languageCode();
    l.series = LinkSeries{series_->seed, 1, {}};
    return writeLessonLink(l);
}

Notice Lesson::openLink(const SceneLinkParse& link) {
    if (!link.file) return {};
    // A series under way ends first, because it holds the bars that opening the scene has to move.
    Notice n = series_ ? stopSeries() : Notice{};
    n |= openScene(*link.file);
    if (link.predict && !lens(open_).prediction.on) n |= setPredicting(open_, true);
    if (link.series) {
        std::vector<bool> answers;
        for (const char c : link.series->answers)
            answers.push_back(c == '1');
        // The link counts tasks from 1, resumeSeries from 0. This comes last, as the task's scene
        // takes the place of the link's; if the answers do not fit the task, the link's scene
        // stays.
        n |= resumeSeries(link.series->seed, link.series->task - 1, answers);
    }
    return n;
}

SceneFile Lesson::sceneOut(std::size_t bench) const {
    const Bench& b = at(bench);
    SceneFile f(b.kind->optic, *b.lens, aids_);
    f.predict = b.lens->prediction.on;
    return f;
}

SheetTask Lesson::sheetTaskOut(std::size_t bench) const {
    const Bench& b = at(bench);
    // The comment becomes the task's words; when it is empty, sheetTask describes the scene in
    // numbers.
    return sheetTask(b.kind->optic, *b.lens, b.comment);
}

} // namespace core
