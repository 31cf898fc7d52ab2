// Worksheets for paper: the core lays out the pages, each handed to the page as an A4 SVG that
// its print shows one to a sheet.
#include "core/formats/worksheet.h"
#include "core/optics/challenge.h"
#include "web/glue.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace glue;

std::vector<core::SheetPage> pages;
std::string title;

} // namespace

extern "C" {

// How many tasks a worksheet may have.
EMSCRIPTEN_KEEPALIVE int vw_sheetMinTasks() {
    return core::sheetMinTasks;
}

EMSCRIPTEN_KEEPALIVE int vw_sheetMaxTasks() {
    return core::sheetMaxTasks;
}

// A seed as the dialog's field holds it: its value, or -1 when it is not one (the page takes
// the value as unsigned). An empty field is not a seed.
EMSCRIPTEN_KEEPALIVE double vw_parseSeed(const char* text) {
    const auto seed = core::parseSeed(text ? text : "");
    return seed ? double(*seed) : -1;
}

// Lays out a worksheet: `count` tasks (1-6) from `source` (0 the ready-made cases, 1 the
// bench's task as the lesson lets it out (with the comment line of the scene file it came from)
// and random ones, 2 random), random ones drawn from `seed`. Returns the number of pages;
// vw_worksheetPage gives each.
EMSCRIPTEN_KEEPALIVE int vw_worksheet(const char* sheetTitle, int nameLine, int count, int source,
                                      double seed, int bench) {
    const core::SheetSource from = source == 0   ? core::SheetSource::Cases
                                   : source == 1 ? core::SheetSource::Current
                                                 : core::SheetSource::Seed;
    count = count < core::sheetMinTasks   ? core::sheetMinTasks
            : count > core::sheetMaxTasks ? core::sheetMaxTasks
                                          : count;
    core::Worksheet sheet;
    sheet.title = sheetTitle ? sheetTitle : "";
    sheet.nameLine = nameLine != 0;
    sheet.tasks =
        core::sheetTasks(from, count, std::uint32_t(seed), lesson().sheetTaskOut(benchAt(bench)));
    title = sheet.title;
    pages = core::worksheetPages(sheet);
    return int(pages.size());
}

// Page i (from 0) of the last worksheet as SVG; empty past its end.
EMSCRIPTEN_KEEPALIVE const char* vw_worksheetPage(int i) {
    if (i < 0 || std::size_t(i) >= pages.size()) return reply(std::string());
    return reply(core::sheetPageSvg(pages[std::size_t(i)], title));
}

} // extern "C"
