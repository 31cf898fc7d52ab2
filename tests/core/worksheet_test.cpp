// Worksheets: which tasks, the benches and the key drawn for paper, and the A4 pages.
#include "core/formats/worksheet.h"

#include "core/formats/numfmt.h"
#include "core/formats/scenefile.h"
#include "core/optics/cases.h"
#include "core/optics/lens.h"
#include "core/picture/textraster.h"
#include "tests/core/ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using core::LensKind;
using core::SheetSource;
using core::SheetTask;

constexpr core::Aids twoFAndScale{true, true, false, false};

// Works on its own copy, so the scene passed in, often one still held by a sheet's task, keeps its
// check boxes.
core::Scene withFlags(core::Scene s, int on) {
    s.p1on = s.p2on = s.p3on = s.obrazon = s.infoon = on;
    return s;
}

// The key: the rays and the image with the 2F marks and the ruler, no panel and no block of
// values in cm (at (560, 50) on a converging lens, (470, 400) on a diverging one).
std::vector<std::string> keyPicture(LensKind lens, core::Scene s) {
    s = withFlags(s, 1);
    // The panel goes off after withFlags has switched everything on; the other order would bring
    // it back.
    s.infoon = 0;
    std::vector<core::Op> ops = core::onWhite(core::pictureOf(lens, s, twoFAndScale));
    const int x = lens == LensKind::Converging ? 560 : 470;
    const int top = lens == LensKind::Converging ? 50 : 400;
    // The block is recognised by position alone: text in the column at x or 35 to its right, on
    // rows 20 apart. For a converging lens that means y = 50, 70, 90, 110 and 130; text at any
    // other height or column stays in the expected picture.
    std::erase_if(ops, [&](const core::Op& op) {
        return op.kind == core::Op::Kind::Text && (op.x1 == x || op.x1 == x + 35) && op.y1 >= top &&
               op.y1 < top + 100 && (op.y1 - top) % 20 == 0;
    });
    return core::listing(ops);
}

