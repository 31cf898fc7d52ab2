// Prediction mode and practice series through the real windows: the picture hides the image
// until "Ukázat", the predicted arrow moves by keys and by the mouse, the panel says how the
// prediction compares, a new scene restarts it, and a series runs through both windows.
#include "core/formats/svg.h"
#include "core/optics/cases.h"
#include "core/optics/challenge.h"
#include "core/optics/pointer.h"
#include "core/ui/language.h"
#include "lens_rendered.h"
#include "platform/texts.h"
#include "rendered.h"
#include "tests/window_fixture.h"
#include "windows/commandline.h"
#include "windows/predictpanel.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>

namespace {

using core::LensKind;

QString czech(const char* utf8) {
    return QString::fromUtf8(utf8);
}

LensKind kindOf(LensForm* form) {
    return form == Form1 ? LensKind::Converging : LensKind::Diverging;
}

core::Lens& lensOf(LensForm* form) {
    return form == Form1 ? static_cast<core::Lens&>(Unit1::lens())
                         : static_cast<core::Lens&>(Unit2::lens());
}

// The item of the window's menu with that text.
QAction* item(LensForm* form, core::TextKey key) {
    for (QAction* a : form->contextMenu()->actions())
        if (a->text() == platform::qtText(key)) return a;
    ADD_FAILURE() << "no item " << core::text(key);
    return nullptr;
}

// A prediction still to be made, its arrow at `tip` (where it starts unless given).
core::Prediction hiding(LensKind kind, std::optional<core::Point> tip = {}) {
    core::Prediction p;
    p.on = true;
    p.tip = tip.value_or(core::predictedStart(kind));
    return p;
}

// The picture the core draws for the window's scene and aids with that prediction.
QImage expectedPicture(LensForm* form, const core::Prediction& p) {
    core::Lens& lens = lensOf(form);
    return renderedImage(core::pictureOf(kindOf(form), lens, lens.aids, p));
}

QImage shownPicture(LensForm* form) {
    return pixelsOf(form->Image1->picture());
}

// The button of a word in its group, as the panel orders them.
QRadioButton* buttonOf(PredictPanel* panel, core::Size s) {
    return panel->sizes[s == core::Size::Enlarged ? 0 : s == core::Size::Reduced ? 1 : 2];
}
QRadioButton* buttonOf(PredictPanel* panel, core::Orientation o) {
    return panel->orientations[o == core::Orientation::Inverted ? 0 : 1];
}
QRadioButton* buttonOf(PredictPanel* panel, core::Reality r) {
    return panel->realities[r == core::Reality::Real ? 0 : 1];
}

class Prediction : public Windows {
protected:
    void SetUp() override {
        Unit1::lens().prediction = {};
        Unit2::lens().prediction = {};
        Windows::SetUp();
    }
    void TearDown() override {
        if (LensForm::challenge()) LensForm::stopChallenge();
        Windows::TearDown();
        Unit1::lens().prediction = {};
        Unit2::lens().prediction = {};
    }

    // The focus on a control, its window active.
    static void focusOn(QWidget* w) {
        w->window()->activateWindow();
        settle([w] { return QApplication::activeWindow() == w->window(); });
        w->setFocus(Qt::OtherFocusReason);
    }

    static std::array<QCheckBox*, 5> boxes(LensForm* f) {
        return {f->CheckBox1, f->CheckBox2, f->CheckBox3, f->CheckBox4, f->CheckBox5};
    }

