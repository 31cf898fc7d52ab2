// The lesson without any front end: sequences of commands against the state they must leave,
// on both benches.
#include "core/lesson/lesson.h"
#include "core/optics/cases.h"
#include "core/ui/language.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using core::Lesson;
using core::MenuAction;
using core::Notice;

// The bench of each optic, for the tests typed over both.
std::size_t benchFor(core::LensKind optic) {
    // The result is a bench index. The tests rely on there being two benches, 0 and 1, since they
    // write the other one as 1 - b.
    return core::benchOf(optic);
}

// Searches depth first in menu order, so a parent item is returned before a child with the same
// action. Separators never match, whatever their action field holds. The pointer leads into the
// caller's vector, so the menu must outlive it; null means the menu has no such item.
const core::MenuItem* findItem(const std::vector<core::MenuItem>& items, MenuAction action) {
    for (const core::MenuItem& m : items) {
        if (!m.separator && m.action == action) return &m;
        if (const core::MenuItem* inner = findItem(m.items, action)) return inner;
    }
    return nullptr;
}

// Ticks the five boxes one by one by name, as a front end would, rather than writing the lens's
// fields.
void tickAll(Lesson& l, std::size_t b) {
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"})
        l.setControl(b, box, 1);
}

// A series seed whose first task is on the bench asked for.
std::uint32_t seedStartingOn(core::LensKind optic) {
    // There is no upper bound: the loop ends only when some seed from 1 upwards starts on this
    // optic. The commands and the expectations of a sequence each call this and count on the same
    // answer, so challengeSeries must depend on the seed alone.
    for (std::uint32_t seed = 1;; ++seed)
        if (core::challengeSeries(seed)[0].lens == optic) return seed;
}

// One row of the table below. The commands may change the lesson, while the expectations get it
// const and can only look.
struct Sequence {
    const char* name;
    std::function<void(Lesson&, std::size_t bench)> commands;
    std::function<void(const Lesson&, std::size_t bench)> expect;
};

