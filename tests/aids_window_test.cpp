// The teaching aids, the typed scene and the other focal point through the real windows: the
// aids are one setting of both windows, travel in scene files, a typed scene moves the scroll
// bars as a drag does, and the far focal point is dragged mirrored.
#include "core/formats/numfmt.h"
#include "core/optics/cases.h"
#include "core/optics/pointer.h"
#include "nested_loop.h"
#include "platform/texts.h"
#include "rendered.h"
#include "tests/window_fixture.h"
#include "windows/typeddialog.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using core::LensKind;

// The picture the core draws for a scene with these aids, as the window must show it.
QImage renderedWith(LensKind kind, const core::Scene& scene, const core::Aids& aids) {
    return renderedImage(core::pictureOf(kind, scene, aids));
}

const core::Scene& sceneOf(LensForm* form) {
    return form == Form1 ? static_cast<const core::Scene&>(Unit1::lens())
                         : static_cast<const core::Scene&>(Unit2::lens());
}

LensKind kindOf(LensForm* form) {
    return form == Form1 ? LensKind::Converging : LensKind::Diverging;
}

// The item of the window's menu with that text, in a submenu too.
QAction* item(LensForm* form, core::TextKey key) {
    const QString text = platform::qtText(key);
    QList<QAction*> actions = form->contextMenu()->actions();
    while (!actions.isEmpty()) {
        QAction* a = actions.takeFirst();
        if (a->text() == text) return a;
        if (a->menu()) actions += a->menu()->actions();
    }
    ADD_FAILURE() << "no item " << text.toStdString();
    return nullptr;
}

QList<QAction*> aidItems(LensForm* form) {
    return item(form, "menu.aids")->menu()->actions();
}

core::Aids checkedAids(LensForm* form) {
    core::Aids shown;
    const QList<QAction*> items = aidItems(form);
    for (std::size_t i = 0; i < core::aidNames.size(); ++i)
        shown.*core::aidFlags[i] = items[qsizetype(i)]->isChecked();
    return shown;
}

class Aids : public Windows {
protected:
    void SetUp() override {
        Windows::SetUp();
        // The diverging window's scene and picture, drawn though the window is hidden.
        Form2->openScene(core::startupScene(LensKind::Diverging));
        Form2->CheckBox5->setChecked(true);
        settle();
        ops1.clear();
        ops2.clear();
    }

    // Both windows show the aids: the lenses hold them, the menus tick them, the pictures
    // are the core's pictures with them.
    void expectAids(const core::Aids& aids) {
        EXPECT_EQ(Unit1::lens().aids, aids);
        EXPECT_EQ(Unit2::lens().aids, aids);
        for (LensForm* form : {static_cast<LensForm*>(Form1), static_cast<LensForm*>(Form2)}) {
            SCOPED_TRACE(form->windowTitle().toStdString());
            EXPECT_EQ(checkedAids(form), aids);
            EXPECT_EQ(form->Image1->picture(), renderedWith(kindOf(form), sceneOf(form), aids));
        }
    }

    QTemporaryDir dir;
};

TEST_F(Aids, TheMenuSetsEachAidForBothWindows) {
    const QList<QAction*> items = aidItems(Form1);
    QStringList texts;
    for (QAction* a : items) {
        texts << a->text();
        EXPECT_TRUE(a->isCheckable());
    }
    EXPECT_EQ(texts, QStringList({QString::fromUtf8("Značky 2F a 2F´"),
                                  QString::fromUtf8("Měřítko v centimetrech"),
                                  QString::fromUtf8("Ukazatel obrazu mimo obrázek"),
                                  QString::fromUtf8("Silné čáry pro zadní lavice")}));
    const QImage plain1 = Form1->Image1->picture(), plain2 = Form2->Image1->picture();

    // Each aid on in turn, from one window's menu and then the other's.
    core::Aids on;
    for (std::size_t i = 0; i < core::aidNames.size(); ++i) {
        SCOPED_TRACE(core::aidNames[i]);
        LensForm* from = i % 2 ? static_cast<LensForm*>(Form2) : Form1;
        aidItems(from)[qsizetype(i)]->trigger();
        on.*core::aidFlags[i] = true;
        expectAids(on);
        EXPECT_NE(Form1->Image1->picture(), plain1);
        // One full redraw in each window.
        EXPECT_EQ(takeRedraws(ops1), 1);
        EXPECT_EQ(takeRedraws(ops2), 1);
    }

    // And off again, in the other order: the plain pictures come back.
    for (std::size_t i = core::aidNames.size(); i-- > 0;) {
        aidItems(i % 2 ? Form1 : static_cast<LensForm*>(Form2))[qsizetype(i)]->trigger();
        on.*core::aidFlags[i] = false;
        expectAids(on);
    }
    EXPECT_EQ(Form1->Image1->picture(), plain1);
    EXPECT_EQ(Form2->Image1->picture(), plain2);
}

