// Scenes in a link's fragment: good links open their scene, bad ones say what was wrong.
#include "core/formats/scenelink.h"

#include <gtest/gtest.h>

using namespace core;

// These tests feed link fragments to parseSceneLink and compare the scene, zoom, language,
// prediction and series it returns, or the message when it refuses. Links are then made with
// writeSceneLink and writeLessonLink and parsed again, so the writers and the parser hold each
// other to one format. Keys that belong to the page, such as zoom and lang, are returned beside
// the scene and must leave it as it was. A fragment that breaks one rule gives no scene at all,
// even if its other keys are good.
TEST(SceneLink, GoodLinksRead) {
    // The leading "#" may be there or not. In the second case "%2C" is decoded to a comma before
    // the list is split, and objy and fx keep the start-up 155 and 400.
    const struct {
        const char* fragment;
        SceneFile expected;
    } cases[] = {
        {"#lens=diverging&objx=580&objy=40&fx=560&show=p1,p2,p3,obraz,info",
         {LensKind::Diverging, {580, 40, 560, 1, 1, 1, 1, 1}}},
        // Left-out keys take the start-up values; escapes and stray "&" are fine.
        {"objx=41&&show=info%2Cp3", {LensKind::Converging, {41, 155, 400, 0, 0, 1, 0, 1}}},
        {"lens=converging", startupScene(LensKind::Converging)},
        {"show=", startupScene(LensKind::Converging)},
        {"zoom=150", startupScene(LensKind::Converging)},
        {"aids=", startupScene(LensKind::Converging)},
        {"lens=diverging&aids=sight%2Cscale",
         {LensKind::Diverging, {300, 155, 400}, {false, true, true}}},
    };
    for (const auto& c : cases) {
        const SceneLinkParse r = parseSceneLink(c.fragment);
        ASSERT_TRUE(r.file) << c.fragment << ": " << r.error;
        EXPECT_EQ(*r.file, c.expected) << c.fragment;
    }
    // An empty fragment is no link at all: it yields no scene, and a lone "#" yields no message,
    // so a caller can tell a page opened plainly from a bad link.
    EXPECT_FALSE(parseSceneLink("").file);
    EXPECT_EQ(parseSceneLink("#").error, "");
}

// The zoom is returned beside the scene, with 0 standing for a link that has no zoom key. Escapes
// are decoded before the value is matched: in "3%300" the "%30" is a "0", which gives 300.
TEST(SceneLink, ZoomIsOneOfTheWindowsSteps) {
    const struct {
        const char* fragment;
        int zoom;
    } cases[] = {
        {"lens=diverging", 0},
        {"lens=diverging&zoom=100", 100},
        {"zoom=125&objx=41", 125},
        {"zoom=3%300", 300},
    };
    for (const auto& c : cases) {
        const SceneLinkParse r = parseSceneLink(c.fragment);
        ASSERT_TRUE(r.file) << c.fragment << ": " << r.error;
        EXPECT_EQ(r.zoom, c.zoom) << c.fragment;
    }
    // A page key written first must not keep the scene keys after it from being read.
    EXPECT_EQ(parseSceneLink("zoom=150&lens=diverging").file->lens, LensKind::Diverging);
    // The scene is still checked, and a bad scene refused, with a good zoom.
    EXPECT_EQ(parseSceneLink("zoom=200&fx=49&lens=diverging").error,
              "fx 49 je mimo rozsah 50–560 (diverging)");
}

// The language comes back as its code, or empty when the link names none. "s%6B" decodes to "sk",
// so the code is matched after decoding.
TEST(SceneLink, LangIsOneOfTheLanguages) {
    const struct {
        const char* fragment;
        const char* lang;
    } cases[] = {
        {"lens=diverging", ""},
        {"lang=cs", "cs"},
        {"lang=uk&objx=41", "uk"},
        {"zoom=150&lang=s%6B", "sk"},
    };
    for (const auto& c : cases) {
        const SceneLinkParse r = parseSceneLink(c.fragment);
        ASSERT_TRUE(r.file) << c.fragment << ": " << r.error;
        EXPECT_EQ(r.lang, c.lang) << c.fragment;
    }
    // The page's key alone: the scene is as without it, and still checked.
    EXPECT_EQ(parseSceneLink("lang=en&lens=diverging").file, parseSceneLink("lens=diverging").file);
    // A good language does not hide the bad fx. The range quoted is the diverging one although
    // lens comes after fx, so the limits are applied once the lens is known.
    EXPECT_EQ(parseSceneLink("lang=en&fx=49&lens=diverging").error,
              "fx 49 je mimo rozsah 50–560 (diverging)");
}