    // A press, moves and a release of the left button in the picture, at picture pixels.
    static void drag(LensForm* f, QPoint from, std::initializer_list<QPoint> through) {
        QTest::mousePress(f->Image1, Qt::LeftButton, {}, from);
        for (QPoint p : through)
            QTest::mouseMove(f->Image1, p);
        QTest::mouseRelease(f->Image1, Qt::LeftButton, {}, *(through.end() - 1));
        settle();
    }
};

// Both lens windows: the main one as it is, the diverging one opened by "Rozptylka".
template <class Bench> class EveryWindow : public Prediction {
protected:
    static constexpr LensKind bench = Bench::kind;
    void inWindow(const std::function<void(LensForm*)>& steps) {
        if constexpr (bench == LensKind::Converging) {
            steps(Form1);
        } else {
            EXPECT_TRUE(openForm2([&] {
                steps(Form2);
                click(Form2->BitBtn2);
            }));
        }
    }
};

template <LensKind K> struct Bench { static constexpr LensKind kind = K; };
using Benches = ::testing::Types<Bench<LensKind::Converging>, Bench<LensKind::Diverging>>;
TYPED_TEST_SUITE(EveryWindow, Benches);

TYPED_TEST(EveryWindow, HidesTheImageUntilShownAndComesBackExactlyWhenOff) {
    this->inWindow([&](LensForm* form) {
        const LensKind kind = TestFixture::bench;
        core::Lens& lens = lensOf(form);
        // A case with every box ticked whose image lies in the picture.
        const auto cases = core::readyCases(kind);
        const auto withImage = std::find_if(cases.begin(), cases.end(),
                                            [](const core::ReadyCase& c) { return c.formsImage; });
        ASSERT_NE(withImage, cases.end());
        form->openScene(withImage->file);
        this->settle();
        const QImage before = shownPicture(form);
        const QString spokenBefore = form->Image1->description();
        ASSERT_EQ(before, expectedPicture(form, {}));

        QAction* mode = item(form, "menu.predict");
        ASSERT_TRUE(mode->isCheckable());
        mode->trigger();
        this->settle();
        EXPECT_TRUE(mode->isChecked());
        EXPECT_EQ(shownPicture(form), expectedPicture(form, hiding(kind)));
        EXPECT_NE(shownPicture(form), before);
        for (QCheckBox* box : this->boxes(form)) {
            EXPECT_FALSE(box->isEnabled());
            EXPECT_TRUE(box->isChecked());
        }
        // Said without the image, as the picture is drawn.
        auto bare = core::makeLens(kind);
        static_cast<core::Scene&>(*bare) = static_cast<const core::Scene&>(lens);
        bare->p1on = bare->p2on = bare->p3on = bare->obrazon = bare->infoon = 0;
        EXPECT_EQ(form->Image1->description().toStdString(),
                  bare->popis(core::Controls{form->ScrollBar1->value(), form->ScrollBar2->value(),
                                             form->ScrollBar3->value()}));

        // The panel beside the window, its arrow control focused, taking the arrow keys.
        PredictPanel* panel = form->predictPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_GT(panel->frameGeometry().left(), form->frameGeometry().right());
        EXPECT_EQ(this->focused(), panel->arrow);
        const core::Point start = core::predictedStart(kind);
        this->key(Qt::Key_Right);
        this->key(Qt::Key_Right);
        this->key(Qt::Key_Up);
        this->key(Qt::Key_Left, Qt::ControlModifier);
        const core::Point moved{start.x + 9, start.y - 5};
        EXPECT_EQ(form->prediction().tip, moved);
        EXPECT_EQ(shownPicture(form), expectedPicture(form, hiding(kind, moved)));

        // The image's words, by the keyboard: Tab to a group, Space picks.
        const core::TrueImage truth = core::trueImage(kind, lens);
        for (QRadioButton* b :
             {buttonOf(panel, truth.words.size), buttonOf(panel, truth.words.orientation),
              buttonOf(panel, truth.words.reality)}) {
            b->setFocus(Qt::TabFocusReason);
            this->key(Qt::Key_Space);
        }
        // The tip onto the image's by the mouse, from anywhere the press takes nothing else.
        this->drag(form, {truth.tip.x + 40, truth.tip.y + 30}, {{truth.tip.x, truth.tip.y}});
        EXPECT_EQ(form->prediction().tip, truth.tip);
        // Enter on "Ukázat", wherever the focus is in the panel.
        panel->arrow->setFocus();
        this->key(Qt::Key_Return);
        this->settle();
        core::Prediction shown = hiding(kind, truth.tip);
        shown.words = truth.words;
        shown.shown = true;
        EXPECT_EQ(form->prediction(), shown);
        EXPECT_EQ(shownPicture(form), expectedPicture(form, shown));
        const QString said = panel->feedback->text();
        EXPECT_TRUE(
            said.startsWith(czech("Vrchol předpovědi je 0 px od vrcholu obrazu. Správně: ")))
            << said.toStdString();
        EXPECT_FALSE(said.contains(czech("Chybně")));
        for (QWidget* w :
             {static_cast<QWidget*>(panel->arrow), static_cast<QWidget*>(panel->showButton),
              static_cast<QWidget*>(panel->noImage)})
            EXPECT_FALSE(w->isEnabled());
        // Shown, the arrow stays where it was put.
        this->drag(form, {100, 100}, {{120, 120}});
        EXPECT_EQ(form->prediction().tip, truth.tip);

        // Off: the picture, the boxes and the words exactly as before.
        mode->trigger();
        this->settle();
        EXPECT_FALSE(mode->isChecked());
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(shownPicture(form), before);
        EXPECT_EQ(form->Image1->description(), spokenBefore);
        for (QCheckBox* box : this->boxes(form)) {
            EXPECT_TRUE(box->isEnabled());
            EXPECT_TRUE(box->isChecked());
        }
    });
}

// Any new scene while the mode is on is a new prediction: the arrow back at its start,
// nothing picked, no feedback, the image hidden again, a ready-made case too.
TYPED_TEST(EveryWindow, ANewSceneRestartsThePrediction) {
    this->inWindow([&](LensForm* form) {
        const LensKind kind = TestFixture::bench;
        form->setPredicting(true);
        PredictPanel* panel = form->predictPanel();
        const auto predictAndShow = [&] {
            this->drag(form, {700, 100}, {{710, 120}});
            this->click(panel->sizes[0]);
            this->click(panel->showButton);
            ASSERT_TRUE(form->prediction().shown);
            ASSERT_FALSE(panel->feedback->text().isEmpty());
        };
        const auto expectRestarted = [&] {
            EXPECT_EQ(form->prediction(), hiding(kind));
            EXPECT_EQ(panel->words(), core::ImageWords{});
            EXPECT_FALSE(panel->feedback->isVisible());
            EXPECT_TRUE(panel->showButton->isEnabled());
            EXPECT_EQ(shownPicture(form), expectedPicture(form, hiding(kind)));
        };
        predictAndShow();
        this->focusOn(form->ScrollBar2);
        this->key(Qt::Key_Right);
        expectRestarted();

        // The object dragged: the press on its tip takes the object, not the prediction.
        predictAndShow();
        const core::Point tip{lensOf(form).objx, lensOf(form).objy};
        this->drag(form, {tip.x, tip.y}, {{tip.x - 20, tip.y}});
        EXPECT_EQ(lensOf(form).objx, tip.x - 20);
        expectRestarted();

        const auto cases = core::readyCases(kind);
        predictAndShow();
        QMenu* menu = item(form, "menu.readyCases")->menu();
        // Named by the object's place alone while predicting, as before once the mode ends.
        for (std::size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(menu->actions()[qsizetype(i)]->text(),
                      platform::qtString(cases[i].name(true)));
        menu->actions().back()->trigger();
        this->settle();
        EXPECT_EQ(static_cast<const core::Scene&>(lensOf(form)).objx, cases.back().file.scene.objx);
        expectRestarted();
        // The boxes the case ticks are ticked, still disabled, and draw nothing yet.
        for (QCheckBox* box : this->boxes(form))
            EXPECT_FALSE(box->isEnabled());
        form->setPredicting(false);
        EXPECT_EQ(menu->actions().back()->text(), platform::qtString(cases.back().name()));
    });
}

// Over the object's tip, the predicted arrow's tip is taken first; the pointer says so.
TEST_F(Prediction, ThePredictedTipIsTakenBeforeTheObject) {
    Form1->setPredicting(true);
    const core::Point object{Unit1::lens().objx, Unit1::lens().objy};
    drag(Form1, {700, 100}, {{object.x, object.y}});
    ASSERT_EQ(Form1->prediction().tip, object);
    QTest::mouseMove(Form1->Image1, {object.x + 3, object.y - 3});
    EXPECT_EQ(Form1->Image1->cursor().shape(), Qt::SizeAllCursor);
    drag(Form1, {object.x + 3, object.y - 3}, {{object.x + 100, object.y + 50}});
    EXPECT_EQ(Form1->prediction().tip, (core::Point{object.x + 100, object.y + 50}));
    EXPECT_EQ(Unit1::lens().objx, object.x);
    EXPECT_EQ(Unit1::lens().objy, object.y);
    // A finger reaches further, before the object's tip, as on the page.
    drag(Form1, {object.x + 100, object.y + 50}, {{object.x + 14, object.y - 12}});
    static QPointingDevice* finger = QTest::createTouchDevice();
    QTest::touchEvent(Form1->Image1, finger).press(0, {object.x, object.y}, Form1->Image1);
    QTest::touchEvent(Form1->Image1, finger).move(0, {object.x + 50, object.y}, Form1->Image1);
    QTest::touchEvent(Form1->Image1, finger).release(0, {object.x + 50, object.y}, Form1->Image1);
    settle();
    EXPECT_EQ(Form1->prediction().tip, (core::Point{object.x + 50, object.y}));
    EXPECT_EQ(Unit1::lens().objx, object.x);
    // The mouse there takes the object.
    drag(Form1, {object.x, object.y}, {{object.x - 10, object.y}});
    EXPECT_EQ(Unit1::lens().objx, object.x - 10);
    // The focal point, away from the predicted tip, is still dragged as before.
    drag(Form1, {Unit1::lens().fx, core::axisY}, {{Unit1::lens().fx + 10, core::axisY}});
    EXPECT_EQ(Form1->ScrollBar3->value(), 410);
}

// "obraz neexistuje" disables the words; for an object in the focal point it is right.
TEST_F(Prediction, NoImageIsAPrediction) {
    Form1->ScrollBar2->setValue(Unit1::lens().fx);
    Form1->setPredicting(true);
    PredictPanel* panel = Form1->predictPanel();
    click(panel->noImage);
    for (QRadioButton* b : {panel->sizes[0], panel->orientations[1], panel->realities[0]})
        EXPECT_FALSE(b->isEnabled());
    click(panel->showButton);
    EXPECT_EQ(panel->feedback->text(),
              czech("Správně: obraz neexistuje, předmět stojí v ohnisku."));
    // Another scene: a converging image, the words to pick again.
    Form1->ScrollBar2->setValue(Unit1::lens().fx - 100);
    EXPECT_FALSE(panel->noImage->isChecked());
    EXPECT_TRUE(panel->sizes[0]->isEnabled());
    click(panel->noImage);
    click(panel->showButton);
    EXPECT_TRUE(panel->feedback->text().endsWith(czech(" Obraz přitom existuje.")))
        << panel->feedback->text().toStdString();
}

// The panel keeps beside its window, its size, and its language.
TEST_F(Prediction, ThePanelFollowsTheWindow) {
    Form1->setPredicting(true);
    PredictPanel* panel = Form1->predictPanel();
    const int fontAt100 = panel->font().pixelSize() > 0 ? panel->font().pixelSize()
                                                        : int(panel->font().pointSizeF() * 10);
    const int widthAt100 = panel->width();
    focusOn(Form1->BitBtn1);
    key(Qt::Key_Plus, Qt::ControlModifier);
    key(Qt::Key_Plus, Qt::ControlModifier);
    key(Qt::Key_Plus, Qt::ControlModifier);
    settle();
    ASSERT_EQ(Form1->zoomPercent(), 200);
    const int fontAt200 = panel->font().pixelSize() > 0 ? panel->font().pixelSize()
                                                        : int(panel->font().pointSizeF() * 10);
    EXPECT_NEAR(fontAt200, 2 * fontAt100, 1);
    EXPECT_GT(panel->width(), widthAt100 * 3 / 2);
    EXPECT_GT(panel->frameGeometry().left(), Form1->frameGeometry().right());

    // No room on the right: on the left.
    const QRect screen = Form1->screen()->availableGeometry();
    Form1->move(screen.right() - Form1->frameGeometry().width() - 10, 40);
    settle();
    EXPECT_LT(panel->frameGeometry().right(), Form1->frameGeometry().left());

    // Another language: every text of the panel in it.
    ASSERT_TRUE(LensForm::chooseLanguage("en"));
    EXPECT_EQ(panel->showButton->text(), platform::qtString(core::textIn("en", "predict.show")));
    EXPECT_EQ(panel->windowTitle(), platform::qtString(core::textIn("en", "predict.title")));
    EXPECT_EQ(panel->sizes[0]->text(), platform::qtString(core::textIn("en", "panel.enlarged")));
    ASSERT_TRUE(LensForm::chooseLanguage("cs"));
    EXPECT_EQ(panel->showButton->text(), czech("Ukázat"));
}

// The panel is reached by Tab from its arrow through every control, and F6 goes between it
// and the window.
TEST_F(Prediction, TheKeyboardReachesEverything) {
    item(Form1, "menu.predict")->trigger();
    settle();
    PredictPanel* panel = Form1->predictPanel();
    ASSERT_EQ(focused(), panel->arrow);
    QList<QWidget*> reached;
    for (int i = 0; i < 12 && !reached.contains(focused()); ++i) {
        reached << focused();
        key(Qt::Key_Tab);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(panel->sizes[0]), static_cast<QWidget*>(panel->orientations[0]),
          static_cast<QWidget*>(panel->realities[0]), static_cast<QWidget*>(panel->noImage),
          static_cast<QWidget*>(panel->showButton)})
        EXPECT_TRUE(reached.contains(w)) << w->metaObject()->className();
    // Within a group the arrow keys pick.
    panel->sizes[0]->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_EQ(Form1->prediction().words.size, core::Size::Enlarged);
    key(Qt::Key_Down);
    EXPECT_EQ(panel->words().size, core::Size::Reduced);
    EXPECT_EQ(Form1->prediction().words.size, core::Size::Reduced);

    key(Qt::Key_F6);
    settle([] { return QApplication::activeWindow() == Form1; });
    EXPECT_EQ(QApplication::activeWindow(), Form1);
    key(Qt::Key_F6);
    settle([panel] { return QApplication::activeWindow() == panel; });
    EXPECT_EQ(focused(), panel->arrow);
}

// The series' driver: answers each task in its window, right but for the second, and asks
// for the next one, until the score is shown. Each step that opens or closes the diverging
// window is posted, so that its modal showing runs inside the event loop that drives it.
class Series : public Prediction {
protected:
    // One step; true once the series is over and checked.
    bool step() {
        const core::Challenge* c = LensForm::challenge();
        if (!c || posted_) return false;
        const core::Task& task = c->task();
        LensForm* form = task.lens == LensKind::Converging ? static_cast<LensForm*>(Form1) : Form2;
        if ((form == Form2) != Form2->isShowingModal()) return false;
        PredictPanel* panel = form->predictPanel();
        if (!panel || !panel->isVisible()) return false;
        const int i = c->index;
        if (!c->answered[std::size_t(i)]) {
            // The keys go to the task, in whichever window it is.
            if (focused() != panel->arrow && ++waits_ < 20) return false;
            EXPECT_EQ(focused(), panel->arrow) << "task " << i + 1;
            waits_ = 0;
            windows.push_back(task.lens);
            // The task is set through the bars, which cannot move it meanwhile.
            EXPECT_EQ(static_cast<const core::Scene&>(lensOf(form)).objx, task.scene.objx);
            EXPECT_EQ(lensOf(form).objy, task.scene.objy);
            EXPECT_EQ(lensOf(form).fx, task.scene.fx);
            EXPECT_FALSE(form->ScrollBar2->isEnabled());
            EXPECT_EQ(panel->taskLine->text(), czech("Úloha %1 z 5").arg(i + 1));
            EXPECT_EQ(panel->seriesLine->text(), czech("Série %1").arg(c->seed));
            EXPECT_EQ(shownPicture(form), expectedPicture(form, hiding(task.lens)));
            answer(form, task, i != 1);
            return false;
        }
        if (c->answered[core::challengeLength - 1]) {
            result = panel->result->text();
            EXPECT_TRUE(panel->again->isVisible());
            EXPECT_FALSE(panel->next->isVisible());
            return true;
        }
        post([panel] { click(panel->next); });
        return false;
    }