TEST_F(Aids, The2FMarksAreDrawnAndGoneAgain) {
    const QStringList plain = ops1.lines();
    const auto marks = [](const LensForm* form) {
        QStringList found;
        for (const std::string& op : core::listing(form->picture().ops()))
            if (QString::fromStdString(op).contains(QStringLiteral("2F"))) found << "2F";
        return found.size();
    };
    Form1->kresby();
    EXPECT_EQ(marks(Form1), 0);
    aidItems(Form1)[0]->trigger();
    // 2F and 2F´ in each window.
    EXPECT_GE(marks(Form1), 2);
    EXPECT_GE(marks(Form2), 2);
    // Saved and printed pictures carry them too.
    EXPECT_EQ(core::listing(Form1->pictureOps()), core::listing(Form1->picture().ops()));
    aidItems(Form2)[0]->trigger();
    EXPECT_EQ(marks(Form1), 0);
    EXPECT_EQ(core::listing(Form1->picture().ops()),
              core::listing(core::pictureOf(LensKind::Converging, Unit1::lens())));
}

// A window that has not drawn yet draws nothing for the aids; it shows them when it opens.
TEST_F(Windows, AnAidWaitsForTheWindowNotYetOpened) {
    ASSERT_FALSE(Form2->Image1->hasPicture());
    aidItems(Form1)[1]->trigger();
    EXPECT_TRUE(ops2.isEmpty());
    EXPECT_FALSE(Form2->Image1->hasPicture());
    ASSERT_TRUE(openForm2([&] {
        EXPECT_EQ(checkedAids(Form2), (core::Aids{false, true, false, false}));
        EXPECT_EQ(Form2->Image1->picture(),
                  renderedWith(LensKind::Diverging, Unit2::lens(), Unit2::lens().aids));
        click(Form2->BitBtn2);
    }));
}

TEST_F(Aids, SceneFilesCarryTheAidsToBothWindows) {
    aidItems(Form1)[0]->trigger();
    aidItems(Form1)[3]->trigger();
    const QString path = dir.filePath(QStringLiteral("aids.vireska"));
    ASSERT_TRUE(Form1->saveSceneFile(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.startsWith("vireska-scene 2\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\naids = 2f,lines\n")) << text.toStdString();

    // Opened with the aids off, the file turns them on in both windows.
    LensForm::setAids({});
    Form1->ScrollBar2->setValue(250);
    settle();
    ASSERT_TRUE(Form1->openSceneFile(path));
    settle();
    expectAids({true, false, false, true});
    EXPECT_EQ(Form1->scene().scene.objx, 300);

    // A file without aids (version 1) turns them all off, in the other window too.
    const QString plain = dir.filePath(QStringLiteral("plain.vireska"));
    QFile out(plain);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(core::writeScene(core::startupScene(LensKind::Converging)).c_str());
    out.close();
    ops2.clear();
    ASSERT_TRUE(Form1->openSceneFile(plain));
    settle();
    expectAids({});
    EXPECT_EQ(takeRedraws(ops2), 1);
    // Saved with no aid on, the file is version 1 again.
    saved.close();
    ASSERT_TRUE(Form1->saveSceneFile(path));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("vireska-scene 1\n"));
}

// The menu's ready-made scenes are no files: the aids stay on.
TEST_F(Aids, ReadyCasesKeepTheAids) {
    aidItems(Form1)[1]->trigger();
    const core::Aids on{false, true, false, false};
    item(Form1, "menu.readyCases")->menu()->actions()[2]->trigger();
    expectAids(on);
    EXPECT_EQ(Form1->scene().scene, core::readyCases(LensKind::Converging)[2].file.scene);
    item(Form1, "menu.startupScene")->trigger();
    expectAids(on);
    EXPECT_EQ(Form1->scene().scene, core::startupScene(LensKind::Converging).scene);
}