// Each row runs on a fresh Lesson, once for each optic, so a row must name its bench by b and not
// by a fixed index. The two lambdas share no variables, so expected values are worked out again on
// the second side.
const Sequence sequences[] = {
    {"a new scene restarts the prediction",
     [](Lesson& l, std::size_t b) {
         l.activate(b);
         l.setPredicting(b, true);
         // The nudge and the words give the restart something to undo; without them the checks
         // below would also pass if nothing were reset.
         l.nudgeTip(b, 40, -30);
         l.pickWords(b, {core::Size::Enlarged, core::Orientation::Upright, core::Reality::Virtual});
         l.setControl(b, "ScrollBar2", 250);
     },
     [](const Lesson& l, std::size_t b) {
         const core::Prediction& p = l.lens(b).prediction;
         // Prediction mode itself must survive the new scene: still on and still hiding the image,
         // with only the tip and the words back at their defaults.
         EXPECT_TRUE(p.hiding());
         EXPECT_EQ(p.tip, core::predictedStart(l.optic(b)));
         EXPECT_EQ(p.words, core::ImageWords{});
         EXPECT_EQ(l.lens(b).objx, 250);
     }},
    {"the same position again keeps the prediction",
     [](Lesson& l, std::size_t b) {
         l.activate(b);
         l.setPredicting(b, true);
         l.nudgeTip(b, 40, 0);
         // Writes back the value the bar already holds. This must not count as a new scene, or the
         // nudge above would be lost.
         l.setControl(b, "ScrollBar2", l.controls(b).scrollBar2);
     },
     [](const Lesson& l, std::size_t b) {
         EXPECT_NE(l.lens(b).prediction.tip, core::predictedStart(l.optic(b)));
     }},
    {"a prediction shown is checked and can no longer move",
     [](Lesson& l, std::size_t b) {
         l.activate(b);
         l.setPredicting(b, true);
         l.showPrediction(b);
         // This nudge comes after the check, so it must have no effect. As nothing moved the tip
         // earlier, it is expected exactly at its starting place.
         l.nudgeTip(b, 40, 0);
     },
     [](const Lesson& l, std::size_t b) {
         const core::PredictionView v = l.predictionView(b);
         EXPECT_FALSE(v.picking);
         EXPECT_FALSE(v.feedback.empty());
         EXPECT_EQ(l.lens(b).prediction.tip, core::predictedStart(l.optic(b)));
         // The worksheet opens up once the prediction is shown; HiddenPredictionLeavesAsShown
         // covers the refusal before that.
         EXPECT_TRUE(l.worksheetAllowed(b));
     }},
    {"a scene file's comment lasts until the scene changes",
     [](Lesson& l, std::size_t b) {
         l.openScene(core::startupScene(l.optic(b)), "Svíčka");
         // A check box changes what is drawn but not the scene, so the comment has to stay. The
         // next row moves a scroll bar instead and loses it.
         l.setControl(b, "CheckBox1", 1);
     },
     [](const Lesson& l, std::size_t b) {
         EXPECT_EQ(l.comment(b), "Svíčka");
         // openScene is given no bench; the scene's own lens decides which one opens.
         EXPECT_EQ(l.openBench(), b);
         EXPECT_EQ(l.sheetTaskOut(b).text, "Svíčka");
     }},
    {"a scene file's comment ends with the scene",
     [](Lesson& l, std::size_t b) {
         l.openScene(core::startupScene(l.optic(b)), "Svíčka");
         l.setControl(b, "ScrollBar1", 100);
     },
     [](const Lesson& l, std::size_t b) { EXPECT_EQ(l.comment(b), ""); }},
    {"ending prediction mode mid-series ends the series on every bench",
     [](Lesson& l, std::size_t b) {
         // The series opens the bench of its first task, so the seed is picked to make that bench
         // b; the next call then ends the mode where the task stands.
         l.startSeries(seedStartingOn(l.optic(b)));
         l.setPredicting(b, false);
     },
     [](const Lesson& l, std::size_t) {
         EXPECT_FALSE(l.series());
         EXPECT_TRUE(l.barsEnabled());
         for (std::size_t i = 0; i < l.benchCount(); ++i)
             EXPECT_FALSE(l.lens(i).prediction.on);
     }},
    {"during a series the bars and other scenes wait; the boxes do not",
     [](Lesson& l, std::size_t b) {
         l.startSeries(seedStartingOn(l.optic(b)));
         // This and the next two calls try to replace the task's scene by a bar, a menu item and a
         // file. All three must be ignored, so the expected positions are those of the first task.
         l.setControl(b, "ScrollBar2", 45);
         l.choose(b, MenuAction::StartupScene);
         l.openScene(core::readyCases(l.optic(b))[0].file);
         l.setControl(b, "CheckBox2", 1);
     },
     [](const Lesson& l, std::size_t b) {
         const core::Task task = core::challengeSeries(seedStartingOn(l.optic(b)))[0];
         EXPECT_EQ(l.controls(b).scrollBar2, task.scene.objx);
         EXPECT_EQ(l.lens(b).objx, task.scene.objx);
         EXPECT_EQ(l.lens(b).fx, task.scene.fx);
         EXPECT_TRUE(l.controls(b).checkBox2);
         const auto menu = l.menu(b, core::Front::Page);
         for (MenuAction a : {MenuAction::OpenScene, MenuAction::StartupScene,
                              MenuAction::TypeScene, MenuAction::ReadyCase, MenuAction::Worksheet})
             EXPECT_FALSE(findItem(menu, a)->enabled) << int(a);
         // The items above are dereferenced, so they must be present but disabled. This one is
         // there because a series is running; MenuFollowsFrontAndLanguage finds it absent without
         // one.
         EXPECT_TRUE(findItem(menu, MenuAction::CopySeriesLink));
     }},
    {"a series goes task by task, each checked once, to its score and the next series",
     [](Lesson& l, std::size_t b) {
         l.startSeries(seedStartingOn(l.optic(b)));
         l.nextTask(); // not before the task is checked
         for (int i = 0; i < core::challengeLength; ++i) {
             const std::size_t on = l.openBench();
             l.showPrediction(on);
             // Checks the same task a second time, which must not upset the way to the next task
             // or to the result.
             l.showPrediction(on);
             // The last task is left without a step onwards, so the finished series still stands
             // on it when the expectations run.
             if (i + 1 < core::challengeLength) l.nextTask();
         }
     },
     [](const Lesson& l, std::size_t b) {
         ASSERT_TRUE(l.series());
         EXPECT_TRUE(l.seriesFinished());
         EXPECT_EQ(l.series()->seed, seedStartingOn(l.optic(b)));
         const core::PredictionView v = l.predictionView(l.openBench());
         // At the end the view offers the result and another series in place of a next task.
         EXPECT_FALSE(v.result.empty());
         EXPECT_TRUE(v.again);
         EXPECT_FALSE(v.next);
     }},
    {"a series taken up from a link stands where it was left",
     [](Lesson& l, std::size_t b) {
         // Index 2 with three answers means that the third task is already answered too. It
         // therefore opens with its prediction shown and the next step on offer, and two of the
         // three answers being right makes the score 2.
         l.resumeSeries(seedStartingOn(l.optic(b)), 2, {true, false, true});
     },
     [](const Lesson& l, std::size_t b) {
         ASSERT_TRUE(l.series());
         EXPECT_EQ(l.series()->index, 2);
         EXPECT_EQ(l.series()->score(), 2);
         const core::Task task = core::challengeSeries(seedStartingOn(l.optic(b)))[2];
         const std::size_t on = benchFor(task.lens);
         EXPECT_EQ(l.openBench(), on);
         EXPECT_EQ(l.lens(on).objx, task.scene.objx);
         EXPECT_TRUE(l.lens(on).prediction.shown);
         EXPECT_TRUE(l.predictionView(on).next);
     }},
    {"a series that does not fit together is not taken up",
     [](Lesson& l, std::size_t) {
         // At index 1 at most two tasks can have been answered, so three answers contradict the
         // index and the call must leave no series behind.
         l.resumeSeries(7, 1, {true, true, true});
     },
     [](const Lesson& l, std::size_t) { EXPECT_FALSE(l.series()); }},
    {"the aids are the lesson's, one setting for every bench, toggled from the menu",
     [](Lesson& l, std::size_t b) {
         l.activate(b);
         // The 1 is the position of the aid in the submenu, the same place as items[1] below, and
         // it switches the scale.
         l.choose(b, MenuAction::Aid, 1);
     },
     [](const Lesson& l, std::size_t b) {
         EXPECT_TRUE(l.aids().scale);
         const auto menu = l.menu(b, core::Front::Desktop);
         const core::MenuItem* aids = findItem(menu, MenuAction::Aid);
         ASSERT_EQ(aids->items.size(), core::aidNames.size());
         EXPECT_TRUE(aids->items[1].checked);
         EXPECT_FALSE(aids->items[0].checked);
         // With nothing hidden, the picture that leaves must be the one on the bench, aids
         // included.
         EXPECT_EQ(core::listing(l.pictureOut(b)), core::listing(l.picture(b).ops()));
         // A bench not drawn yet is drawn with them when it first is.
         EXPECT_FALSE(l.drawn(1 - b));
     }},
};