// The seed is optional because 0 is a valid series: a link without the key and one with
// challenge=0 must stay apart. The largest seed, 4294967295, is the most that 32 bits hold.
TEST(SceneLink, ChallengeSeedIsThePagesKeyAndNoPartOfTheScene) {
    const struct {
        const char* fragment;
        std::optional<std::uint32_t> seed;
    } cases[] = {
        {"lens=diverging", std::nullopt},
        {"challenge=0", 0u},
        {"challenge=4294967295&lang=en", 4294967295u},
        {"objx=41&challenge=%34%32", 42u},
    };
    for (const auto& c : cases) {
        const SceneLinkParse r = parseSceneLink(c.fragment);
        ASSERT_TRUE(r.file) << c.fragment << ": " << r.error;
        EXPECT_EQ(r.challenge, c.seed) << c.fragment;
    }
    // The seed goes with the page, so two links that differ only in it open equal scenes.
    EXPECT_EQ(parseSceneLink("challenge=9&lens=diverging").file,
              parseSceneLink("lens=diverging").file);
}

// A series under way: its seed, the task on and what was checked; the class's link is the seed
// alone, at task 1.
TEST(SceneLink, SeriesUnderWay) {
    // The answers are one character per task, 0 or 1, and number either task - 1 or task, as the
    // current task may be checked or not. Task 3 thus takes "10" or "101", and task 1 takes none
    // or one. The keys may come in any order.
    const struct {
        const char* fragment;
        std::optional<LinkSeries> series;
    } cases[] = {
        {"lens=converging", std::nullopt},
        {"challenge=2027", LinkSeries{2027, 1, ""}},
        {"challenge=2027&task=1", LinkSeries{2027, 1, ""}},
        {"challenge=2027&task=1&answers=", LinkSeries{2027, 1, ""}},
        {"challenge=2027&task=1&answers=0", LinkSeries{2027, 1, "0"}},
        {"answers=10&task=3&challenge=5", LinkSeries{5, 3, "10"}},
        {"challenge=5&task=3&answers=101", LinkSeries{5, 3, "101"}},
        {"challenge=5&task=5&answers=11111", LinkSeries{5, 5, "11111"}},
    };
    for (const auto& c : cases) {
        const SceneLinkParse r = parseSceneLink(c.fragment);
        ASSERT_TRUE(r.file) << c.fragment << ": " << r.error;
        EXPECT_EQ(r.series, c.series) << c.fragment;
        // The seed is reported twice, alone and within the series, and both must be present or
        // absent together.
        EXPECT_EQ(r.challenge, c.series ? std::optional(c.series->seed) : std::nullopt);
        EXPECT_EQ(*r.file, startupScene(LensKind::Converging)) << c.fragment;
    }
}