TEST(Worksheet, TasksComeFromTheChosenSource) {
    const ops::SeparatorGuard guard;
    core::setDecimalSeparator(U',');
    // Words handed in with a scene are kept as they are; the two calls below pass none and get a
    // sentence made from the scene's numbers.
    const SheetTask current =
        core::sheetTask(LensKind::Diverging, {300, 117, 450, 1, 0, 0, 1, 0}, "Lupa v dlani");
    EXPECT_EQ(current.text, "Lupa v dlani");
    // One pixel of the scene stands for 1 mm. With the lens at x = 490 and the axis at y = 297, a
    // = 490 - 190 = 300, f = 490 - 390 = 100 and y = 297 - 157 = 140.
    EXPECT_EQ(core::sheetTask(LensKind::Converging, {190, 157, 390}).text,
              "Spojka: a = 30 cm, f = 10 cm, y = 14 cm.");
    // Here the lens stands at x = 600, so a = 600 - 305 = 295 mm, which also brings out the
    // decimal comma.
    EXPECT_EQ(core::sheetTask(LensKind::Diverging, {305, 117, 450}).text,
              "Rozptylka: a = 29,5 cm, f = 15 cm, y = 18 cm.");

    const auto cases = core::sheetTasks(SheetSource::Cases, 6, 0, current);
    ASSERT_EQ(cases.size(), 6u);
    EXPECT_EQ(cases[0].scene, core::readyCases(LensKind::Converging)[0].file.scene);
    EXPECT_EQ(cases[5].lens, LensKind::Diverging);
    // The sixth task is already the first diverging case, so a sheet of ready cases crosses from
    // one lens to the other at index 5.
    EXPECT_EQ(cases[5].scene, core::readyCases(LensKind::Diverging)[0].file.scene);

    // A seed's series supplies five tasks; the sixth has to come from the series of the seed that
    // follows it, not from a repeat of the first.
    const core::Series first = core::challengeSeries(77),
                       second = core::challengeSeries(core::nextSeed(77));
    const auto random = core::sheetTasks(SheetSource::Seed, 6, 77, current);
    ASSERT_EQ(random.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(random[i].scene, first[i].scene);
    EXPECT_EQ(random[5].scene, second[0].scene);

    // The current scene takes the first place and the seed's series fills the rest from its own
    // beginning.
    const auto mixed = core::sheetTasks(SheetSource::Current, 3, 77, current);
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(mixed[0].text, "Lupa v dlani");
    EXPECT_EQ(mixed[1].scene, first[0].scene);

    // A count out of range yields no tasks at all; it is not clamped to the nearest allowed one.
    for (int bad : {0, 7, -1})
        EXPECT_TRUE(core::sheetTasks(SheetSource::Cases, bad, 0, current).empty()) << bad;
}

// What a pupil is given: every call of the plain picture with no box ticked and the 2F marks
// and the ruler, but the values in cm, on white.
std::vector<std::string> givenBench(LensKind lens, const core::Scene& scene) {
    core::Scene bare = withFlags(scene, 0);
    std::vector<std::string> calls = core::listing(core::pictureOf(lens, bare, twoFAndScale));
    // Everything from the first "a=" label to the end goes, which relies on the values in cm being
    // the last thing drawn. Without such a label find_if returns end() and nothing is erased.
    calls.erase(std::find_if(calls.begin(), calls.end(),
                             [](const std::string& op) { return op.ends_with(" a="); }),
                calls.end());
    // Cream, the background and behind the ruler's numbers, is all that changes.
    for (std::string& op : calls)
        if (const auto at = op.find("#fffbf0"); at != std::string::npos)
            op.replace(at, 7, "#ffffff");
    // Checked in the helper itself, so that the expected listing is known to start with a white
    // fill of the whole bench before any page is compared with it.
    EXPECT_EQ(calls.front(), "fill 0 0 977 585 #ffffff");
    return calls;
}

TEST(Worksheet, PagesHoldTheBenchesOnWhiteAndThenTheKey) {
    for (int n = core::sheetMinTasks; n <= core::sheetMaxTasks; ++n) {
        SCOPED_TRACE(n);
        // Odd counts ask for the line with the pupil's name and even ones don't, so the loop sees
        // both layouts.
        core::Worksheet sheet{"Čočky – opakování", n % 2 == 1,
                              core::sheetTasks(SheetSource::Seed, n, 2027, {})};
        const auto pages = core::worksheetPages(sheet);
        // Both divisions round up: two benches fit on a task page and three pictures on a key
        // page. Five tasks give 6 / 2 = 3 task pages and 7 / 3 = 2 key pages.
        const int taskPages = (n + 1) / 2, keyPages = (n + 2) / 3;
        ASSERT_EQ(int(pages.size()), taskPages + keyPages);
        EXPECT_EQ(core::taskPageCount(sheet), taskPages);
        EXPECT_EQ(pages[0].texts[0].text, "Čočky – opakování");
        EXPECT_EQ(std::count_if(pages[0].texts.begin(), pages[0].texts.end(),
                                [](const auto& t) { return t.text == "Jméno:"; }),
                  n % 2 == 1 ? 1 : 0);
        // These run on across the pages, since a page doesn't say which tasks it holds; the
        // pictures have to follow the order of sheet.tasks.
        std::size_t task = 0, key = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const bool keyPage = int(p) >= taskPages;
            for (const core::SheetPicture& pic : pages[p].pictures) {
                // On the page, within its margins, and large enough to draw in.
                EXPECT_GE(pic.height, 60);
                EXPECT_NEAR(pic.height / pic.width, 585.0 / 977.0, 1e-9);
                EXPECT_GE(pic.x, 10);
                EXPECT_LE(pic.x + pic.width, 200);
                EXPECT_GE(pic.y, 10);
                // Pages are measured in millimetres, 210 by 297, so 200 and 287 leave 10 mm at the
                // right and at the bottom.
                EXPECT_LE(pic.y + pic.height, 287);
                // Nothing written over a picture.
                for (const core::SheetText& t : pages[p].texts)
                    EXPECT_FALSE(t.y > pic.y && t.y - t.size < pic.y + pic.height &&
                                 t.x < pic.x + pic.width && t.x >= pic.x)
                        << t.text;
                // Task pages and key pages each advance their own counter, so each run of pages
                // starts again from the first task.
                const SheetTask& st = sheet.tasks[keyPage ? key++ : task++];
                if (keyPage)
                    EXPECT_EQ(core::listing(pic.ops), keyPicture(st.lens, st.scene));
                else
                    EXPECT_EQ(core::listing(pic.ops), givenBench(st.lens, st.scene));
            }
            for (const core::SheetText& t : pages[p].texts)
                EXPECT_TRUE(t.x >= 10 && t.y <= 287) << t.text;
        }
        // Both counters must end at the number of tasks, or a bench or a key picture was left out
        // while those present still matched.
        EXPECT_EQ(task, sheet.tasks.size());
        EXPECT_EQ(key, sheet.tasks.size());
    }
}

