#pragma once

#include "core/optics/challenge.h"
#include "core/optics/scene.h"
#include "core/picture/picture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// A worksheet: tasks to draw on paper, each a bench with the object and no image, and then an
// answer key with the whole construction. Laid out on A4 portrait pages, in millimetres from
// the page's top left corner; the PDF writer and the page's print draw the same pages.

struct SheetTask {
    LensKind lens = LensKind::Converging;
    Scene scene;      // the flags are not looked at
    std::string text; // the task's words: a scene file's comment, or the scene in numbers
};

// Where a worksheet's tasks come from.
enum class SheetSource {
    Cases,   // the ready-made cases, in the menus' order
    Current, // the scene shown, then random ones from the seed
    Seed,    // random from the seed, as practice series draw them
};
inline constexpr int sheetMinTasks = 1, sheetMaxTasks = 6;

// `count` (1 to 6) tasks from the source. `current` is the scene shown, with the comment line
// of the scene file it came from (empty when none).
std::vector<SheetTask> sheetTasks(SheetSource source, int count, std::uint32_t seed,
                                  const SheetTask& current);
// A task of a scene, its text the scene in numbers ("Spojka: a = 30 cm, f = 10 cm, y = 4 cm.")
// unless a comment is given.
SheetTask sheetTask(LensKind lens, const Scene& scene, std::string_view comment = {});

struct Worksheet {
    std::string title;
    bool nameLine = true;
    std::vector<SheetTask> tasks;
};

struct SheetText {
    double x, y; // the baseline's left end
    double size; // the face's size (em) in mm
    bool bold;
    std::string text;
    friend bool operator==(const SheetText&, const SheetText&) = default;
};
struct SheetRule {
    double x1, y1, x2, y2; // a thin black line to write on
    friend bool operator==(const SheetRule&, const SheetRule&) = default;
};
// A picture's calls drawn into a rectangle of the page, the picture's 977 x 585 pixels scaled
// to its width.
struct SheetPicture {
    double x, y, width, height;
    std::vector<Op> ops;
};
struct SheetPage {
    std::vector<SheetText> texts;
    std::vector<SheetRule> rules;
    std::vector<SheetPicture> pictures;
};

inline constexpr double sheetWidth = 210, sheetHeight = 297; // A4 portrait, mm
inline constexpr double ruleWidth = 0.3;                     // mm

// The bench a task is drawn on: the axis, the lens, the focal points, the 2F marks, the
// centimetre ruler and the object on white; no rays, no image, no panel, no values.
std::vector<Op> taskBench(const SheetTask& task);
// The task's answer: the whole construction, the image and the panel, on white.
std::vector<Op> taskKey(const SheetTask& task);
// The calls with the picture's cream white, for paper.
std::vector<Op> onWhite(std::vector<Op> ops);

// The tasks' pages, two to a page, then the answer key's pages, three to a page.
std::vector<SheetPage> worksheetPages(const Worksheet& sheet);
// How many of the pages are the tasks'; the rest are the key's.
int taskPageCount(const Worksheet& sheet);

// A page as an SVG image 210 mm x 297 mm, the pictures in it as the picture's own SVG.
std::string sheetPageSvg(const SheetPage& page, std::string_view title);

} // namespace core