// The far focal point, beyond the lens, moves the "ohnisko" bar mirrored about the lens.
TEST_F(Aids, TheOtherFocalPointIsDraggedMirrored) {
    const struct {
        LensForm* form;
        QPoint far, to;
        int fx;
    } cases[] = {
        // Converging: the lens at 490, fx 400; the other focal point at 580.
        {Form1, {580, 297}, {610, 250}, 370},
        // Diverging: the lens at 600, fx 400; the other one at 800.
        {Form2, {800, 297}, {760, 320}, 440},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form->windowTitle().toStdString());
        const auto run = [&] {
            platform::Image* image = c.form->Image1;
            ASSERT_EQ(c.form->ScrollBar3->value(), 400);
            // To the window, as the window system delivers it: the main window lies beneath.
            QTest::mouseMove(c.form->windowHandle(), image->mapTo(c.form, c.far));
            EXPECT_EQ(image->cursor().shape(), Qt::SizeHorCursor);
            const core::Controls before = c.form->controls();
            QTest::mousePress(image, Qt::LeftButton, {}, c.far + QPoint(3, 0));
            QTest::mouseMove(image, c.to);
            QTest::mouseRelease(image, Qt::LeftButton, {}, c.to);
            settle();
            EXPECT_EQ(c.form->ScrollBar3->value(), c.fx);
            EXPECT_EQ(c.form->ScrollBar1->value(), before.scrollBar1);
            EXPECT_EQ(c.form->ScrollBar2->value(), before.scrollBar2);
            EXPECT_EQ(sceneOf(c.form).fx, c.fx);
            EXPECT_EQ(image->picture(), renderedWith(kindOf(c.form), sceneOf(c.form), {}));
        };
        if (c.form == Form1) {
            run();
        } else {
            ASSERT_TRUE(openForm2([&] {
                run();
                click(Form2->BitBtn2);
            }));
        }
    }
}

// "Zadat scénu…": the fields filled by keys, OK and Cancel from the keyboard.
class TypedScene : public Aids {
protected:
    // As a Czech desktop has it: the fields show a decimal comma.
    void SetUp() override {
        core::setDecimalSeparator(u',');
        Aids::SetUp();
    }
    void TearDown() override {
        Aids::TearDown();
        core::setDecimalSeparator(u'.');
    }

    // Opens the dialog from the window's menu and runs `inside` with it; returns whether it
    // was reached.
    bool withDialog(LensForm* form, const std::function<void(TypedDialog*)>& inside) {
        bool reached = false;
        duringNestedLoop([&] { item(form, "menu.typeScene")->trigger(); },
                         [&] {
                             auto* d =
                                 qobject_cast<TypedDialog*>(QApplication::activeModalWidget());
                             if (!d) return false;
                             reached = true;
                             settle([d] { return QApplication::activeWindow() == d; });
                             inside(d);
                             if (d->isVisible()) {
                                 ADD_FAILURE() << "the dialog was left open";
                                 d->reject();
                             }
                             return true;
                         });
        settle();
        return reached;
    }

    // Types the values from the first field on, each over the field's text (selected as Tab
    // selects it), Tab between them.
    static void fill(TypedDialog* d, const QStringList& values) {
        d->fields[0]->setFocus(Qt::TabFocusReason);
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i) key(Qt::Key_Tab);
            if (values[i].isEmpty())
                key(Qt::Key_Backspace);
            else
                QTest::keyClicks(focused(), values[i]);
        }
    }

    static QStringList texts(TypedDialog* d) {
        return {d->fields[0]->text(), d->fields[1]->text(), d->fields[2]->text()};
    }

    std::array<int, 3> bars(LensForm* form) const {
        return {form->ScrollBar1->value(), form->ScrollBar2->value(), form->ScrollBar3->value()};
    }
};

TEST_F(TypedScene, TheLooksOfTheDialog) {
    ASSERT_TRUE(withDialog(Form1, [&](TypedDialog* d) {
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Zadat scénu"));
        const QStringList names = {QString::fromUtf8("Vzdálenost předmětu a"),
                                   QString::fromUtf8("Ohnisková vzdálenost f"),
                                   QString::fromUtf8("Výška předmětu y")};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(d->fields[size_t(i)]->accessibleName(), names[i]);
        EXPECT_TRUE(d->inCm->isChecked());
        EXPECT_EQ(d->inCm->parentWidget()->accessibleName(), QString::fromUtf8("Jednotky"));
        EXPECT_EQ(d->ok->text(), QString::fromUtf8("Nastavit"));
        EXPECT_EQ(d->cancel->text(), QString::fromUtf8("Zrušit"));
        EXPECT_EQ(focused(), d->fields[0]);
        key(Qt::Key_Escape);
    }));
}