    // Answers by the mouse: the words of the image (one wrong when not `right`), the tip
    // dragged onto the image's tip, "Ukázat".
    void answer(LensForm* form, const core::Task& task, bool right) {
        PredictPanel* panel = form->predictPanel();
        const core::TrueImage truth = core::trueImage(task.lens, task.scene);
        if (!truth.exists) {
            click(panel->noImage);
        } else {
            click(buttonOf(panel, truth.words.size));
            click(buttonOf(panel, truth.words.orientation));
            click(buttonOf(panel, truth.words.reality));
            // Nothing else is taken in a series: the object stays, the tip comes.
            drag(form, {task.scene.objx, task.scene.objy}, {{truth.tip.x, truth.tip.y}});
        }
        if (!right)
            click(panel->noImage->isChecked() ? static_cast<QWidget*>(panel->noImage)
                                              : panel->sizes[2]);
        if (!right && truth.words.size == core::Size::Same) click(panel->sizes[0]);
        click(panel->showButton);
        const QString said = panel->feedback->text();
        EXPECT_TRUE(said.endsWith(right ? czech(" Úloha je správně.") : czech(" Úloha je špatně.")))
            << said.toStdString();
    }

    void post(std::function<void()> action) {
        posted_ = true;
        QTimer::singleShot(0, [this, action] {
            posted_ = false;
            action();
        });
    }