TEST(Worksheet, KeyNamesTheImageAndLongWordsWrap) {
    const ops::SeparatorGuard guard;
    core::setDecimalSeparator(U',');
    const std::string longWords(
        "Předmět stojí na optické lavici před spojkou a žáci mají sami narýsovat všechny tři "
        "význačné paprsky, najít obraz, změřit jeho vzdálenost od čočky a porovnat ji s "
        "výpočtem podle zobrazovací rovnice, a to ještě jednou pro jinou ohniskovou vzdálenost.");
    // The first task brings words too long for its place. The second has its object in the focus,
    // a = f = 10 cm, where no image exists.
    core::Worksheet sheet{"T",
                          false,
                          {core::sheetTask(LensKind::Converging, {190, 157, 390}, longWords),
                           core::sheetTask(LensKind::Converging, {390, 207, 390})}};
    const auto pages = core::worksheetPages(sheet);
    ASSERT_EQ(pages.size(), 2u);
    std::vector<std::string> lines;
    for (const auto& t : pages[0].texts)
        lines.push_back(t.text);
    // At most two lines of a task's words, cut with an ellipsis.
    const auto first = std::find(lines.begin(), lines.end(), "Úloha 1");
    ASSERT_NE(first, lines.end());
    EXPECT_TRUE(first[1].starts_with("Předmět stojí"));
    EXPECT_TRUE(first[2].ends_with("…")) << first[2];
    // The next label straight after two lines shows that no third line of words was set.
    EXPECT_EQ(first[3], "Obraz je:");
    std::vector<std::string> key;
    for (const auto& t : pages[1].texts)
        key.push_back(t.text);
    // For the first task a` = 30 * 10 / (30 - 10) = 15 cm, Z = -15 / 30 = -0,5 and y` = -0,5 * 14
    // = -7 cm. The second has no image, so one line replaces the three words and the lines for a`,
    // y` and Z are absent.
    EXPECT_EQ(key, (std::vector<std::string>{
                       "T – řešení", "Úloha 1", "zmenšený", "převrácený", "skutečný", "a = 30 cm",
                       "f = 10 cm", "y = 14 cm", "a` = 15 cm", "y` = -7 cm", "Z = -0,5", "Úloha 2",
                       "obraz neexistuje", "a = 10 cm", "f = 10 cm", "y = 9 cm"}));
}

// The key's values against the lens equation worked out here in doubles, each one quotient of
// integers (rounded correctly, so exact halves stay halves).
TEST(Worksheet, KeyGivesTheLensEquationsValuesRounded) {
    const ops::SeparatorGuard guard;
    core::setDecimalSeparator(U',');
    // Collects the texts between the heading of the given task and the next heading, reading the
    // key pages only because the task pages carry the same headings. The flag is not reset at a
    // page break, so the task asked for should be followed by another on its page or be the last
    // of the sheet.
    const auto keyLines = [](const core::Worksheet& sheet, int task) {
        std::vector<std::string> lines;
        const auto pages = core::worksheetPages(sheet);
        bool in = false;
        for (std::size_t p = std::size_t(core::taskPageCount(sheet)); p < pages.size(); ++p)
            for (const auto& t : pages[p].texts) {
                if (t.text.starts_with("Úloha "))
                    in = t.text == "Úloha " + std::to_string(task);
                else if (in)
                    lines.push_back(t.text);
            }
        return lines;
    };
    // a = 5 cm, f = 14 cm, y = 14 cm: a` = -70/9 cm, Z = 14/9, y` = 196/9 cm.
    const core::Worksheet seed2027{"T", false, core::sheetTasks(SheetSource::Seed, 4, 2027, {})};
    // Rounded to a tenth of a centimetre, -70/9 = -7.78 becomes -7,8 and 196/9 = 21.78 becomes
    // 21,8; Z = 1.556 keeps two decimals and becomes 1,56.
    EXPECT_EQ(
        keyLines(seed2027, 2),
        (std::vector<std::string>{"zvětšený", "vzpřímený", "neskutečný", "a = 5 cm", "f = 14 cm",
                                  "y = 14 cm", "a` = -7,8 cm", "y` = 21,8 cm", "Z = 1,56"}));
    // Rounds to whole millimetres first, halves away from zero, and only then turns them into
    // centimetres: -77.8 mm becomes -78 and prints as -7,8 cm.
    const auto cm = [](double mm) {
        return core::FloatToStr(double(std::llround(mm)) / 10) + " cm";
    };
    for (std::uint32_t seed = 1; seed <= 150; ++seed)
        for (const SheetTask& task : core::sheetTasks(SheetSource::Seed, 6, seed, {})) {
            // The scene holds positions in pixels, so distances are taken from the lens and height
            // from the axis at 297. A diverging lens gets a negative f, which lets one equation
            // serve both.
            const int x = core::lensX(task.lens);
            const double a = x - task.scene.objx, y = 297 - task.scene.objy,
                         f = (task.lens == LensKind::Converging ? 1 : -1) * (x - task.scene.fx);
            // A sheet of its own makes every task number 1, whatever its place in the series.
            const core::Worksheet one{"T", false, {task}};
            const std::vector<std::string> lines = keyLines(one, 1);
            SCOPED_TRACE(task.text);
            // Both values are whole numbers held in doubles, so the comparison is exact. It must
            // come before the division by a - f, and the key then has to end with the height of
            // the object.
            if (a == f) {
                EXPECT_EQ(lines.back(), "y = " + cm(y));
                continue;
            }
            const double image = a * f / (a - f);
            // Three words and a, f and y come first, so the computed values stand at 6, 7 and 8.
            // The count is asserted because the lines below index without a check.
            ASSERT_EQ(lines.size(), 9u);
            EXPECT_EQ(lines[6], "a` = " + cm(image));
            // Taken from f, y and a directly rather than from image, which has already been
            // rounded once: with a = 300, f = 100 and y = 140 this is 14000 / -200 = -70 mm.
            EXPECT_EQ(lines[7], "y` = " + cm(f * y / (f - a)));
            EXPECT_EQ(lines[8],
                      "Z = " + core::FloatToStr(double(std::llround(100 * f / (f - a))) / 100));
        }
}