// On a projector the dialog is as large as the window it comes from.
TEST_F(TypedScene, TheDialogGrowsWithTheZoom) {
    QSize at100;
    ASSERT_TRUE(withDialog(Form1, [&](TypedDialog* d) {
        at100 = d->size();
        key(Qt::Key_Escape);
    }));
    Form1->setZoom(200);
    ASSERT_TRUE(withDialog(Form1, [&](TypedDialog* d) {
        EXPECT_GE(d->width(), at100.width() * 18 / 10);
        EXPECT_GE(d->height(), at100.height() * 18 / 10);
        key(Qt::Key_Escape);
    }));
}

TEST_F(TypedScene, TypedValuesMoveTheBarsAsADragDoes) {
    const struct {
        LensForm* form;
        bool px;
        QStringList typed;
        std::array<int, 3> bars; // velikost, poloha, ohnisko
        const char* says = "Nastaví se přesně zadaná scéna.";
    } cases[] = {
        {Form1, false, {"20", "10", "5"}, {63, 290, 390}},
        // Either decimal separator; the nearest positions the bars can hold.
        {Form1, false, {"12,5", "9.5", "4"}, {53, 365, 395}},
        {Form1,
         false,
         {"12,34", "10", "5,06"},
         {64, 367, 390},
         "Nastaví se a = 12,3 cm, f = 10 cm, y = 5,1 cm"},
        {Form1, true, {"150", "100", "60"}, {73, 340, 390}},
        // A diverging lens's f typed negative, as textbooks write it.
        {Form2, false, {"30", "-15", "8"}, {93, 300, 450}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.join(u' ').toStdString());
        const bool main = c.form == Form1;
        const auto run = [&] {
            const core::Scene before = sceneOf(c.form);
            ASSERT_TRUE(withDialog(c.form, [&](TypedDialog* d) {
                if (c.px) click(d->inPx);
                fill(d, c.typed);
                EXPECT_TRUE(d->ok->isEnabled()) << d->outcome->text().toStdString();
                EXPECT_EQ(d->outcome->text().toStdString(), c.says);
                key(Qt::Key_Return);
            }));
            EXPECT_EQ(bars(c.form), c.bars);
            // The boxes are untouched, and the picture is the scene's.
            const core::Scene& now = sceneOf(c.form);
            const auto boxes = [](const core::Scene& s) {
                return std::array{s.p1on, s.p2on, s.p3on, s.obrazon, s.infoon};
            };
            EXPECT_EQ(boxes(now), boxes(before));
            EXPECT_EQ(c.form->Image1->picture(), renderedWith(kindOf(c.form), now, {}));
            if (!main) click(Form2->BitBtn2);
        };
        if (main)
            run();
        else
            ASSERT_TRUE(openForm2(run));
    }
}

TEST_F(TypedScene, ABadValueDisablesOkAndSaysWhy) {
    const std::array<int, 3> start = bars(Form1);
    const struct {
        QStringList typed;
        const char* says;
    } cases[] = {
        {{"abc", "10", "5"}, "a není číslo: „abc“"},
        {{"20", "-10", "5"}, "ohnisková vzdálenost spojky musí být kladná"},
        {{"20", "10", ""}, "y chybí"},
        {{"0", "10", "5"}, "a musí být větší než nula"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.join(u' ').toStdString());
        ASSERT_TRUE(withDialog(Form1, [&](TypedDialog* d) {
            fill(d, c.typed);
            EXPECT_FALSE(d->ok->isEnabled());
            EXPECT_EQ(d->outcome->text().toStdString(), c.says);
            // Enter takes nothing while OK is off; Esc leaves.
            key(Qt::Key_Return);
            EXPECT_TRUE(d->isVisible());
            key(Qt::Key_Escape);
        }));
        EXPECT_EQ(bars(Form1), start);
        EXPECT_TRUE(ops1.isEmpty());
    }
}

TEST_F(TypedScene, TheUnitRefillsTheFields) {
    ASSERT_TRUE(withDialog(Form1, [&](TypedDialog* d) {
        EXPECT_EQ(texts(d), QStringList({"19", "9", "14,2"}));
        fill(d, {"25", "10", "4,2"});
        click(d->inPx);
        EXPECT_EQ(texts(d), QStringList({"250", "100", "42"}));
        click(d->inCm);
        EXPECT_EQ(texts(d), QStringList({"25", "10", "4,2"}));
        // A bad value is not carried over: the fields start again from the window's scene.
        fill(d, {"x"});
        click(d->inPx);
        EXPECT_EQ(texts(d), QStringList({"190", "90", "142"}));
        click(d->cancel);
    }));
    EXPECT_TRUE(ops1.isEmpty());
}

} // namespace