    // Runs the series from `seed` to its end.
    void drive(std::uint32_t seed) {
        bool done = false;
        duringNestedLoop(
            [&] {
                post([seed] { LensForm::startChallenge(seed); });
                for (int pass = 0; pass < 2000 && !done; ++pass)
                    QCoreApplication::processEvents();
            },
            [&] { return done = done || step(); });
    }

    std::vector<LensKind> windows; // the window each task was answered in
    QString result;
    bool posted_ = false;
    int waits_ = 0;
};

TEST_F(Series, RunsThroughBothWindowsToTheScore) {
    // A series whose diverging task is neither the first nor the last, so that it opens the
    // diverging window and closes it again.
    // The series after it starts in the main window too.
    std::uint32_t seed = 1;
    while (core::challengeSeries(seed)[0].lens == LensKind::Diverging ||
           core::challengeSeries(seed)[4].lens == LensKind::Diverging ||
           core::challengeSeries(core::nextSeed(seed))[0].lens == LensKind::Diverging)
        ++seed;
    const core::Series tasks = core::challengeSeries(seed);
    drive(seed);
    std::vector<LensKind> expected;
    for (const core::Task& t : tasks)
        expected.push_back(t.lens);
    EXPECT_EQ(windows, expected);
    EXPECT_EQ(result, czech("Hotovo, správně: 4 z 5."));
    ASSERT_NE(LensForm::challenge(), nullptr);
    EXPECT_EQ(LensForm::challenge()->score(), 4);
    EXPECT_FALSE(Form2->isShowingModal());

    // "Znovu": the series after it, from task 1; "Ukončit procvičování": the mode off in both
    // windows, the bars and boxes back.
    click(Form1->predictPanel()->again);
    settle();
    ASSERT_NE(LensForm::challenge(), nullptr);
    EXPECT_EQ(LensForm::challenge()->seed, core::nextSeed(seed));
    EXPECT_EQ(LensForm::challenge()->index, 0);
    PredictPanel* panel = Form1->predictPanel();
    EXPECT_FALSE(panel->result->isVisible());
    EXPECT_EQ(panel->taskLine->text(), czech("Úloha 1 z 5"));
    EXPECT_TRUE(panel->stop->isVisible());
    click(panel->stop);
    settle();
    EXPECT_EQ(LensForm::challenge(), nullptr);
    for (LensForm* f : {static_cast<LensForm*>(Form1), static_cast<LensForm*>(Form2)}) {
        EXPECT_FALSE(f->predicting());
        EXPECT_TRUE(f->ScrollBar2->isEnabled());
        EXPECT_TRUE(f->CheckBox1->isEnabled());
    }
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(shownPicture(Form1), expectedPicture(Form1, {}));
}

// Nothing that leaves the program gives a hidden prediction away: the saved pictures and the
// printed calls are the picture shown, which no ticked box changes; the saved scene opens
// afresh as the same prediction; the worksheet waits until the prediction is shown.
TYPED_TEST(EveryWindow, NothingLeavesThatTheScreenHides) {
    this->inWindow([&](LensForm* form) {
        const LensKind kind = TestFixture::bench;
        LensForm::setAids({true, true, true, true});
        core::SceneFile ticked = core::readyCases(kind)[0].file;
        form->openScene(ticked);
        form->setPredicting(true);
        this->settle();
        core::Scene bare = ticked.scene;
        bare.p1on = bare.p2on = bare.p3on = bare.obrazon = bare.infoon = 0;
        const std::vector<core::Op> asShown =
            core::pictureOf(kind, bare, form->aids(), hiding(kind));
        EXPECT_EQ(core::listing(form->pictureOps()), core::listing(asShown));
        EXPECT_EQ(shownPicture(form), renderedImage(asShown));
        EXPECT_FALSE(item(form, "menu.worksheet")->isEnabled());

        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("p.png")),
                      svg = dir.filePath(QStringLiteral("p.svg")),
                      scene = dir.filePath(QStringLiteral("p.vireska"));
        ASSERT_TRUE(form->savePicture(png, LensForm::PictureFormat::Png));
        ASSERT_TRUE(form->savePicture(svg, LensForm::PictureFormat::Svg));
        ASSERT_TRUE(form->saveSceneFile(scene));
        EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), shownPicture(form));
        QFile svgFile(svg);
        ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(svgFile.readAll().toStdString(),
                  core::pictureSvg(asShown, form->windowTitle().toStdString()));
        QFile sceneFile(scene);
        ASSERT_TRUE(sceneFile.open(QIODevice::ReadOnly));
        EXPECT_TRUE(sceneFile.readAll().contains("\npredict = 1\n"));

