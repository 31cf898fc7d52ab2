// Worksheets: the tasks' benches and the answer key laid out on A4 pages.
#include "core/formats/worksheet.h"

#include "core/formats/numfmt.h"
#include "core/formats/svg.h"
#include "core/optics/aids.h"
#include "core/optics/cases.h"
#include "core/optics/exact.h"
#include "core/optics/lens.h"
#include "core/optics/pointer.h"
#include "core/optics/predict.h"
#include "core/picture/textraster.h"
#include "core/ui/texts.h"

#include <cmath>
#include <cstdlib>

namespace core {

namespace {

constexpr double margin = 15;
constexpr double textSize = 4;   // em, mm (about 11 pt)
constexpr double lineStep = 5.2; // between baselines of the task's words
constexpr double titleSize = 6;
constexpr double taskBenchWidth = 140; // 84 mm tall: two tasks of two lines fit a page
constexpr double keyBenchWidth = 120;  // 72 mm tall
constexpr int tasksPerPage = 2, keysPerPage = 3;

double benchHeight(double width) {
    return width * pictureHeight / pictureWidth;
}

// The text's width in mm at the face's size, as the bundled regular face lays it out.
double widthOf(std::string_view s, double size) {
    // The canvas's heights are the character cell, 1.149 em in this face.
    constexpr int cell = 1149;
    return textWidth(cell, s) * size / 1000;
}

// The length of the UTF-8 character that starts at `s[i]`.
std::size_t characterLength(std::string_view s, std::size_t i) {
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// The words broken into lines no wider than `width`, at most `maxLines`, the last cut with "…".
// A word wider than a line is broken between its characters.
std::vector<std::string> wrapped(std::string_view words, double size, double width,
                                 std::size_t maxLines) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < words.size() && lines.size() <= maxLines) {
        const std::size_t space = words.find(' ', i);
        const std::string_view word =
            words.substr(i, space == std::string_view::npos ? std::string_view::npos : space - i);
        i = space == std::string_view::npos ? words.size() : space + 1;
        if (word.empty()) continue;
        const std::string longer =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        if (widthOf(longer, size) <= width) {
            line = longer;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        for (std::size_t k = 0; k < word.size() && lines.size() <= maxLines;) {
            const std::size_t n = characterLength(word, k);
            const std::string more = line + std::string(word.substr(k, n));
            if (!line.empty() && widthOf(more, size) > width) {
                lines.push_back(line);
                line.clear();
                continue;
            }
            line = more;
            k += n;
        }
    }
    if (!line.empty()) lines.push_back(line);
    if (lines.size() > maxLines) {
        lines.resize(maxLines);
        std::string& last = lines.back();
        while (!last.empty() && widthOf(last + "…", size) > width) {
            // Back to the start of the last UTF-8 character.
            do
                last.pop_back();
            while (!last.empty() && (static_cast<unsigned char>(last.back()) & 0xC0) == 0x80);
        }
        last += "…";
    }
    return lines;
}

// A title on one line, cut with "…" where it is too long. The bold face is measured as the
// regular one a tenth wider.
std::string titleLine(std::string_view title, double width) {
    const std::vector<std::string> lines = wrapped(title, titleSize, width / 1.1, 1);
    return lines.empty() ? std::string() : lines.front();
}

// The bench with the 2F marks and the ruler; the key's with the rays and the image, without
// the panel and the values in cm, which the key gives in its own column.
std::vector<Op> drawn(const SheetTask& task, bool key) {
    const std::unique_ptr<Lens> lens = makeLens(task.lens);
    static_cast<Scene&>(*lens) = task.scene;
    lens->p1on = lens->p2on = lens->p3on = lens->obrazon = key;
    lens->infoon = 0;
    lens->aids = {true, true, false, false};
    lens->prediction.on = !key;
    lens->valuesBlock = false;
    Picture picture;
    lens->kresby(picture);
    return onWhite(picture.ops());
}

// Numbers for SVG: to a hundredth of a millimetre, with a point whatever the locale.
std::string mm(double v) {
    const long h = std::lround(v * 100);
    std::string out = h < 0 ? "-" : "";
    const long a = std::labs(h);
    out += std::to_string(a / 100);
    if (a % 100) {
        out += '.';
        out += char('0' + a % 100 / 10);
        if (a % 10) out += char('0' + a % 10);
    }
    return out;
}

} // namespace

SheetTask sheetTask(LensKind lens, const Scene& scene, std::string_view comment) {
    SheetTask t{lens, scene, std::string(comment)};
    if (!t.text.empty()) return t;
    const int x = lensX(lens);
    const std::string a = aids::inCm(x - scene.objx), f = aids::inCm(x - scene.fx),
                      y = aids::inCm(axisY - scene.objy);
    t.text = lens == LensKind::Converging ? formatText("worksheet.converging", a, f, y)
                                          : formatText("worksheet.diverging", a, f, y);
    return t;
}

std::vector<SheetTask> sheetTasks(SheetSource source, int count, std::uint32_t seed,
                                  const SheetTask& current) {
    std::vector<SheetTask> tasks;
    if (count < sheetMinTasks || count > sheetMaxTasks) return tasks;
    if (source == SheetSource::Cases) {
        for (LensKind lens : {LensKind::Converging, LensKind::Diverging})
            for (const ReadyCase& c : readyCases(lens))
                if (int(tasks.size()) < count) tasks.push_back(sheetTask(lens, c.file.scene));
        return tasks;
    }
    if (source == SheetSource::Current) tasks.push_back(current);
    // Series after series from the seed, as far as the count needs.
    for (std::uint32_t s = seed; int(tasks.size()) < count; s = nextSeed(s))
        for (const Task& t : challengeSeries(s))
            if (int(tasks.size()) < count) tasks.push_back(sheetTask(t.lens, t.scene));
    return tasks;
}

std::vector<Op> onWhite(std::vector<Op> ops) {
    // The background, and the cream behind texts drawn opaque (the ruler's numbers).
    for (Op& op : ops)
        if (op.brush.color == clCream) op.brush.color = clWhite;
    return ops;
}

std::vector<Op> taskBench(const SheetTask& task) {
    return drawn(task, false);
}

std::vector<Op> taskKey(const SheetTask& task) {
    return drawn(task, true);
}

int taskPageCount(const Worksheet& sheet) {
    return (int(sheet.tasks.size()) + tasksPerPage - 1) / tasksPerPage;
}

std::vector<SheetPage> worksheetPages(const Worksheet& sheet) {
    std::vector<SheetPage> pages;
    const double contentWidth = sheetWidth - 2 * margin;
    const std::size_t n = sheet.tasks.size();

    // The tasks.
    double y = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i % tasksPerPage == 0) {
            pages.emplace_back();
            y = margin;
        }
        SheetPage& page = pages.back();
        if (i == 0) {
            y += titleSize;
            page.texts.push_back(
                {margin, y, titleSize, true, titleLine(sheet.title, contentWidth)});
            if (sheet.nameLine) {
                y += 10;
                const std::string name(text("worksheet.name"));
                page.texts.push_back({margin, y, textSize, false, name});
                const double from = margin + widthOf(name, textSize) + 2;
                page.rules.push_back({from, y + 1, from + 90, y + 1});
            }
            y += 3;
            for (const std::string& line :
                 wrapped(text("worksheet.instructions"), textSize, contentWidth, 3)) {
                y += lineStep;
                page.texts.push_back({margin, y, textSize, false, line});
            }
            y += 3;
        }
        const SheetTask& task = sheet.tasks[i];
        y += lineStep + 1;
        page.texts.push_back(
            {margin, y, textSize, true, formatText("worksheet.task", std::to_string(i + 1))});
        for (const std::string& line : wrapped(task.text, textSize, contentWidth, 2)) {
            y += lineStep;
            page.texts.push_back({margin, y, textSize, false, line});
        }
        y += 2;
        const double h = benchHeight(taskBenchWidth);
        page.pictures.push_back(
            {(sheetWidth - taskBenchWidth) / 2, y, taskBenchWidth, h, taskBench(task)});
        y += h + 8;
        const std::string answer(text("worksheet.answer"));
        page.texts.push_back({margin, y, textSize, false, answer});
        page.rules.push_back(
            {margin + widthOf(answer, textSize) + 2, y + 1, sheetWidth - margin, y + 1});
        y += 4;
    }

    // The answer key.
    for (std::size_t i = 0; i < n; ++i) {
        if (i % keysPerPage == 0) {
            pages.emplace_back();
            y = margin + titleSize;
            // A long title is cut before the words that say this is the key.
            const double rest = 1.1 * widthOf(formatText("worksheet.keyTitle", ""), titleSize);
            pages.back().texts.push_back(
                {margin, y, titleSize, true,
                 formatText("worksheet.keyTitle", titleLine(sheet.title, contentWidth - rest))});
            y += 5;
        }
        SheetPage& page = pages.back();
        const SheetTask& task = sheet.tasks[i];
        const double h = benchHeight(keyBenchWidth);
        page.pictures.push_back({margin, y, keyBenchWidth, h, taskKey(task)});
        const double x = margin + keyBenchWidth + 5, width = sheetWidth - margin - x;
        double ty = y + textSize;
        page.texts.push_back(
            {x, ty, textSize, true, formatText("worksheet.task", std::to_string(i + 1))});
        const TrueImage image = trueImage(task.lens, task.scene);
        std::vector<std::string> lines;
        if (!image.exists) {
            lines.emplace_back(text("panel.noImage"));
        } else {
            for (TextKey k : {wordKey(image.words.size), wordKey(image.words.orientation),
                              wordKey(image.words.reality)})
                lines.emplace_back(text(k));
        }
        // As the task gives them, "a = 28 cm"; the image's exact, not the picture's pixels.
        const auto value = [&](TextKey symbol, const std::string& v) {
            lines.push_back(formatText("worksheet.value", text(symbol), v));
        };
        const SceneMm given = sceneMm(task.lens, task.scene);
        const ExactImage exact = exactImage(given);
        value("symbol.a", aids::inCm(given.a));
        // A diverging lens's focal length is given by its size, as in the task.
        value("symbol.f", aids::inCm(std::abs(given.f)));
        value("symbol.y", aids::inCm(given.y));
        if (exact.exists) {
            value("symbol.aImage", aids::inCm(double(exact.aImage)));
            value("symbol.yImage", aids::inCm(double(exact.yImage)));
            value("symbol.z", FloatToStr(double(exact.zHundredths) / 100));
        }
        for (const std::string& line : lines)
            for (const std::string& part : wrapped(line, textSize, width, 2)) {
                ty += lineStep;
                page.texts.push_back({x, ty, textSize, false, part});
            }
        y += h + 8;
    }
    return pages;
}