// Nothing runs off the page: a title or a task's word wider than a line is broken between its
// characters and cut with "…" where the lines run out.
TEST(Worksheet, LongTitlesAndWordsStayOnThePage) {
    // The layout's own measure: the regular face, and bold as it a tenth wider.
    const auto right = [](const core::SheetText& t) {
        return t.x + core::textWidth(1149, t.text) * t.size / 1000 * (t.bold ? 1.1 : 1);
    };
    std::string words;
    for (int i = 0; i < 500; ++i)
        words += "Čočky ";
    // The first title is a single word with no place to break, the second breaks at its spaces;
    // each also serves as the words of the task.
    for (const std::string& title : {std::string(3000, 'W'), words}) {
        SCOPED_TRACE(title.substr(0, 12));
        const core::Worksheet sheet{
            title, true, {core::sheetTask(LensKind::Converging, {190, 157, 390}, title)}};
        const auto pages = core::worksheetPages(sheet);
        ASSERT_EQ(pages.size(), 2u);
        for (const core::SheetPage& page : pages)
            for (const core::SheetText& t : page.texts)
                EXPECT_LE(right(t), core::sheetWidth - 15 + 1e-9) << t.text.substr(0, 40);
        EXPECT_TRUE(pages[0].texts[0].text.ends_with("…")) << pages[0].texts[0].text;
        // The title is shortened to leave room for the suffix, so the key page still says what it
        // is.
        EXPECT_TRUE(pages[1].texts[0].text.ends_with("… – řešení")) << pages[1].texts[0].text;
        // The task's words: two lines, the second cut.
        const auto task = std::find_if(pages[0].texts.begin(), pages[0].texts.end(),
                                       [](const auto& t) { return t.text == "Úloha 1"; });
        ASSERT_LT(task + 2, pages[0].texts.end());
        // Five bytes are five letters W in one title and "Čoč" in the other, where each Č or č
        // takes two, so no character is split.
        EXPECT_EQ(task[1].text.substr(0, 5), title.substr(0, 5));
        EXPECT_TRUE(task[2].text.ends_with("…")) << task[2].text;
        EXPECT_EQ(task[3].text, "Obraz je:");
    }
}

TEST(Worksheet, PagesAsSvgAreA4WithTheirPictures) {
    // The title holds the characters that XML reserves, to see them escaped. Three tasks put two
    // benches on the first page.
    core::Worksheet sheet{"A & <B>", true, core::sheetTasks(SheetSource::Cases, 3, 0, {})};
    const auto pages = core::worksheetPages(sheet);
    const std::string svg = core::sheetPageSvg(pages[0], sheet.title);
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
                                "width=\"210mm\" height=\"297mm\" viewBox=\"0 0 210 297\">"));
    EXPECT_NE(svg.find("<title>A &amp; &lt;B&gt;</title>"), std::string::npos);
    // Two benches, each the picture's own SVG placed in its rectangle.
    std::size_t nested = 0;
    // The root element begins "<svg xmlns", which this pattern doesn't match, so only the placed
    // pictures are counted.
    for (std::size_t at = svg.find("<svg x="); at != std::string::npos;
         at = svg.find("<svg x=", at + 1))
        ++nested;
    EXPECT_EQ(nested, 2u);
    EXPECT_NE(svg.find("viewBox=\"0 0 977 585\""), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#ffffff\""), std::string::npos);
    EXPECT_EQ(svg.find("#fffbf0"), std::string::npos);
    // The search starts at 1 because the start of the text is checked above; a nested picture must
    // not bring its own XML declaration, which is allowed only at the very beginning.
    EXPECT_EQ(svg.find("<?xml", 1), std::string::npos);
    EXPECT_TRUE(svg.ends_with("</svg>\n</svg>\n"));
}

} // namespace
