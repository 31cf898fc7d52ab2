// The .vireska scene format: good files read back as written, bad ones named with their line;
// the ready-made cases show their image whole.
#include "core/formats/scenefile.h"
#include "core/optics/cases.h"
#include "core/optics/converging.h"
#include "core/optics/diverging.h"
#include "core/picture/picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using namespace core;

namespace {

const std::string good = "vireska-scene 1\n"
                         "lens = converging\n"
                         "objx = 190\n"
                         "objy = 157\n"
                         "fx = 390\n"
                         "show = p1,p2,p3,obraz,info\n";

} // namespace

// Runs each text through read, write, read and write, then pins the canonical text itself. The
// loop alone would accept any stable output, so the comparisons with fixed strings after it are
// what hold the written format in place.
TEST(SceneFile, GoodFilesRead) {
    // The scene's numbers are objx, objy and fx, then five switches in the order p1, p2, p3,
    // obraz, info. Those left out are off: show=p2 in a case below is 0, 1 and nothing more.
    const SceneFile all{LensKind::Converging, {190, 157, 390, 1, 1, 1, 1, 1}};
    // The aids are switches in the order 2f, scale, sight, lines, whatever order the text has them
    // in: "lines, 2f,sight" becomes true, false, true, true. The last member is the prediction,
    // which only the version 3 texts turn on.
    const struct {
        const char* what;
        std::string text;
        SceneFile expected;
    } cases[] = {
        {"as written", good, all},
        {"any order, comments, blanks, CRLF, spaces, BOM, no final newline",
         "\xEF\xBB\xBFvireska-scene 1\r\n# lesson 3\r\n\r\n  show=info , p1,obraz,p3,p2\r\n"
         "fx\t=\t390\r\nobjy = 157\r\nobjx = 190\r\nlens = converging",
         all},
        {"no box, diverging limits",
         "vireska-scene 1\nlens = diverging\nobjx = 580\nobjy = 40\nfx = 560\nshow =\n",
         {LensKind::Diverging, {580, 40, 560}}},
        {"tab after the format's name",
         "vireska-scene\t1\nlens = diverging\nobjx = 580\nobjy = 40\nfx = 560\nshow =\n",
         {LensKind::Diverging, {580, 40, 560}}},
        {"lowest values",
         "vireska-scene 1\nlens=converging\nobjx=40\nobjy=270\nfx=50\nshow=p2\n",
         {LensKind::Converging, {40, 270, 50, 0, 1}}},
        {"version 2 with aids in any order",
         "vireska-scene 2\nlens = diverging\naids = lines, 2f,sight\nobjx = 580\nobjy = 40\n"
         "fx = 560\nshow =\n",
         {LensKind::Diverging, {580, 40, 560}, {true, false, true, true}}},
        {"version 2 without aids, or with none",
         "vireska-scene 2\nlens = diverging\nobjx = 580\nobjy = 40\nfx = 560\nshow =\n",
         {LensKind::Diverging, {580, 40, 560}}},
        {"version 2, empty aids",
         "vireska-scene 2\nlens = diverging\nobjx = 580\nobjy = 40\nfx = 560\nshow =\naids =\n",
         {LensKind::Diverging, {580, 40, 560}}},
        {"version 3, a prediction anywhere among the keys",
         "vireska-scene 3\nlens = diverging\npredict = 1\nobjx = 580\nobjy = 40\nfx = 560\n"
         "show = p1\naids = scale\n",
         {LensKind::Diverging, {580, 40, 560, 1}, {false, true}, true}},
        {"version 3 without predict",
         "vireska-scene 3\nlens = diverging\nobjx = 580\nobjy = 40\nfx = 560\nshow =\n",
         {LensKind::Diverging, {580, 40, 560}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SceneParse r = parseScene(c.text);
        // An ASSERT leaves the test here, so the dereferences that follow never meet an empty
        // result; the parser's own message is printed as the reason.
        ASSERT_TRUE(r.file) << r.error;
        EXPECT_EQ(*r.file, c.expected);
        // Written and read again: the same scene, in the canonical text.
        const std::string written = writeScene(*r.file);
        // Reading back what was written shows that nothing of the scene is lost, even when the
        // first text had its keys in another order.
        const SceneParse again = parseScene(written);
        ASSERT_TRUE(again.file) << again.error;
        EXPECT_EQ(*again.file, c.expected);
        // The second writing must equal the first, so the canonical text is a fixed point: saving
        // an unchanged scene again leaves its bytes alone.
        EXPECT_EQ(writeScene(*again.file), written);
    }
    // Ties the writer to the exact text, with its key order, the spaces around "=" and the final
    // newline.
    EXPECT_EQ(writeScene(all), good);
    // The first comment line with words is kept as a worksheet's words for the task.
    EXPECT_EQ(parseScene(cases[1].text).comment, "lesson 3");
    // The bare "#" is passed over, the spaces around the words are trimmed and the later comment
    // is ignored. The words are not ASCII, so the trimming must leave multi-byte characters whole.
    EXPECT_EQ(parseScene("vireska-scene 1\n#\n#  Čočka v brýlích \n# další\nlens = converging\n"
                         "objx = 190\nobjy = 157\nfx = 390\nshow =\n")
                  .comment,
              "Čočka v brýlích");
    EXPECT_EQ(parseScene(good).comment, "");
    // An aid on: version 2, the aids in their own order; none on: version 1 as ever.
    SceneFile withAids = all;
    // Sight is left off between two aids that are on, so the list must skip it without leaving an
    // empty item or a doubled comma.
    withAids.aids = {true, true, false, true};
    // The header "vireska-scene 1" is 15 characters long, so substr(15) begins at its newline and
    // keeps the rest of the file. Only the version digit and the added last line differ from the
    // plain text.
    EXPECT_EQ(writeScene(withAids),
              "vireska-scene 2" + good.substr(15) + "aids = 2f,scale,lines\n");
    // With the aids cleared the version falls back to 1: the writer picks the lowest version that
    // can hold the scene, not the one used before.
    withAids.aids = {};
    EXPECT_EQ(writeScene(withAids), good);
    // A prediction: version 3, its line after the others; off, the file is as without it.
    SceneFile predicted = all;
    // The prediction alone raises the version to 3, and no empty aids line is written with it.
    predicted.predict = true;
    EXPECT_EQ(writeScene(predicted), "vireska-scene 3" + good.substr(15) + "predict = 1\n");
    // With both present the aids line comes before predict, and the higher version of the two
    // wins.
    predicted.aids.sight = true;
    EXPECT_EQ(writeScene(predicted),
              "vireska-scene 3" + good.substr(15) + "aids = sight\npredict = 1\n");
}

// Each bad text must give no scene, the number of the line at fault and the full message. The
// wording is compared exactly, so a change to a message, a range or a list of allowed keys has to
// be made here too.
TEST(SceneFile, BadFilesNameTheProblemAndTheLine) {
    // Takes the text by value, so the shared one stays as it is, and changes the first match only.
    // If the pattern is not found, std::string::replace throws for a position past the end, so a
    // stale pattern cannot pass as an unedited file.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const struct {
        std::string text;
        int line;
        std::string error;
    } cases[] = {
        {"", 1, "řádek 1: není to soubor scény Vireska (první řádek má být „vireska-scene 1“)"},
        {"\x89PNG\r\n\x1a\n", 1, "řádek 1: není to text v kódování UTF-8"},
        {replace(good, "objy = 157", "objy = \xff"), 4, "řádek 4: není to text v kódování UTF-8"},
        // A control character is named as such, wherever it stands, a comment too.
        {replace(good, "lens", "# Lupa\x01\nlens"), 2, "řádek 2: obsahuje řídicí znak \\x01"},
        {replace(good, "lens", "# Lupa \u2028 v dlani\nlens"), 2,
         "řádek 2: obsahuje řídicí znak \\u2028"},
        {replace(good, "objy = 157", "objy = 157\x7f"), 4, "řádek 4: obsahuje řídicí znak \\x7F"},
        {replace(good, "fx = 390", "fx = \u0085390"), 5, "řádek 5: obsahuje řídicí znak \\u0085"},
        {replace(good, "fx = 390",
                 std::string("fx = 3\0"
                             "90",
                             9)),
         5, "řádek 5: obsahuje řídicí znak \\x00"},
        // Whichever comes first in the line.
        {replace(good, "lens", "# \x1b\xff\nlens"), 2, "řádek 2: obsahuje řídicí znak \\x1B"},
        {replace(good, "lens", "# \xff\x1b\nlens"), 2, "řádek 2: není to text v kódování UTF-8"},
        {replace(good, "vireska-scene 1", "vireska-scenery 1"), 1,
         "řádek 1: není to soubor scény Vireska (první řádek má být „vireska-scene 1“)"},
        {replace(good, "vireska-scene 1", "vireska-scene 4"), 1,
         "řádek 1: verze formátu „4“ není podporována (jen 1 až 3)"},
        {replace(good, "vireska-scene 1", "vireska-scene 0"), 1,
         "řádek 1: verze formátu „0“ není podporována (jen 1 až 3)"},
        {replace(good, "vireska-scene 1", "vireska-scene 03"), 1,
         "řádek 1: verze formátu „03“ není podporována (jen 1 až 3)"},
        {replace(good, "vireska-scene 1", "vireska-scene"), 1,
         "řádek 1: verze formátu „“ není podporována (jen 1 až 3)"},
        {good + "aids = 2f\n", 7,
         "řádek 7: klíč aids patří do verze 2 (první řádek vireska-scene 2)"},
        {replace(good, "scene 1", "scene 2") + "aids = 2F\n", 7,
         "řádek 7: neznámá pomůcka „2F“ v aids (povoleno: 2f, scale, sight, lines)"},
        {replace(good, "scene 1", "scene 2") + "aids = scale,sight,scale\n", 7,
         "řádek 7: pomůcka scale je v aids dvakrát"},
        {replace(good, "scene 1", "scene 2") + "aids = lines,\n", 7, "řádek 7: aids končí čárkou"},
        {replace(good, "scene 1", "scene 2") + "aids = 2f\naids = 2f\n", 8,
         "řádek 8: klíč aids je uveden podruhé (poprvé na řádku 7)"},
        {replace(good, "scene 1", "scene 2") + "zoom = 200\n", 7,
         "řádek 7: neznámý klíč „zoom“ (povoleno: lens, objx, objy, fx, show, aids)"},
        // A prediction only from version 3 on.
        {good + "predict = 1\n", 7,
         "řádek 7: neznámý klíč „predict“ (povoleno: lens, objx, objy, fx, show)"},
        {replace(good, "scene 1", "scene 2") + "predict = 1\n", 7,
         "řádek 7: neznámý klíč „predict“ (povoleno: lens, objx, objy, fx, show, aids)"},
        {replace(good, "scene 1", "scene 3") + "zoom = 200\n", 7,
         "řádek 7: neznámý klíč „zoom“ (povoleno: lens, objx, objy, fx, show, aids, predict)"},
        {replace(good, "scene 1", "scene 3") + "predict = 0\n", 7,
         "řádek 7: predict má být 1, ne „0“"},
        {replace(good, "scene 1", "scene 3") + "predict = yes\n", 7,
         "řádek 7: predict má být 1, ne „yes“"},
        {replace(good, "scene 1", "scene 3") + "predict =\n", 7,
         "řádek 7: predict má být 1, ne „“"},
        {replace(good, "scene 1", "scene 3") + "predict = 1\npredict = 1\n", 8,
         "řádek 8: klíč predict je uveden podruhé (poprvé na řádku 7)"},
        {replace(good, "objx = 190", "objx = 999"), 3,
         "řádek 3: objx 999 je mimo rozsah 40–460 (converging)"},
        {replace(good, "fx = 390", "fx = 49"), 5,
         "řádek 5: fx 49 je mimo rozsah 50–450 (converging)"},
        {replace(good, "objy = 157", "objy = 271"), 4,
         "řádek 4: objy 271 je mimo rozsah 40–270 (converging)"},
        {replace(good, "objx = 190", "objx = 99999999999999"), 3,
         "řádek 3: objx 99999999999999 je mimo rozsah 40–460 (converging)"},
        {replace(replace(good, "converging", "diverging"), "fx = 390", "fx = 561"), 5,
         "řádek 5: fx 561 je mimo rozsah 50–560 (diverging)"},
        {replace(good, "objx = 190", "objx = 19O"), 3, "řádek 3: objx má být celé číslo, ne „19O“"},
        {replace(good, "objx = 190", "objx = +190"), 3,
         "řádek 3: objx má být celé číslo, ne „+190“"},
        {replace(good, "objx = 190", "objx ="), 3, "řádek 3: objx má být celé číslo, ne „“"},
        {replace(good, "fx = 390\n", ""), 6, "řádek 6: chybí klíč fx (soubor končí na řádku 5)"},
        {replace(good, "objy = 157", "objx = 157"), 4,
         "řádek 4: klíč objx je uveden podruhé (poprvé na řádku 3)"},
        {replace(good, "objx = 190", "objz = 190"), 3,
         "řádek 3: neznámý klíč „objz“ (povoleno: lens, objx, objy, fx, show)"},
        {replace(good, "objx = 190", "objx 190"), 3, "řádek 3: chybí „=“ (čeká se klíč = hodnota)"},
        {replace(good, "converging", "concave"), 2,
         "řádek 2: neznámá čočka „concave“ (povoleno: converging, diverging)"},
        {replace(good, "p3,", "p4,"), 6,
         "řádek 6: neznámá položka „p4“ v show (povoleno: p1, p2, p3, obraz, info)"},
        {replace(good, "p3,", "p1,"), 6, "řádek 6: položka p1 je v show dvakrát"},
        {replace(good, "info", "info,"), 6, "řádek 6: show končí čárkou"},
        // Quoted values show what would garble a terminal or turn the message's direction.
        {replace(good, "lens = converging", "\rlens = converging"), 2,
         "řádek 2: neznámý klíč „\\rlens“ (povoleno: lens, objx, objy, fx, show)"},
        {replace(good, "objx = 190", "objx = 1\u202E90"), 3,
         "řádek 3: objx má být celé číslo, ne „1\\u202E90“"},
        {replace(good, "converging", "con\tcave\\\u2067"), 2,
         "řádek 2: neznámá čočka „con\\tcave\\\\\\u2067“ (povoleno: converging, diverging)"},
        {replace(good, "vireska-scene 1", "vireska-scene \r1"), 1,
         "řádek 1: verze formátu „\\r1“ není podporována (jen 1 až 3)"},
        {std::string(sceneFileMaxBytes + 1, '#'), 1,
         "řádek 1: soubor je příliš velký na scénu (nejvýš 64 KiB)"},
    };
    for (const auto& c : cases) {
        // The trace is cut at 200 bytes because the last case is longer than the whole size limit.
        // That case also shows that size is judged first: its "#" signs are no header, yet the
        // message is about size.
        SCOPED_TRACE(c.text.substr(0, 200));
        const SceneParse r = parseScene(c.text);
        EXPECT_FALSE(r.file);
        // The line is checked as a number of its own besides standing in the message, so the two
        // cannot drift apart.
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.error, c.error);
    }
}

