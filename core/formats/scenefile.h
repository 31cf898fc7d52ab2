#pragma once

#include "core/optics/aids.h"
#include "core/optics/scene.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

// A scene as a lesson keeps it: the lens and the window's scene. The .vireska text format:
//
//   vireska-scene 1
//   # a comment
//   lens = converging
//   objx = 190
//   objy = 157
//   fx = 390
//   show = p1,p2,p3,obraz,info
//
// The first line names the format and its version. Then one key = value per line, each of the
// five keys exactly once, in any order; blank lines and lines starting with # are skipped. The
// keys and ranges are those of vireska-render's options: lens converging|diverging, objx the
// object's foot, objy the y of its tip (310 minus the size bar), fx the focal point, show the
// ticked boxes (any of p1,p2,p3,obraz,info; empty for none).
//
// Version 2 adds one key, at most once and optional: aids = the teaching aids drawn (any of
// 2f,scale,sight,lines; none when left out or empty). A scene with no aid on is written as
// version 1, so that a program that reads only version 1 still opens it.
//
// Version 3 adds `predict = 1`, at most once and optional: the scene opens as a prediction, the
// image hidden until the pupil's prediction is shown. 1 is its only value. A scene is written as
// version 3 only when it is a prediction, so that other scenes still open in older programs.
struct SceneFile {
    SceneFile() = default;
    SceneFile(LensKind lens_, const Scene& scene_, const Aids& aids_ = {}, bool predict_ = false)
        : lens(lens_), scene(scene_), aids(aids_), predict(predict_) {}
    LensKind lens = LensKind::Converging;
    Scene scene;
    Aids aids;
    bool predict = false;
    friend bool operator==(const SceneFile&, const SceneFile&) = default;
};

// The newest version read and written.
inline constexpr int sceneFormatVersion = 3;
// Anything longer is not a scene someone wrote.
inline constexpr std::size_t sceneFileMaxBytes = 64 * 1024;

struct SceneParse {
    std::optional<SceneFile> file;
    // When there is no file: the line of the problem (1-based), one line saying "řádek N: " and
    // what is wrong there, and what is wrong alone.
    int line = 0;
    std::string error;
    std::string problem;
    // The file's first comment line with words, without its "#" and the spaces around: a
    // worksheet's words for the task. Empty when there is none.
    std::string comment;
};

SceneParse parseScene(std::string_view text);
std::string writeScene(const SceneFile& file);

// What the window's controls hold for a scene.
Controls controlsFor(const Scene& scene);

// The start-up scene of a lens's window: the scroll bars' start positions, no box ticked.
SceneFile startupScene(LensKind lens);

// The lens's name in the format (and in vireska-render's --lens).
const char* lensName(LensKind lens);

// A value as a one-line message shows it: control characters, line separators and the
// characters that turn text direction shown as escapes (\r, \t, \x1B, \u202E; a backslash as
// \\), so a message reads the same in a terminal and a window whatever the value holds. Longer
// than maxBytes, it is cut at a character's start and ends with "…".
std::string escapedValue(std::string_view value, std::size_t maxBytes);
// The same in quotes.
std::string quotedValue(std::string_view value, std::size_t maxBytes);
// How much of a value a message shows: a long one would only widen the message.
inline constexpr std::size_t shownValueBytes = 40;
// How much of a file's name a message box shows: enough to tell it from the files beside it.
inline constexpr std::size_t shownNameBytes = 120;

} // namespace core