        // Opened afresh: the same prediction, hidden.
        form->setPredicting(false);
        this->settle();
        ASSERT_FALSE(form->predicting());
        EXPECT_TRUE(form->openSceneFile(scene));
        this->settle();
        EXPECT_TRUE(form->predicting());
        EXPECT_EQ(shownPicture(form), renderedImage(asShown));

        form->showPrediction();
        this->settle();
        EXPECT_TRUE(item(form, "menu.worksheet")->isEnabled());
        EXPECT_NE(shownPicture(form), renderedImage(asShown));
    });
}

// While a series holds its task, the menu offers no other scene and the bars are disabled;
// "Předpověď" off ends the series.
TEST_F(Series, HoldsItsTaskUntilEnded) {
    std::uint32_t seed = 1;
    while (core::challengeSeries(seed)[0].lens != LensKind::Converging)
        ++seed;
    LensForm::startChallenge(seed);
    settle();
    ASSERT_NE(LensForm::challenge(), nullptr);
    EXPECT_TRUE(Form1->predicting());
    EXPECT_FALSE(item(Form1, "menu.startupScene")->isEnabled());
    EXPECT_FALSE(item(Form1, "menu.readyCases")->isEnabled());
    EXPECT_TRUE(item(Form1, "menu.predict")->isChecked());
    // Its tasks' answers stay unprinted while it runs.
    EXPECT_FALSE(item(Form1, "menu.worksheet")->isEnabled());
    const std::array<int, 3> bars{Form1->ScrollBar1->value(), Form1->ScrollBar2->value(),
                                  Form1->ScrollBar3->value()};
    // A press on the focal point puts the predicted tip there, F stays.
    drag(Form1, {Unit1::lens().fx, core::axisY}, {{Unit1::lens().fx + 30, core::axisY - 20}});
    EXPECT_EQ((std::array<int, 3>{Form1->ScrollBar1->value(), Form1->ScrollBar2->value(),
                                  Form1->ScrollBar3->value()}),
              bars);
    EXPECT_EQ(Form1->prediction().tip, (core::Point{Unit1::lens().fx + 30, core::axisY - 20}));

    item(Form1, "menu.predict")->trigger();
    settle();
    EXPECT_EQ(LensForm::challenge(), nullptr);
    EXPECT_FALSE(Form1->predicting());
    EXPECT_TRUE(item(Form1, "menu.startupScene")->isEnabled());
    EXPECT_TRUE(Form1->ScrollBar2->isEnabled());
}

} // namespace