// Unlike a file, a link is a single line, so its messages carry no line number. Each fragment here
// must yield no scene and exactly the message given.
TEST(SceneLink, BadLinksSayWhy) {
    // Values are decoded first and judged after: "%0A" is refused as a control character, while
    // "%C0%9B", which is no valid UTF-8, is quoted byte by byte as \xC0\x9B. A number must be in
    // its plain form, so 0150 and 02 are refused although their values are allowed. A long key is
    // cut before a character, never within one: the two-byte "č" is left out whole.
    const struct {
        const char* fragment;
        const char* error;
    } cases[] = {
        {"lens=converging&objx=461", "objx 461 je mimo rozsah 40–460 (converging)"},
        {"lens=diverging&fx=49", "fx 49 je mimo rozsah 50–560 (diverging)"},
        {"objy=abc", "objy má být celé číslo, ne „abc“"},
        {"lens=concave", "neznámá čočka „concave“ (povoleno: converging, diverging)"},
        {"zoom=2", "zoom „2“ není povolen (povoleno: 100, 125, 150, 200, 250, 300)"},
        {"zoom=", "zoom „“ není povolen (povoleno: 100, 125, 150, 200, 250, 300)"},
        {"zoom=0150", "zoom „0150“ není povolen (povoleno: 100, 125, 150, 200, 250, 300)"},
        {"zoom=175&objx=300", "zoom „175“ není povolen (povoleno: 100, 125, 150, 200, 250, 300)"},
        {"zoom=100&zoom=100", "klíč zoom je v odkazu podruhé"},
        {"lang=de", "neznámý jazyk „de“ (povoleno: cs, sk, en, uk)"},
        {"lang=", "neznámý jazyk „“ (povoleno: cs, sk, en, uk)"},
        {"objx=41&lang=EN", "neznámý jazyk „EN“ (povoleno: cs, sk, en, uk)"},
        {"lang=en&lang=en", "klíč lang je v odkazu podruhé"},
        {"scale=2", "neznámý klíč „scale“ (povoleno: lens, objx, objy, fx, show, aids, zoom, lang, "
                    "predict, challenge, task, answers)"},
        {"objx=300&objx=301", "klíč objx je v odkazu podruhé"},
        {"objx", "chybí „=“ u „objx“ (čeká se klíč=hodnota)"},
        {"show=p1,p4", "neznámá položka „p4“ v show (povoleno: p1, p2, p3, obraz, info)"},
        {"objx=3%0", "hodnota klíče objx má chybné kódování %"},
        {"objx=300%0Afx%3D1", "hodnota klíče objx obsahuje řídicí znak"},
        // Keys are quoted with what would garble the message escaped, and cut at a character.
        {"\xE2\x80\xAEzoom\r=2", "neznámý klíč „\\u202Ezoom\\r“ (povoleno: lens, objx, objy, fx, "
                                 "show, aids, zoom, lang, predict, challenge, task, answers)"},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaač=1",
         "neznámý klíč „aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa…“ (povoleno: lens, objx, objy, fx, "
         "show, aids, zoom, lang, predict, challenge, task, answers)"},
        // Bytes that are no character: an overlong form, a surrogate, beyond Unicode.
        {"o@@\xC0\xBF\xC1\x8A\xED\xA0\x80\xF4\x90\x80\x80=1",
         "neznámý klíč „o@@\\xC0\\xBF\\xC1\\x8A\\xED\\xA0\\x80\\xF4\\x90\\x80\\x80“ "
         "(povoleno: lens, objx, objy, fx, show, aids, zoom, lang, predict, challenge, task, "
         "answers)"},
        {"zoom=%C0%9B", "zoom „\\xC0\\x9B“ není povolen (povoleno: 100, 125, 150, 200, 250, 300)"},
        {"aids=2f,ruler", "neznámá pomůcka „ruler“ v aids (povoleno: 2f, scale, sight, lines)"},
        {"aids=2f&aids=2f", "klíč aids je v odkazu podruhé"},
        {"challenge=", "challenge „“ není číslo série (povoleno: 0–4294967295)"},
        {"challenge=-1", "challenge „-1“ není číslo série (povoleno: 0–4294967295)"},
        {"challenge=4294967296",
         "challenge „4294967296“ není číslo série (povoleno: 0–4294967295)"},
        {"challenge=12a", "challenge „12a“ není číslo série (povoleno: 0–4294967295)"},
        {"challenge=7&challenge=7", "klíč challenge je v odkazu podruhé"},
        {"predict=0", "predict má být 1, ne „0“"},
        {"predict=", "predict má být 1, ne „“"},
        {"predict=1&predict=1", "klíč predict je v odkazu podruhé"},
        // A series under way: the task on, and one answer per task checked.
        {"task=2", "klíč task platí jen spolu s klíčem challenge"},
        {"challenge=7&answers=1", "klíč answers platí jen spolu s klíčem task"},
        {"challenge=7&task=0", "task „0“ není číslo úlohy (povoleno: 1–5)"},
        {"challenge=7&task=6&answers=11111", "task „6“ není číslo úlohy (povoleno: 1–5)"},
        {"challenge=7&task=02&answers=1", "task „02“ není číslo úlohy (povoleno: 1–5)"},
        {"challenge=7&task=3",
         "answers „“ nesedí k úloze 3 (povoleno: znaky 0 a 1, délka 2 nebo 3)"},
        {"challenge=7&task=3&answers=1",
         "answers „1“ nesedí k úloze 3 (povoleno: znaky 0 a 1, délka 2 nebo 3)"},
        {"challenge=7&task=3&answers=1011",
         "answers „1011“ nesedí k úloze 3 (povoleno: znaky 0 a 1, délka 2 nebo 3)"},
        {"challenge=7&task=3&answers=12",
         "answers „12“ nesedí k úloze 3 (povoleno: znaky 0 a 1, délka 2 nebo 3)"},
        {"challenge=7&task=1&answers=%0A", "hodnota klíče answers obsahuje řídicí znak"},
    };
    for (const auto& c : cases) {
        const SceneLinkParse r = parseSceneLink(c.fragment);
        // The scene must be absent as well as the message right, or a page could open a half-read
        // link.
        EXPECT_FALSE(r.file) << c.fragment;
        EXPECT_EQ(r.error, c.error) << c.fragment;
    }
    // A long value is cut, not shown whole on one line.
    EXPECT_EQ(parseSceneLink("objx=" + std::string(1000, '9')).error,
              "objx " + std::string(40, '9') + "… je mimo rozsah 40–460 (converging)");
    // The length is checked before the content: a run of "x" has no "=", yet the message is about
    // length.
    EXPECT_EQ(parseSceneLink(std::string(sceneLinkMaxBytes + 1, 'x')).error,
              "odkaz je příliš dlouhý na scénu");
}