class LessonSequences : public testing::TestWithParam<core::LensKind> {};

// A failed ASSERT inside a row returns only from that row's lambda, so the remaining rows still
// run; the trace puts the row's name on each failure.
TEST_P(LessonSequences, LeaveTheirState) {
    const std::size_t bench = benchFor(GetParam());
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        Lesson lesson;
        s.commands(lesson, bench);
        s.expect(lesson, bench);
    }
}

// While a prediction hides the image, what leaves is what is shown: the boxes change nothing.
TEST_P(LessonSequences, HiddenPredictionLeavesAsShown) {
    const std::size_t b = benchFor(GetParam());
    Lesson ticked, plain;
    // Both lessons get the same set-up, so the ticks added to one of them afterwards are the only
    // thing that could make their pictures differ.
    for (Lesson* l : {&ticked, &plain}) {
        l->activate(b);
        l->setAids({true, true, true, true});
        l->setPredicting(b, true);
    }
    tickAll(ticked, b);
    EXPECT_EQ(core::listing(ticked.pictureOut(b)), core::listing(plain.pictureOut(b)));
    EXPECT_EQ(core::listing(ticked.pictureOut(b)), core::listing(ticked.picture(b).ops()));
    EXPECT_FALSE(ticked.worksheetAllowed(b));
    EXPECT_FALSE(findItem(ticked.menu(b, core::Front::Desktop), MenuAction::Worksheet)->enabled);
    ticked.showPrediction(b);
    // Showing the prediction lets the ticked boxes through, while the plain lesson is still hiding
    // its image.
    EXPECT_NE(core::listing(ticked.pictureOut(b)), core::listing(plain.pictureOut(b)));
    EXPECT_TRUE(findItem(ticked.menu(b, core::Front::Desktop), MenuAction::Worksheet)->enabled);
}

