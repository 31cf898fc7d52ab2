// Lesson material through the real windows: scene files opened and saved, the context menu
// with its ready-made cases, the picture saved as PNG, SVG and PDF and printed.
#include "core/optics/cases.h"
#include "core/optics/converging.h"
#include "core/optics/diverging.h"
#include "nested_loop.h"
#include "platform/texts.h"
#include "rendered.h"
#include "run_program.h"
#include "tests/window_fixture.h"

#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QImage rendered(const core::SceneFile& file) {
    return renderedScene(file.lens, file.scene);
}

core::Controls expectedControls(const core::SceneFile& f) {
    return core::controlsFor(f.scene);
}

void expectShows(LensForm* form, const core::SceneFile& file) {
    const core::Controls c = form->controls(), e = expectedControls(file);
    EXPECT_EQ(c.scrollBar1, e.scrollBar1);
    EXPECT_EQ(c.scrollBar2, e.scrollBar2);
    EXPECT_EQ(c.scrollBar3, e.scrollBar3);
    EXPECT_EQ(std::vector<bool>({c.checkBox1, c.checkBox2, c.checkBox3, c.checkBox4, c.checkBox5}),
              std::vector<bool>({e.checkBox1, e.checkBox2, e.checkBox3, e.checkBox4, e.checkBox5}));
    EXPECT_EQ(form->Image1->picture(), rendered(file));
}

class Lesson : public Windows {
protected:
    QString write(const char* name, const QByteArray& text) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }

    // Runs `action`, answering each message box it shows; returns their texts.
    static QStringList boxesDuring(const std::function<void()>& action) {
        QStringList texts;
        duringNestedLoop(action, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                EXPECT_EQ(box->icon(), QMessageBox::Critical);
                box->button(QMessageBox::Ok)->click();
            }
            return false; // every box the action shows
        });
        return texts;
    }

    QTemporaryDir dir;
};

const core::SceneFile convergingAll{core::LensKind::Converging, {190, 157, 390, 1, 1, 1, 1, 1}};

TEST_F(Lesson, AFileSetsTheControlsAndThePictureEqualsTheRender) {
    const core::SceneFile files[] = {
        convergingAll,
        // The object in F: no focal ray, though its box is ticked.
        {core::LensKind::Converging, {390, 207, 390, 0, 1, 1, 0, 1}},
        core::startupScene(core::LensKind::Converging),
    };
    for (const core::SceneFile& f : files) {
        SCOPED_TRACE(core::writeScene(f));
        const QString path = write("scene.vireska", QByteArray::fromStdString(writeScene(f)));
        EXPECT_TRUE(boxesDuring([&] { EXPECT_TRUE(Form1->openSceneFile(path)); }).isEmpty());
        settle();
        expectShows(Form1, f);
        EXPECT_EQ(Form1->scene().scene.objx, f.scene.objx);
    }
}

// A name given as bytes not in the locale's encoding (Windows-1250 "čočka") is opened by those
// bytes, as the command line hands it over: decoded, it would name no file.
TEST_F(Lesson, AFileNamedInAnotherEncodingOpensByItsBytes) {
    const QByteArray path = QFile::encodeName(dir.path()) + "/\xe8o\xe8ka.vireska";
    ASSERT_NE(QFile::encodeName(QFile::decodeName(path)), path);
    const std::string text = core::writeScene(convergingAll);
    std::FILE* f = std::fopen(path.constData(), "wb");
    ASSERT_TRUE(f);
    EXPECT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
    EXPECT_EQ(std::fclose(f), 0);
    EXPECT_TRUE(boxesDuring([&] { EXPECT_TRUE(Form1->openSceneFile(path)); }).isEmpty());
    settle();
    expectShows(Form1, convergingAll);
}

// Controls that already hold the scene's values still hand them to the scene: the diverging
// window, never shown yet, has drawn nothing and its scene is still unset.
TEST_F(Lesson, ControlsAlreadyHoldingTheValuesStillSetTheScene) {
    const core::SceneFile startup = core::startupScene(core::LensKind::Diverging);
    ASSERT_NE(Form2->scene(), startup);
    Form2->openScene(startup);
    EXPECT_EQ(Form2->scene(), startup);
    expectShows(Form2, startup);
}

TEST_F(Lesson, AFileOfTheOtherLensOpensItsWindow) {
    const core::SceneFile diverging{core::LensKind::Diverging, {150, 117, 450, 1, 0, 1, 1, 0}};
    const QString divPath = write("d.vireska", QByteArray::fromStdString(writeScene(diverging)));
    const QString convPath =
        write("c.vireska", QByteArray::fromStdString(writeScene(convergingAll)));
    ASSERT_TRUE(openForm2(
        [&] {
            expectShows(Form2, diverging);
            // And back: a converging file from the diverging window returns to the main one.
            EXPECT_TRUE(Form2->openSceneFile(convPath));
            EXPECT_NE(Form2->ModalResult(), platform::mrNone);
        },
        [&] { EXPECT_TRUE(Form1->openSceneFile(divPath)); }));
    EXPECT_FALSE(Form2->isVisible());
    expectShows(Form1, convergingAll);
}