// One key sets two things, the flag of the link and the one kept in the scene file, and both are
// off without it.
TEST(SceneLink, PredictIsTheScenesAndTheLinks) {
    const SceneLinkParse r = parseSceneLink("lens=diverging&predict=1");
    ASSERT_TRUE(r.file) << r.error;
    EXPECT_TRUE(r.predict);
    // The parentheses of this constructor form also keep the commas inside it from splitting the
    // macro's arguments.
    EXPECT_EQ(*r.file, SceneFile(LensKind::Diverging, {300, 155, 400}, {}, true));
    EXPECT_FALSE(parseSceneLink("lens=diverging").predict);
}

// The exact text is pinned for a few links, then all the scenes are read back and compared.
TEST(SceneLink, WrittenLinksReadBack) {
    const SceneFile scenes[] = {
        {LensKind::Diverging, {40, 270, 50, 1, 0, 1, 0, 1}},
        startupScene(LensKind::Converging),
        {LensKind::Converging, {300, 155, 400}, {true, false, false, true}}};
    EXPECT_EQ(writeSceneLink(scenes[0]), "lens=diverging&objx=40&objy=270&fx=50&show=p1,p3,info");
    // The show key is written even when empty, but aids only when one is on, and zoom follows the
    // scene's own keys.
    EXPECT_EQ(writeSceneLink(scenes[2], 150),
              "lens=converging&objx=300&objy=155&fx=400&show=&aids=2f,lines&zoom=150");
    for (const SceneFile& s : scenes)
        EXPECT_EQ(parseSceneLink(writeSceneLink(s)).file, s);
    // A zoom of 0 means none and is left out, the same 0 that the parser returns for a link
    // without the key.
    EXPECT_EQ(writeSceneLink(scenes[1], 0, "uk"),
              "lens=converging&objx=300&objy=155&fx=400&show=&lang=uk");
    // With both page keys added the scene must still come back equal, and each key with its own
    // value.
    const SceneLinkParse zoomed = parseSceneLink(writeSceneLink(scenes[0], 250, "en"));
    EXPECT_EQ(zoomed.file, scenes[0]);
    EXPECT_EQ(zoomed.zoom, 250);
    EXPECT_EQ(zoomed.lang, "en");
}

// Every part of a lesson link written after the scene, in its order, and read back as it was.
TEST(SceneLink, LessonLinksReadBack) {
    const SceneFile plain = startupScene(LensKind::Converging);
    // A link holding this scene needs its own predict flag on as well to come back equal, since
    // reading predict=1 sets both.
    SceneFile predicted{LensKind::Diverging, {40, 270, 50, 1}, {false, true}, true};
    const std::string scene = "lens=converging&objx=300&objy=155&fx=400&show=";
    // The parts follow in a fixed order: scene, aids, zoom, lang, predict, then the series. A
    // series at task 1 with nothing checked is written as its seed alone; once an answer exists,
    // task and answers are written too, so {0, 1, "1"} gives challenge=0&task=1&answers=1. A seed
    // of 0 is still written.
    const struct {
        LessonLink link;
        std::string written;
    } cases[] = {
        {{plain, 0, "", false, {}}, scene},
        {{plain, 150, "sk", false, {}}, scene + "&zoom=150&lang=sk"},
        {{predicted, 0, "", true, {}},
         "lens=diverging&objx=40&objy=270&fx=50&show=p1&aids=scale&predict=1"},
        {{plain, 0, "", false, LinkSeries{2027, 1, ""}}, scene + "&challenge=2027"},
        {{plain, 0, "", false, LinkSeries{0, 1, "1"}}, scene + "&challenge=0&task=1&answers=1"},
        {{plain, 200, "uk", false, LinkSeries{4294967295, 4, "101"}},
         scene + "&zoom=200&lang=uk&challenge=4294967295&task=4&answers=101"},
        {{predicted, 300, "en", true, LinkSeries{7, 5, "01101"}},
         "lens=diverging&objx=40&objy=270&fx=50&show=p1&aids=scale&zoom=300&lang=en&predict=1&"
         "challenge=7&task=5&answers=01101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(writeLessonLink(c.link), c.written);
        const SceneLinkParse r = parseSceneLink(writeLessonLink(c.link));
        ASSERT_TRUE(r.file) << r.error;
        // The link is put together again from the parsed parts and compared whole, so a part that
        // is written but not read back, or read into the wrong place, fails here.
        EXPECT_EQ((LessonLink{*r.file, r.zoom, r.lang, r.predict, r.series}), c.link);
    }
    // A prediction the file alone says is written too.
    EXPECT_EQ(writeLessonLink({predicted, 0, "", false, {}}),
              "lens=diverging&objx=40&objy=270&fx=50&show=p1&aids=scale&predict=1");
}