INSTANTIATE_TEST_SUITE_P(BothLenses, LessonSequences,
                         testing::Values(core::LensKind::Converging, core::LensKind::Diverging));

// A series takes the bench of each task, whichever is open, and leaves the other predicting
// nothing; "Znovu" starts the series after it for everyone.
TEST(Lesson, SeriesOpensEachTasksBench) {
    Lesson l;
    const std::uint32_t seed = 2027;
    const core::Series tasks = core::challengeSeries(seed);
    const Notice n = l.startSeries(seed);
    EXPECT_TRUE(n.has(Notice::Series));
    for (int i = 0; i < core::challengeLength; ++i) {
        // The expected bench comes from the list of tasks made here from the seed, not from the
        // lesson under test.
        const std::size_t on = benchFor(tasks[std::size_t(i)].lens);
        EXPECT_EQ(l.openBench(), on) << i;
        EXPECT_TRUE(l.hasTask(on));
        EXPECT_FALSE(l.hasTask(1 - on));
        EXPECT_EQ(l.predictionView(on).taskLine.empty(), false);
        l.showPrediction(on);
        l.nextTask();
    }
    l.againSeries();
    // The next seed follows from the old one alone, so all who finish series 2027 go on to the
    // same tasks.
    EXPECT_EQ(l.series()->seed, core::nextSeed(seed));
    EXPECT_EQ(l.series()->index, 0);
}