TEST_F(Lesson, ABadFileChangesNothingAndSaysWhatAndWhere) {
    Form1->ScrollBar2->setValue(250);
    Form1->CheckBox2->setChecked(true);
    settle();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const struct {
        QString path;
        QString says;
    } cases[] = {
        {write("range.vireska",
               "vireska-scene 1\nlens = converging\nobjx = 999\nobjy = 155\nfx = 400\nshow =\n"),
         QString::fromUtf8("Scénu „range.vireska“ nelze otevřít.\n"
                           "řádek 3: objx 999 je mimo rozsah 40–460 (converging)")},
        {write("v4.vireska", "vireska-scene 4\n"),
         QString::fromUtf8("Scénu „v4.vireska“ nelze otevřít.\n"
                           "řádek 1: verze formátu „4“ není podporována (jen 1 až 3)")},
        {write("twice.vireska", "vireska-scene 1\nlens = diverging\nlens = converging\n"),
         QString::fromUtf8("Scénu „twice.vireska“ nelze otevřít.\n"
                           "řádek 3: klíč lens je uveden podruhé (poprvé na řádku 2)")},
        {dir.filePath(QStringLiteral("none.vireska")),
         QString::fromUtf8("Scénu „none.vireska“ nelze otevřít.\nsoubor neexistuje")},
        {dir.filePath(QStringLiteral("folder")),
         QString::fromUtf8("Scénu „folder“ nelze otevřít.\nje to složka, ne soubor")},
        {write("comment.vireska", "vireska-scene 1\n# Lupa\x01\nlens = converging\n"),
         QString::fromUtf8("Scénu „comment.vireska“ nelze otevřít.\n"
                           "řádek 2: obsahuje řídicí znak \\x01")},
        // A name that would turn the box's text around, or widen it past the screen: escaped
        // and cut as any value a message shows.
        {dir.filePath(QStringLiteral("\u202E") + QString(150, u'a') + ".vireska"),
         QString::fromUtf8("Scénu „\\u202E") + QString(117, u'a') +
             QString::fromUtf8("…“ nelze otevřít.\nsoubor neexistuje")},
    };
    const QImage before = Form1->Image1->picture();
    const core::SceneFile scene = Form1->scene();
    ops1.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QStringList boxes = boxesDuring([&] { EXPECT_FALSE(Form1->openSceneFile(c.path)); });
        EXPECT_EQ(boxes, QStringList{c.says});
        EXPECT_EQ(Form1->scene(), scene);
        EXPECT_EQ(Form1->ScrollBar2->value(), 250);
        EXPECT_TRUE(Form1->CheckBox2->isChecked());
        EXPECT_TRUE(ops1.isEmpty()); // not even a redraw
        EXPECT_EQ(Form1->Image1->picture(), before);
    }
}

TEST_F(Lesson, EachWindowHasItsOwnMenuFromMouseAndKeys) {
    const QStringList items = {QString::fromUtf8("Kopírovat obrázek\tCtrl+C"),
                               QString::fromUtf8("Uložit obrázek jako PNG…"),
                               QString::fromUtf8("Uložit obrázek jako SVG…"),
                               QString::fromUtf8("Uložit obrázek jako PDF…"),
                               QString::fromUtf8("Tisknout…"),
                               QString(),
                               QString::fromUtf8("Otevřít scénu…"),
                               QString::fromUtf8("Uložit scénu…"),
                               QString::fromUtf8("Učebnicové případy"),
                               QString::fromUtf8("Výchozí scéna"),
                               QString::fromUtf8("Zadat scénu…"),
                               QString::fromUtf8("Obnovit poslední scénu"),
                               QString(),
                               QString::fromUtf8("Pomůcky"),
                               QString::fromUtf8("Jazyk"),
                               QString(),
                               QString::fromUtf8("Předpověď"),
                               QString::fromUtf8("Procvičování"),
                               QString::fromUtf8("Pracovní list…")};
    QMenu* menu = Form1->contextMenu();
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    EXPECT_EQ(texts, items);

    // The right button on the picture; Menu and Shift+F10 on any control, a scroll bar too.
    const std::function<void()> ways[] = {
        // Through the window, as the window system delivers it.
        [] {
            QTest::mouseClick(Form1->windowHandle(), Qt::RightButton, {},
                              Form1->Image1->mapTo(Form1, QPoint(300, 200)));
        },
        [] {
            Form1->ScrollBar2->setFocus();
            key(Qt::Key_Menu);
        },
        [] {
            Form1->CheckBox1->setFocus();
            key(Qt::Key_F10, Qt::ShiftModifier);
        },
    };
    for (const auto& way : ways) {
        menu->hide();
        way();
        EXPECT_TRUE(menu->isVisible());
        menu->hide();
    }

    // The diverging window's menu offers the diverging cases; each case opens in its window.
    ASSERT_TRUE(openForm2([&] {
        QMenu* own = Form2->contextMenu();
        EXPECT_NE(own, menu);
        QMenu* cases = own->actions()[8]->menu();
        ASSERT_NE(cases, nullptr);
        const auto ready = core::readyCases(core::LensKind::Diverging);
        ASSERT_EQ(cases->actions().size(), qsizetype(ready.size()));
        for (std::size_t i = 0; i < ready.size(); ++i) {
            EXPECT_EQ(cases->actions()[qsizetype(i)]->text(), platform::qtString(ready[i].name()));
            cases->actions()[qsizetype(i)]->trigger();
            expectShows(Form2, ready[i].file);
        }
        own->actions()[9]->trigger(); // the start-up scene
        expectShows(Form2, core::startupScene(core::LensKind::Diverging));
        click(Form2->BitBtn2);
    }));
    const auto ready = core::readyCases(core::LensKind::Converging);
    QMenu* cases = menu->actions()[8]->menu();
    for (std::size_t i = 0; i < ready.size(); ++i) {
        SCOPED_TRACE(std::string(ready[i].name()));
        cases->actions()[qsizetype(i)]->trigger();
        expectShows(Form1, ready[i].file);
    }
}

