// How a redraw compares with the least it must do: filling the picture once.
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
        static_cast<Scene&>(Unit1::lens) = s;
    else
        static_cast<Scene&>(Unit2::lens) = s;
}

void BM_fill(benchmark::State& state) {
    platform::Canvas canvas(pictureSize);
    canvas.brush.color = platform::clCream;
    for (auto _ : state) {
        canvas.fillRect(0, 0, 977, 585);
        benchmark::ClobberMemory();
    }
}

template <class TForm> void BM_kresby(benchmark::State& state, Scene scene, int flags) {
    TForm* w = window<TForm>();
    for (auto _ : state) {
        setScene<TForm>(scene, flags);
        w->kresby();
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

template <class TForm> void BM_event(benchmark::State& state) {
    TForm* w = window<TForm>();
    setScene<TForm>(startScene, 1);
    for (auto* box : {w->CheckBox1, w->CheckBox2, w->CheckBox3, w->CheckBox4, w->CheckBox5})
        box->setChecked(true);
    w->show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    w->Image1->installEventFilter(&counter);
    int position = 300;
    for (auto _ : state) {
        position = position == 300 ? 301 : 300;
        w->ScrollBar2->setValue(position);
        QCoreApplication::sendPostedEvents(); // the repaint the change asked for
    }
    w->Image1->removeEventFilter(&counter);
    state.counters["paints/change"] =
        benchmark::Counter(double(counter.paints) / double(state.iterations()));
    w->hide();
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
        RegisterBenchmark((l + "/event").c_str(), conv ? BM_event<TForm1> : BM_event<TForm2>);
    }
    RegisterBenchmark("render/vireska-render", BM_render)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("render/minimal-qt", BM_minimalQt)->Unit(benchmark::kMillisecond);
}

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
    std::string startupFile;
    std::vector<char*> rest;
    for (char* a : args) {
        const std::string s = a;
        if (s.rfind("--startup=", 0) == 0)
            startupFile = s.substr(10);
        else
            rest.push_back(a);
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
    const bool met = printRatioTable(reporter, startupFile);
    delete Form2;
    delete Form1;
    benchmark::Shutdown();
    return met ? 0 : 1;
}
