#pragma once

#include "core/formats/scenefile.h"
#include "core/formats/scenelink.h"
#include "core/formats/worksheet.h"
#include "core/lesson/benches.h"
#include "core/optics/challenge.h"
#include "core/optics/lens.h"
#include "core/optics/predict.h"
#include "core/picture/picture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// What a command changed: the one notice a front end gets back, to bring its widgets and
// pictures up to date from the lesson.
struct Notice {
    enum : unsigned {
        Picture = 1 << 0,    // the pictures of `benches`
        Controls = 1 << 1,   // what the controls of `benches` hold
        Open = 1 << 2,       // which bench is open
        Aids = 1 << 3,       // the aids
        Language = 1 << 4,   // every text
        Prediction = 1 << 5, // the prediction panels of `benches`
        Series = 1 << 6,     // the practice series
        Enabled = 1 << 7,    // which controls and menu items can be used
    };
    unsigned what = 0;
    std::uint32_t benches = 0; // a bit per bench

    bool has(unsigned w) const { return (what & w) != 0; }
    bool touches(std::size_t bench) const { return (benches >> bench & 1u) != 0; }
    explicit operator bool() const { return what != 0; }
    Notice& operator|=(const Notice& other) {
        what |= other.what;
        benches |= other.benches;
        return *this;
    }
};

// The items of the picture's menu. The lesson does those it can by itself (choose()); the
// others are the front end's (files, dialogs, the clipboard), which asks the lesson for what
// they carry.
enum class MenuAction {
    CopyPicture,
    SavePng,
    SaveSvg,
    SavePdf,
    Print,
    OpenScene,
    SaveScene,
    ReadyCase, // arg: the case, in the order of readyCases()
    StartupScene,
    TypeScene,
    RestoreLast,
    Aid, // arg: the aid, in the order of aidNames
    CopyLink,
    CopySeriesLink,
    FullScreen,
    Language, // arg: the language, in the order of languageCodes()
    Predict,
    Challenge,
    Worksheet,
};

// Which front end a menu is for: each has items the other lacks.
enum class Front { Desktop, Page };

struct MenuItem {
    MenuAction action = MenuAction::CopyPicture;
    int arg = 0;
    std::string text; // in the language now; empty for a separator
    bool separator = false;
    bool enabled = true;
    bool checkable = false, checked = false;
    std::vector<MenuItem> items; // a submenu's
};

// What a bench's prediction panel shows now.
struct PredictionView {
    bool on = false;
    bool picking = false; // the arrow, the words and "Ukázat" can be used
    ImageWords words;
    // Of a series whose task the bench shows; empty otherwise.
    std::string taskLine, seriesLine;
    std::string feedback; // once shown
    std::string result;   // at the series' end
    bool next = false, again = false, stop = false;
};

// A lesson: the benches with their scenes and pictures, which is open, the aids, the language,
// each bench's prediction, the practice series and what the menus offer. Front ends send it
// commands and draw what it holds; the rules of a lesson live here once.
class Lesson {
public:
    Lesson();
    ~Lesson();
    Lesson(const Lesson&) = delete;
    Lesson& operator=(const Lesson&) = delete;

    std::size_t benchCount() const { return benches_.size(); }
    const BenchKind& kind(std::size_t bench) const { return *at(bench).kind; }
    LensKind optic(std::size_t bench) const { return kind(bench).optic; }
    std::size_t openBench() const { return open_; }
    // The bench's lens: its scene, its prediction, what prusecik found.
    const Lens& lens(std::size_t bench) const { return *at(bench).lens; }
    // The same to set up a state directly, as tests and benchmarks do; a front end changes it
    // by commands only.
    Lens& lensToSetUp(std::size_t bench) { return *at(bench).lens; }
    // What the bench's controls hold.
    const Controls& controls(std::size_t bench) const { return at(bench).controls; }
    // The calls of the bench's last redraw; whether it has been drawn at all.
    const Picture& picture(std::size_t bench) const { return at(bench).picture; }
    bool drawn(std::size_t bench) const { return at(bench).drawn; }
    const Aids& aids() const { return aids_; }
    // The first comment line of the scene file the bench shows, until its scene changes.
    const std::string& comment(std::size_t bench) const { return at(bench).comment; }
    const std::optional<Challenge>& series() const { return series_; }
    // Whether the series' task shown now is the bench's.
    bool hasTask(std::size_t bench) const;
    // The task shown: the one on, or the last once all are checked.
    int shownTask() const;
    bool seriesFinished() const;