TEST_F(Lesson, SavesTheSceneAndThePictureWhole) {
    Form1->openScene(core::readyCases(core::LensKind::Converging)[4].file);
    const QString scene = dir.filePath(QStringLiteral("saved.vireska"));
    ASSERT_TRUE(Form1->saveSceneFile(scene));
    QFile saved(scene);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), core::writeScene(Form1->scene()));

    using F = LensForm::PictureFormat;
    const struct {
        F format;
        const char* name;
        QByteArray starts;
    } pictures[] = {
        {F::Png, "p.png", "\x89PNG"}, {F::Svg, "p.svg", "<?xml"}, {F::Pdf, "p.pdf", "%PDF"}};
    for (const auto& p : pictures) {
        const QString path = dir.filePath(QString::fromLatin1(p.name));
        ASSERT_TRUE(Form1->savePicture(path, p.format));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith(p.starts)) << p.name;
    }
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("p.png"))).convertToFormat(QImage::Format_RGB32),
              Form1->Image1->picture());

    // Into a folder: one box, and nothing written.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
    const QStringList boxes = boxesDuring(
        [&] { EXPECT_FALSE(Form1->saveSceneFile(dir.filePath(QStringLiteral("folder")))); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QString::fromUtf8("Scénu nelze uložit do „folder“.")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), entries);
}

// A save dialog starts in the user's Pictures or Documents folder, then where the last file of
// its kind went, with a name from the window's lens and scene.
TEST_F(Lesson, SaveDialogsSuggestANameAndAFolder) {
    LensForm::rememberSaveFolder({});
    Form1->openScene(core::startupScene(core::LensKind::Converging));
    Form2->openScene({core::LensKind::Diverging, {500, 117, 450}});
    const QDir pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const auto suggested = [](LensForm* form, const char* suffix) {
        return form->suggestedSavePath(QString::fromLatin1(suffix));
    };
    EXPECT_EQ(suggested(Form1, "png"), pictures.filePath(QStringLiteral("spojka-300-155-400.png")));
    EXPECT_EQ(suggested(Form2, "pdf"),
              pictures.filePath(QStringLiteral("rozptylka-500-117-450.pdf")));
    EXPECT_EQ(suggested(Form1, "vireska"),
              documents.filePath(QStringLiteral("spojka-300-155-400.vireska")));

    // A picture saved elsewhere moves only the pictures' folder, for both windows.
    LensForm::rememberSaveFolder(dir.filePath(QStringLiteral("p.png")));
    EXPECT_EQ(suggested(Form2, "svg"), dir.filePath(QStringLiteral("rozptylka-500-117-450.svg")));
    EXPECT_EQ(suggested(Form1, "vireska"),
              documents.filePath(QStringLiteral("spojka-300-155-400.vireska")));
    LensForm::rememberSaveFolder(dir.filePath(QStringLiteral("s.vireska")));
    EXPECT_EQ(suggested(Form2, "vireska"),
              dir.filePath(QStringLiteral("rozptylka-500-117-450.vireska")));
    LensForm::rememberSaveFolder({});
}

// Printed through QPrinter to a PDF file: one landscape page, the picture fitted to it.
TEST_F(Lesson, PrintsLandscapeFittedToThePage) {
    Form1->openScene(convergingAll);
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(Form1->printPicture(printer));

    const ProgramRun p = runProgram(
        {QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
         {"-r", "30", "-png", "-singlefile", pdf, dir.filePath(QStringLiteral("page"))}});
    ASSERT_TRUE(p.finished);
    ASSERT_EQ(p.exitCode, 0) << p.err.toStdString();
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
    // The cream picture: its box has the picture's proportions and fills the page's width
    // within the margins, centred.
    QRect cream;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) == qRgb(255, 251, 240)) cream |= QRect(x, y, 1, 1);
    ASSERT_FALSE(cream.isEmpty());
    EXPECT_NEAR(double(cream.width()) / cream.height(), 977.0 / 585.0, 0.03);
    EXPECT_GT(cream.width(), page.width() * 0.85);
    EXPECT_NEAR(cream.center().x(), page.width() / 2.0, 3);
}

} // namespace