// A lesson travels whole by its link: the open bench and its scene, the aids, a prediction, a
// series at its task with its score; the class's link starts the series afresh.
TEST(Lesson, LinkCarriesTheLessonWhole) {
    Lesson l;
    // Alternating values, so that a flag lost on the way or swapped with its neighbour would show.
    l.setAids({true, false, true, false});
    l.startSeries(2027);
    for (int i = 0; i < 2; ++i) {
        l.showPrediction(l.openBench());
        l.nextTask();
    }
    // The index counts from 0 and the link from 1, so index 2 must appear as task=3 below.
    ASSERT_EQ(l.series()->index, 2);
    const std::string link = l.link(150);
    EXPECT_NE(link.find("challenge=2027&task=3&answers="), std::string::npos) << link;
    EXPECT_NE(link.find("zoom=150"), std::string::npos) << link;

    Lesson again;
    const core::SceneLinkParse parsed = core::parseSceneLink(link);
    // Stops here on a bad parse, since the rest of the test means nothing without a file to open.
    ASSERT_TRUE(parsed.file) << parsed.error;
    EXPECT_EQ(parsed.zoom, 150);
    again.openLink(parsed);
    ASSERT_TRUE(again.series());
    EXPECT_EQ(again.series()->index, 2);
    EXPECT_EQ(again.series()->score(), l.series()->score());
    EXPECT_EQ(again.series()->answered, l.series()->answered);
    EXPECT_EQ(again.openBench(), l.openBench());
    // The casts compare only the scene held in each lens; its prediction is checked separately.
    EXPECT_EQ(static_cast<const core::Scene&>(again.lens(again.openBench())),
              static_cast<const core::Scene&>(l.lens(l.openBench())));
    EXPECT_EQ(again.aids(), l.aids());
    // Two tasks are answered and the third is not, so it has to arrive still hiding its image.
    EXPECT_TRUE(again.lens(again.openBench()).prediction.hiding());
    // Writing the link again from the opened lesson must give the same text, which catches
    // whatever the checks above do not name.
    EXPECT_EQ(again.link(150), link);

    // The class's link: the seed alone, every pupil at task 1.
    const std::string forClass = l.seriesLink();
    EXPECT_NE(forClass.find("challenge=2027"), std::string::npos) << forClass;
    EXPECT_EQ(forClass.find("task="), std::string::npos) << forClass;
    Lesson pupil;
    pupil.openLink(core::parseSceneLink(forClass));
    ASSERT_TRUE(pupil.series());
    EXPECT_EQ(pupil.series()->index, 0);
    // The link carries no tasks, so the pupil's lesson has to rebuild the same ones from the seed.
    EXPECT_EQ(pupil.series()->tasks, l.series()->tasks);
}

// A prediction travels by name: the link opens the scene as one, hidden.
TEST(Lesson, PredictionTravelsInTheLink) {
    Lesson l;
    l.openScene(core::readyCases(core::LensKind::Diverging)[0].file);
    l.setPredicting(l.openBench(), true);
    const std::string link = l.link();
    EXPECT_NE(link.find("predict=1"), std::string::npos) << link;
    Lesson opened;
    opened.openLink(core::parseSceneLink(link));
    EXPECT_EQ(opened.openBench(), l.openBench());
    EXPECT_TRUE(opened.lens(opened.openBench()).prediction.hiding());
    // The pictures are compared while both lessons hide the image, so the link must not give it
    // away either.
    EXPECT_EQ(core::listing(opened.pictureOut(opened.openBench())),
              core::listing(l.pictureOut(l.openBench())));
}

// The menu: the items each front end has, and its texts in the language chosen.
TEST(Lesson, MenuFollowsFrontAndLanguage) {
    Lesson l;
    const auto desktop = l.menu(0, core::Front::Desktop);
    const auto page = l.menu(0, core::Front::Page);
    EXPECT_TRUE(findItem(desktop, MenuAction::SavePdf));
    EXPECT_TRUE(findItem(desktop, MenuAction::RestoreLast));
    EXPECT_FALSE(findItem(desktop, MenuAction::CopyLink));
    EXPECT_FALSE(findItem(page, MenuAction::SavePdf));
    EXPECT_TRUE(findItem(page, MenuAction::CopyLink));
    // No series is running in this lesson, so there is no link of one to copy.
    EXPECT_FALSE(findItem(page, MenuAction::CopySeriesLink));
    EXPECT_EQ(desktop[0].text, "Kopírovat obrázek");
    const Notice n = l.chooseLanguage("en");
    EXPECT_TRUE(n.has(Notice::Language));
    EXPECT_EQ(l.menu(0, core::Front::Desktop)[0].text, "Copy picture");
    // Goes back to Czech, the language the test began with.
    l.chooseLanguage("cs");
}

} // namespace