namespace {

// vireska --challenge SEED starts the same series a lesson link starts in the page.
TEST(ChallengeCommandLine, TakesASeedOrRefusesItInOneLine) {
    const std::string refused = "challenge %1 není číslo série (povoleno: 0–4294967295)";
    const struct {
        std::vector<const char*> args;
        std::optional<std::uint32_t> seed;
        std::string error;
        const char* scene;
    } cases[] = {
        {{"--challenge", "2027"}, 2027u, "", nullptr},
        {{"--challenge=4294967295", "lekce.vireska"}, 4294967295u, "", "lekce.vireska"},
        {{"lekce.vireska", "--challenge", "0"}, 0u, "", "lekce.vireska"},
        {{}, std::nullopt, "", nullptr},
        {{"--challenge"}, std::nullopt, core::substitute(refused, {"„“"}), nullptr},
        {{"--challenge", "-5"}, std::nullopt, core::substitute(refused, {"„-5“"}), nullptr},
        {{"--challenge=4294967296"},
         std::nullopt,
         core::substitute(refused, {"„4294967296“"}),
         nullptr},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv{const_cast<char*>("vireska")};
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        SCOPED_TRACE(c.args.empty() ? "" : c.args[0]);
        const CommandLine command = readCommandLine(int(argv.size()), argv.data());
        EXPECT_EQ(command.challenge, c.seed);
        EXPECT_EQ(command.error, c.error);
        EXPECT_STREQ(command.sceneFile, c.scene);
    }
}

} // namespace
