// How a redraw compares with the least it must do: filling the picture once.
#include "core/picture/renderer.h"
#include "instructions.h"
#include "platform/application.h"
#include "ratios.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

#include <benchmark/benchmark.h>

#include <QScrollBar>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The scenes: the start-up one, and the one whose rays and image run farthest out.
using core::Scene;
constexpr Scene startScene{300, 155, 400};
constexpr Scene farScene[2] = {{51, 40, 50}, {40, 270, 50}};

template <class TForm> TForm* window();
template <> TForm1* window<TForm1>() {
    static TForm1* w = [] {
        Form1 = new TForm1;
        return Form1;
    }();
    return w;
}
template <> TForm2* window<TForm2>() {
    static TForm2* w = [] {
        Form2 = new TForm2;
        return Form2;
    }();
    return w;
}

template <class TForm> void setScene(Scene s, int flags) {
    s.p1on = s.p2on = s.p3on = s.obrazon = s.infoon = flags;
    if constexpr (std::is_same_v<TForm, TForm1>)
        static_cast<Scene&>(Unit1::lens()) = s;
    else
        static_cast<Scene&>(Unit2::lens()) = s;
}

// The floor: every pixel of the picture filled once. The colour alternates, since the renderer
// keeps what the last picture shares with the next one.
void fill() {
    static core::Renderer renderer(core::pictureWidth, core::pictureHeight);
    static core::Picture picture;
    picture.clear();
    picture.brush.color = picture.brush.color == core::clCream ? core::clWhite : core::clCream;
    picture.fillRect(0, 0, core::pictureWidth, core::pictureHeight);
    renderer.render(picture.ops());
}

// The scene with the object one pixel over every other time, as in a drag: a picture drawn again
// unchanged would cost next to nothing.
template <class TForm> void redraw(Scene scene, int flags) {
    static bool over = false;
    over = !over;
    scene.objx += over ? 1 : 0;
    setScene<TForm>(scene, flags);
    window<TForm>()->kresby();
}

// The full redraw with every teaching aid on.
template <class TForm> void redrawWithAids(Scene scene) {
    core::Lens& lens = std::is_same_v<TForm, TForm1> ? static_cast<core::Lens&>(Unit1::lens())
                                                     : static_cast<core::Lens&>(Unit2::lens());
    lens.aids = {true, true, true, true};
    redraw<TForm>(scene, 1);
    lens.aids = {};
}

void BM_fill(benchmark::State& state) {
    for (auto _ : state) {
        fill();
        benchmark::ClobberMemory();
    }
}

template <class TForm> void BM_aids(benchmark::State& state) {
    for (auto _ : state) {
        redrawWithAids<TForm>(startScene);
        benchmark::ClobberMemory();
    }
}

template <class TForm> void BM_kresby(benchmark::State& state, Scene scene, int flags) {
    for (auto _ : state) {
        redraw<TForm>(scene, flags);
        benchmark::ClobberMemory();
    }
}

// Counts the picture's repaints, to be sure each change reached the window.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The window shown with everything on, its scroll bar moved back and forth between two positions.
// The scene is set after the showing, as the first activation puts the start-up scene back.
template <class TForm> void showForEvents() {
    TForm* w = window<TForm>();
    w->show();
    QCoreApplication::processEvents();
    setScene<TForm>(startScene, 1);
    for (auto* box : {w->CheckBox1, w->CheckBox2, w->CheckBox3, w->CheckBox4, w->CheckBox5})
        box->setChecked(true);
}
template <class TForm> void scrollOnce() {
    TForm* w = window<TForm>();
    w->ScrollBar2->setValue(w->ScrollBar2->value() == 300 ? 301 : 300);
    QCoreApplication::sendPostedEvents(); // the repaint the change asked for
}
template <class TForm> void hideAfterEvents() {
    window<TForm>()->hide();
}

template <class TForm> void BM_event(benchmark::State& state) {
    showForEvents<TForm>();
    TForm* w = window<TForm>();
    PaintCounter counter;
    w->Image1->installEventFilter(&counter);
    for (auto _ : state)
        scrollOnce<TForm>();
    w->Image1->removeEventFilter(&counter);
    state.counters["paints/change"] =
        benchmark::Counter(double(counter.paints) / double(state.iterations()));
    hideAfterEvents<TForm>();
}

void runProcess(benchmark::State& state, std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the process");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the process failed");
            return;
        }
    }
}

void BM_render(benchmark::State& state) {
    runProcess(state, {VIRESKA_RENDER_PATH, "--lens", "converging", "--show", "p1,p2,p3,obraz,info",
                       "--png", "/tmp/vireska-bench.png"});
}