// Both lenses start from the same scene with the boxes off. The controls are then worked out from
// another scene, where each position has a different value and a mix-up would show.
TEST(SceneFile, StartupSceneAndControls) {
    for (LensKind lens : {LensKind::Converging, LensKind::Diverging}) {
        const SceneFile s = startupScene(lens);
        EXPECT_EQ(s.scene, (Scene{300, 155, 400}));
        // Objx and fx go to their bars unchanged, but objy is turned over within its range of 40
        // to 270: 40 + 270 - 157 = 153. The switches alternate, so two neighbours swapped would be
        // noticed.
        const Controls c = controlsFor({190, 157, 390, 1, 0, 1, 0, 1});
        EXPECT_EQ(c.scrollBar1, 153);
        EXPECT_EQ(c.scrollBar2, 190);
        EXPECT_EQ(c.scrollBar3, 390);
        EXPECT_TRUE(c.checkBox1 && !c.checkBox2 && c.checkBox3 && !c.checkBox4 && c.checkBox5);
    }
}

// Each case is a valid scene whose image arrow, drawn as the window draws it, lies wholly in
// the picture; an object in the focal point forms none, and the panel says so.
TEST(ReadyCases, ImageFullyVisible) {
    for (LensKind kind : {LensKind::Converging, LensKind::Diverging}) {
        for (const ReadyCase& c : readyCases(kind)) {
            SCOPED_TRACE(std::string(c.name()));
            EXPECT_EQ(c.file.lens, kind);
            // A ready case must survive being saved. The expected scene has all five switches on,
            // which the panel check further down relies on, since the panel has to be drawn to be
            // read.
            const SceneParse back = parseScene(writeScene(c.file));
            ASSERT_TRUE(back.file) << back.error;
            EXPECT_EQ(back.file->scene, (Scene{c.file.scene.objx, c.file.scene.objy,
                                               c.file.scene.fx, 1, 1, 1, 1, 1}));
            const std::unique_ptr<Lens> lens = makeLens(kind);
            // Assigning through the Scene base replaces only the positions and switches; the
            // object stays the lens that makeLens built.
            static_cast<Scene&>(*lens) = c.file.scene;
            Picture image;
            // Only the image arrow is drawn into this picture, so every operation listed from it
            // belongs to the image and the rays or the panel cannot disturb the bounds check.
            lens->obraz(image);
            ASSERT_FALSE(image.ops().empty());
            for (const std::string& op : listing(image.ops())) {
                std::istringstream in(op);
                std::string name;
                int x1, y1, x2, y2;
                in >> name >> x1 >> y1 >> x2 >> y2;
                // The 3-pixel pen reaches one pixel beside the line.
                const bool inside = x1 >= 1 && x2 >= 1 && y1 >= 1 && y2 >= 1 &&
                                    x1 < pictureWidth - 1 && x2 < pictureWidth - 1 &&
                                    y1 < pictureHeight - 1 && y2 < pictureHeight - 1;
                // Both ends inside are enough, as a straight line between two points of a
                // rectangle stays in it. The comparison works both ways: where no image forms,
                // every listed operation must have an end outside the bounds.
                EXPECT_EQ(inside, c.formsImage) << op;
            }
            Picture all;
            lens->kresby(all);
            bool noImage = false;
            // The words may stand in any one operation of the whole drawing, so the result is
            // gathered over all of them before it is compared with what the case claims.
            for (const std::string& op : listing(all.ops()))
                noImage |= op.find("obraz neexistuje") != std::string::npos;
            EXPECT_EQ(noImage, !c.formsImage);
            // A diverging case is named by its image: the panel's words are in its name.
            if (kind == LensKind::Diverging) {
                for (const std::string& op : listing(all.ops()))
                    if (op.starts_with("text 200 ") && op.find(" #0000ff ") != std::string::npos) {
                        // Takes what follows the last space of the operation, so a longer text is
                        // judged by its final word, which must occur in the case's name.
                        const std::string word = op.substr(op.rfind(' ') + 1);
                        EXPECT_NE(std::string(c.name()).find(word), std::string::npos) << word;
                    }
            }
        }
    }
}