    // What can be used now.
    bool barsEnabled() const { return !series_; }
    bool boxesEnabled(std::size_t bench) const { return !lens(bench).prediction.on; }
    bool sceneChangeAllowed() const { return !series_; }
    bool worksheetAllowed(std::size_t bench) const;

    // The commands. Each returns what it changed.
    // A bench's window shown (its form's activation).
    Notice activate(std::size_t bench);
    // A control set by the user; `name` as the form table names it. A scroll bar waits during
    // a series; an unknown name changes nothing.
    Notice setControl(std::size_t bench, std::string_view name, int value);
    // The scroll bars set as a typed scene or a series' task sets them: position, size, focal
    // point, each that moves as the user would move it.
    Notice moveBars(std::size_t bench, const Controls& to);
    // The bench drawn again as it is (a front end's new resolution).
    Notice redraw(std::size_t bench);
    Notice openBench(std::size_t bench);
    Notice setAids(const Aids& aids);
    // Nothing for a code the program has not.
    Notice chooseLanguage(std::string_view code);
    // A scene file (or a case): to the bench of its lens, which opens (unless `open` is false:
    // a lesson restored bench by bench); its aids become the lesson's; a prediction it asks for
    // begins. Waits during a series.
    Notice openScene(const SceneFile& file, std::string comment = {}, bool open = true);

    Notice setPredicting(std::size_t bench, bool on);
    Notice moveTip(std::size_t bench, Point tip);
    Notice nudgeTip(std::size_t bench, int dx, int dy);
    Notice pickWords(std::size_t bench, const ImageWords& words);
    Notice showPrediction(std::size_t bench);
    PredictionView predictionView(std::size_t bench) const;

    Notice startSeries(std::uint32_t seed);
    // A series taken up where it was: its task (from 0) and the answers checked so far
    // (right or not), as a link carries them. Nothing when they do not fit together.
    Notice resumeSeries(std::uint32_t seed, int task, const std::vector<bool>& answers);
    Notice nextTask();
    Notice againSeries();
    Notice stopSeries();

    // The picture's menu of a bench, as a front end shows it now.
    std::vector<MenuItem> menu(std::size_t bench, Front front, bool fullScreen = false) const;
    // Does an item the lesson can do itself (cases, the start-up scene, aids, languages,
    // prediction, a series from `seed`); nothing for the others or a disabled one.
    Notice choose(std::size_t bench, MenuAction action, int arg = 0, std::uint32_t seed = 0);

    // The picture in words, as a screen reader reads it: as shown.
    std::string described(std::size_t bench);

    // What leaves the program: the picture as shown (a hidden prediction stays hidden), the
    // scene as drawn, a worksheet's task of it.
    std::vector<Op> pictureOut(std::size_t bench) const;
    // The lesson as a link carries it: the open bench's scene and the aids, the zoom (percent,
    // 0 for none), the language once one was chosen, a prediction, and a series under way with
    // its task and answers.
    std::string link(int zoom = 0) const;
    // The class's link to the series under way: its seed alone, so that everyone starts at its
    // first task; empty when there is none.
    std::string seriesLink(int zoom = 0) const;
    // A link's lesson taken up: its scene on its bench, which opens, its aids, a prediction, a
    // series where it stood. Its language and zoom are the front end's, taken before any text
    // is shown.
    Notice openLink(const SceneLinkParse& link);
    SceneFile sceneOut(std::size_t bench) const;
    SheetTask sheetTaskOut(std::size_t bench) const;

private:
    struct Bench {
        const BenchKind* kind;
        std::unique_ptr<Lens> lens;
        Controls controls;
        Picture picture;
        bool drawn = false;
        std::string comment;
    };
    Bench& at(std::size_t bench);
    const Bench& at(std::size_t bench) const;
    Notice draw(std::size_t bench);
    Notice drawAll();
    Notice changed(std::size_t bench, unsigned what) const;
    Notice restartPrediction(std::size_t bench, bool redraw = true);
    Notice goToTask();
    bool sceneChangedBy(const Bench& b, std::string_view name, int value) const;

    std::vector<std::unique_ptr<Bench>> benches_;
    std::size_t open_ = 0;
    Aids aids_;
    std::optional<Challenge> series_;
};

} // namespace core