void BM_minimalQt(benchmark::State& state) {
    runProcess(state, {VIRESKA_MINIMAL_PATH});
}

void registerAll() {
    using benchmark::RegisterBenchmark;
    for (const char* lens : {"converging", "diverging"}) {
        const std::string l = lens;
        const bool conv = l == "converging";
        RegisterBenchmark((l + "/fill").c_str(), BM_fill);
        RegisterBenchmark((l + "/bench").c_str(),
                          conv ? [](benchmark::State& s) { BM_kresby<TForm1>(s, startScene, 0); }
                               : [](benchmark::State& s) { BM_kresby<TForm2>(s, startScene, 0); });
        RegisterBenchmark((l + "/full").c_str(),
                          conv ? [](benchmark::State& s) { BM_kresby<TForm1>(s, startScene, 1); }
                               : [](benchmark::State& s) { BM_kresby<TForm2>(s, startScene, 1); });
        RegisterBenchmark((l + "/far").c_str(),
                          conv ? [](benchmark::State& s) { BM_kresby<TForm1>(s, farScene[0], 1); }
                               : [](benchmark::State& s) { BM_kresby<TForm2>(s, farScene[1], 1); });
        RegisterBenchmark((l + "/aids").c_str(), conv ? BM_aids<TForm1> : BM_aids<TForm2>);
        RegisterBenchmark((l + "/event").c_str(), conv ? BM_event<TForm1> : BM_event<TForm2>);
    }
    RegisterBenchmark("render/vireska-render", BM_render)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("render/minimal-qt", BM_minimalQt)->Unit(benchmark::kMillisecond);
}

// The same redraws as the timed cases, for counting their instructions. The fill is the same
// work for both lenses and is counted once.
template <class TForm> void addCounted(std::vector<CountedCase>& cases, const std::string& lens) {
    const Scene far = std::is_same_v<TForm, TForm1> ? farScene[0] : farScene[1];
    const auto none = [] {};
    cases.push_back({lens + "/bench", none, [] { redraw<TForm>(startScene, 0); }, none});
    cases.push_back({lens + "/full", none, [] { redraw<TForm>(startScene, 1); }, none});
    cases.push_back({lens + "/far", none, [far] { redraw<TForm>(far, 1); }, none});
    cases.push_back({lens + "/aids", none, [] { redrawWithAids<TForm>(startScene); }, none});
    cases.push_back(
        {lens + "/event", showForEvents<TForm>, scrollOnce<TForm>, hideAfterEvents<TForm>});
}

std::vector<CountedCase> countedCases() {
    std::vector<CountedCase> cases = {{"fill", [] {}, fill, [] {}}};
    addCounted<TForm1>(cases, "converging");
    addCounted<TForm2>(cases, "diverging");
    return cases;
}

// Counts hardly vary between redraws; a hundred average out the rare extra work (a buffer grown,
// a cache entry made). Even, so the scroll bar ends where it began.
constexpr int countedRedraws = 100;

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The processes timed here would each complain of a missing runtime directory.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray dir = "/tmp/vireska-bench-runtime-" + QByteArray::number(getuid());
        mkdir(dir.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    // Side by side: every case repeated, the repetitions interleaved at random, medians kept.
    std::vector<char*> args(argv, argv + argc);
    std::string startupFile, webFile;
    int countOnly = 0; // the child under callgrind: the number of redraws to count
    std::vector<char*> rest;
    for (char* a : args) {
        const std::string s = a;
        if (s.rfind("--startup=", 0) == 0)
            startupFile = s.substr(10);
        else if (s.rfind("--web=", 0) == 0)
            webFile = s.substr(6);
        else if (s.rfind(countOption, 0) == 0)
            countOnly = std::atoi(a + std::size(countOption) - 1);
        else
            rest.push_back(a);
    }
    if (countOnly > 0) {
        int n = int(rest.size());
        platform::Application app(n, rest.data());
        runCounted(countedCases(), countOnly);
        delete Form2;
        delete Form1;
        return 0;
    }
    static char reps[] = "--benchmark_repetitions=9";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    rest.insert(rest.begin() + 1, {reps, interleave});
    int n = int(rest.size());
    platform::Application app(n, rest.data());
    benchmark::Initialize(&n, rest.data());
    registerAll();
    MedianCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fprintf(stderr,
                 "Counting the instructions of %d redraws of each case under callgrind...\n",
                 countedRedraws);
    const bool met =
        printRatioTable(reporter, countInstructions(countedRedraws), startupFile, webFile);
    delete Form2;
    delete Form1;
    benchmark::Shutdown();
    return met ? 0 : 1;
}