std::string sheetPageSvg(const SheetPage& page, std::string_view title) {
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                      mm(sheetWidth) + "mm\" height=\"" + mm(sheetHeight) + "mm\" viewBox=\"0 0 " +
                      mm(sheetWidth) + ' ' + mm(sheetHeight) + "\">\n";
    out += "<title>";
    xmlEscaped(out, title);
    out += "</title>\n<rect width=\"" + mm(sheetWidth) + "\" height=\"" + mm(sheetHeight) +
           "\" fill=\"#ffffff\"/>\n";
    for (const SheetRule& r : page.rules)
        out += "<line x1=\"" + mm(r.x1) + "\" y1=\"" + mm(r.y1) + "\" x2=\"" + mm(r.x2) +
               "\" y2=\"" + mm(r.y2) + "\" stroke=\"#000000\" stroke-width=\"" + mm(ruleWidth) +
               "\"/>\n";
    for (const SheetText& t : page.texts) {
        out += "<text x=\"" + mm(t.x) + "\" y=\"" + mm(t.y) + "\" font-size=\"" + mm(t.size) +
               "\" font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\"";
        if (t.bold) out += " font-weight=\"bold\"";
        out += '>';
        xmlEscaped(out, t.text);
        out += "</text>\n";
    }
    for (const SheetPicture& p : page.pictures) {
        // The picture's own SVG, its outer element placed in the page's rectangle.
        const std::string svg = pictureSvg(p.ops, "");
        const std::size_t body = svg.find("</title>\n") + 9;
        const std::size_t end = svg.rfind("</svg>");
        out += "<svg x=\"" + mm(p.x) + "\" y=\"" + mm(p.y) + "\" width=\"" + mm(p.width) +
               "\" height=\"" + mm(p.height) + "\" viewBox=\"0 0 " + std::to_string(pictureWidth) +
               ' ' + std::to_string(pictureHeight) + "\">\n";
        out += svg.substr(body, end - body);
        out += "</svg>\n";
    }
    out += "</svg>\n";
    return out;
}

} // namespace core
