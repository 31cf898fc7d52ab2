// The last scene: what the program ends with is kept in the user's configuration (here the test
// location Qt gives in test mode), and "Obnovit poslední scénu" opens it again.
#include "core/formats/scenelink.h"
#include "language_fixture.h"
#include "nested_loop.h"
#include "platform/texts.h"
#include "rendered.h"
#include "tests/window_fixture.h"
#include "windows/lastscene.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <QTemporaryFile>

#include <cstdio>
#include <optional>
#include <utility>

#include <unistd.h>

namespace {

using core::LensKind;

const core::SceneFile converging{
    LensKind::Converging, {190, 157, 390, 1, 1, 0, 1, 1}, {true, false, false, true}};
const core::SceneFile diverging{
    LensKind::Diverging, {150, 117, 450, 1, 0, 1, 1, 0}, {true, false, false, true}};

QAction* restoreItem(LensForm* form) {
    for (QAction* a : form->contextMenu()->actions())
        if (a->text() == platform::qtText("menu.restoreLast")) return a;
    ADD_FAILURE() << "no restore item";
    return nullptr;
}

class LastScene : public Windows {
protected:
    // A folder of this process's own: the tests run side by side in several processes.
    static QTemporaryDir& configFolder() {
        static QTemporaryDir dir;
        return dir;
    }
    static void SetUpTestSuite() {
        // A home of this run's own: the test mode's folder is under it, so that test processes
        // run side by side do not write one file.
        home = new QTemporaryDir;
        homeBefore =
            qEnvironmentVariableIsSet("HOME") ? std::optional(qgetenv("HOME")) : std::nullopt;
        qputenv("HOME", QFile::encodeName(home->path()));
        QStandardPaths::setTestModeEnabled(true);
        // Qt keeps the first configuration folder it looked up; this one is the test's.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configFolder().path());
    }
    static void TearDownTestSuite() {
        QStandardPaths::setTestModeEnabled(false);
        if (homeBefore)
            qputenv("HOME", *homeBefore);
        else
            qunsetenv("HOME");
        delete home;
    }
    static inline QTemporaryDir* home = nullptr;
    static inline std::optional<QByteArray> homeBefore;

    void SetUp() override {
        Windows::SetUp();
        ASSERT_TRUE(configFolder().isValid());
        ASSERT_TRUE(lastSceneFile().startsWith(configFolder().path() + u'/'));
        QFile::remove(lastSceneFile());
    }

    void TearDown() override {
        QFile::remove(lastSceneFile());
        Windows::TearDown();
    }

    // The windows' scenes with the aids, and the zoom: what the tests keep and restore.
    static void setState() {
        Form2->openScene(diverging);
        Form1->openScene(converging);
        Form1->setZoom(150);
        settle();
    }

    static void writeIni(const QByteArray& text) {
        const QString path = lastSceneFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    static std::string kept(const char* key) {
        QSettings settings(lastSceneFile(), QSettings::IniFormat);
        return settings.value(QStringLiteral("lastScene/") + QLatin1String(key))
            .toString()
            .toStdString();
    }

    // Runs `action`, answering each message box it shows; returns their texts.
    static QStringList boxesDuring(const std::function<void()>& action) {
        QStringList texts;
        duringNestedLoop(action, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->button(QMessageBox::Ok)->click();
            }
            return false;
        });
        return texts;
    }
};

// What a file the settings cannot read holds: never written over.
const QByteArray garbage = "\x89PNG\r\n\x1a\n\xff\xfe not settings\n";

// Standard error's bytes while it is redirected to a file.
class CapturedError {
public:
    CapturedError() {
        std::fflush(stderr);
        EXPECT_TRUE(file_.open());
        saved_ = ::dup(2);
        ::dup2(file_.handle(), 2);
    }
    QByteArray text() {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(std::exchange(saved_, -1));
        file_.seek(0);
        return file_.readAll();
    }
    ~CapturedError() {
        if (saved_ >= 0) text();
    }

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

// Ended in any way, with the diverging window open or not, the program keeps both scenes, the
// aids and the zoom.
TEST_F(LastScene, KeptHoweverTheProgramEnds) {
    const struct {
        const char* how;
        std::function<void()> end;
        int divergingObjx;
    } ways[] = {
        {"Konec", [] { click(Form1->BitBtn1); }, 150},
        {"closing the main window", [] { Form1->close(); }, 150},
        {"the application quitting", [] { QCoreApplication::quit(); }, 150},
        {"Konec in the open diverging window, moved there",
         [] {
             duringNestedLoop([] { click(Form1->BitBtn2); },
                              [] {
                                  if (!Form2->isShowingModal()) return false;
                                  Form2->ScrollBar2->setValue(250);
                                  click(Form2->BitBtn1);
                                  return true;
                              });
         },
         250},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        restart();
        startUp();
        QFile::remove(lastSceneFile());
        setState();
        // The real quit, in the program's own event loop.
        platform::setQuitHandler({});
        QTimer::singleShot(0, Form1, way.end);
        EXPECT_EQ(QApplication::exec(), 0);
        platform::setQuitHandler([] {});

        EXPECT_EQ(kept("converging"), core::writeSceneLink(converging));
        core::SceneFile div = diverging;
        div.scene.objx = way.divergingObjx;
        EXPECT_EQ(kept("diverging"), core::writeSceneLink(div));
        EXPECT_EQ(kept("zoom"), "150");
    }
}

// A state that cannot be written is said, and why, however the program ends: on standard error
// and in a box. A file the settings could not read is no obstacle: it is written over.
TEST_F(LastScene, ASaveThatFailsSaysWhy) {
    const QString file = lastSceneFile();
    writeIni(garbage);
    EXPECT_EQ(saveLastScene().toStdString(), "");
    EXPECT_EQ(kept("zoom"), "100");
    QFile::remove(file);

    ASSERT_TRUE(QDir().mkpath(file));
    const QString folder = QString::fromUtf8("Poslední scénu nelze uložit do „") + file +
                           QString::fromUtf8("“: je to složka, ne soubor");
    EXPECT_EQ(saveLastScene().toStdString(), folder.toStdString());
    const struct {
        const char* how;
        std::function<void()> end;
    } ways[] = {
        {"Konec", [] { click(Form1->BitBtn1); }},
        {"the application quitting", [] { QCoreApplication::quit(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        restart();
        startUp();
        platform::setQuitHandler({});
        QStringList boxes;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer.start(0);
        CapturedError error;
        QTimer::singleShot(0, Form1, way.end);
        EXPECT_EQ(QApplication::exec(), 0);
        const QByteArray said = error.text();
        platform::setQuitHandler([] {});
        EXPECT_EQ(boxes.join(u'|').toStdString(), folder.toStdString());
        EXPECT_TRUE(said.contains(("vireska: " + folder + '\n').toUtf8())) << said.toStdString();
    }
    QDir().rmdir(file);
}

// The diverging window never opened has drawn nothing: its start-up scene is kept, and restores.
TEST_F(LastScene, AWindowNeverOpenedKeepsItsStartupScene) {
    ASSERT_FALSE(Form2->Image1->hasPicture());
    saveLastScene();
    EXPECT_EQ(kept("diverging"), core::writeSceneLink(core::startupScene(LensKind::Diverging)));
    EXPECT_TRUE(boxesDuring([] { restoreItem(Form1)->trigger(); }).isEmpty());
    EXPECT_EQ(Form2->scene(), core::startupScene(LensKind::Diverging));
}

TEST_F(LastScene, RestoredIntoBothWindowsWithoutShowingTheDivergingOne) {
    setState();
    saveLastScene();
    // Everything else: other scenes, no aids, no zoom.
    Form2->openScene(core::startupScene(LensKind::Diverging));
    Form1->openScene(core::startupScene(LensKind::Converging));
    Form1->setZoom(100);
    settle();
    ASSERT_EQ(Unit1::lens().aids, core::Aids{});

    EXPECT_TRUE(boxesDuring([] { restoreItem(Form1)->trigger(); }).isEmpty());
    settle();
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form1->scene(), converging);
    EXPECT_EQ(Form2->scene(), diverging);
    EXPECT_EQ(Form1->zoomPercent(), 150);
    EXPECT_EQ(Form2->controls().scrollBar2, 150);
    // Drawn with the aids, at the zoom's resolution.
    EXPECT_EQ(
        core::listing(Form1->picture().ops()),
        core::listing(core::pictureOf(LensKind::Converging, converging.scene, converging.aids)));
    EXPECT_EQ(Form1->Image1->scale(), 2);
    // The diverging window opens at the restored zoom with its restored scene.
    ASSERT_TRUE(openForm2([&] {
        EXPECT_EQ(Form2->zoomPercent(), 150);
        EXPECT_EQ(Form2->scene(), diverging);
        click(Form2->BitBtn2);
    }));
}

// A language the user chose is kept with the scenes and restored with them; with none chosen
// none is kept, and a state without one leaves the language shown as it is.
TEST_F(LastScene, AChosenLanguageIsKeptAndRestored) {
    const struct CzechAgain {
        ~CzechAgain() { backToCzech(); }
    } czechAgain;
    if (!core::languageChosen()) {
        saveLastScene();
        EXPECT_FALSE(QSettings(lastSceneFile(), QSettings::IniFormat).contains("lastScene/lang"));
    }
    setState();
    ASSERT_TRUE(LensForm::chooseLanguage("sk"));
    saveLastScene();
    EXPECT_EQ(kept("lang"), "sk");

    const auto title = [](const char* code, core::TextKey key) {
        return QString::fromUtf8(core::textIn(code, key).data());
    };
    ASSERT_TRUE(LensForm::chooseLanguage("en"));
    Form1->openScene(core::startupScene(LensKind::Converging));
    settle();
    EXPECT_TRUE(boxesDuring([] { restoreItem(Form1)->trigger(); }).isEmpty());
    settle();
    EXPECT_EQ(core::languageCode(), "sk");
    EXPECT_EQ(core::decimalSeparator(), U',');
    EXPECT_EQ(Form1->windowTitle(), title("sk", "window.converging"));
    EXPECT_EQ(Form2->windowTitle(), title("sk", "window.diverging"));
    EXPECT_EQ(Form1->scene(), converging);

    writeIni(
        "[lastScene]\nconverging=" + QByteArray::fromStdString(core::writeSceneLink(converging)) +
        "\ndiverging=" + QByteArray::fromStdString(core::writeSceneLink(diverging)) +
        "\nzoom=100\n");
    ASSERT_TRUE(LensForm::chooseLanguage("en"));
    EXPECT_TRUE(boxesDuring([] { restoreItem(Form1)->trigger(); }).isEmpty());
    EXPECT_EQ(core::languageCode(), "en");
    EXPECT_EQ(Form1->windowTitle(), title("en", "window.converging"));
}

// Written by hand, the commas of a list unquoted: QSettings reads a list, taken as the text.
// An editor's byte order mark, CRLF, a comment and a line continued are the settings' own too.
TEST_F(LastScene, AHandWrittenFileRestores) {
    const QByteArray plain =
        "[lastScene]\n"
        "converging=lens=converging&objx=190&objy=157&fx=390&show=p1,p2&aids=2f,lines\n"
        "diverging=lens=diverging&objx=150&objy=117&fx=450&show=\n"
        "zoom=100\n";
    const QByteArray edited = "\xEF\xBB\xBF; kept by Vireska\r\n[lastScene]\r\n"
                              "converging=lens=converging&objx=190&objy=157&fx=390&\\\r\n"
                              "show=p1,p2&aids=2f,lines\r\n"
                              "diverging=lens=diverging&objx=150&objy=117&fx=450&show=\r\n"
                              "zoom=100\r\n";
    for (const QByteArray& ini : {plain, edited}) {
        SCOPED_TRACE(ini.left(4).toStdString());
        Form1->openScene(core::startupScene(LensKind::Converging));
        writeIni(ini);
        EXPECT_TRUE(boxesDuring([] { restoreItem(Form1)->trigger(); }).isEmpty());
        const core::SceneFile expected{
            LensKind::Converging, {190, 157, 390, 1, 1, 0, 0, 0}, {true, false, false, true}};
        EXPECT_EQ(Form1->scene(), expected);
        EXPECT_EQ(Form2->scene().scene.objx, 150);
    }
}

TEST_F(LastScene, NothingKeptOrBrokenChangesNothing) {
    const core::SceneFile start = core::startupScene(LensKind::Converging);
    const std::string good1 = core::writeSceneLink(converging),
                      good2 = core::writeSceneLink(diverging);
    const QByteArray unreadable = "Poslední scénu nelze přečíst ze souboru „{file}“: ";
    const struct {
        const char* what;
        QByteArray ini; // empty: no file
        QByteArray says;
        bool folder = false; // a folder in the file's place
    } cases[] = {
        {"no file", "", "Poslední scéna není uložena."},
        {"not a settings file", garbage, unreadable + "není to soubor nastavení programu"},
        {"an empty group", "[lastScene]\n", "Poslední scéna není uložena."},
        {"a scene out of range",
         "[lastScene]\nconverging=lens=converging&objx=999&objy=155&fx=400\ndiverging=" +
             QByteArray::fromStdString(good2) + "\nzoom=100\n",
         "Poslední scénu nelze obnovit: objx 999 je mimo rozsah 40–460 (converging)"},
        {"a missing scene",
         "[lastScene]\nconverging=" + QByteArray::fromStdString(good1) + "\nzoom=100\n",
         "Poslední scénu nelze obnovit: chybí klíč diverging"},
        {"the other lens's scene",
         "[lastScene]\nconverging=" + QByteArray::fromStdString(good2) +
             "\ndiverging=" + QByteArray::fromStdString(good2) + "\nzoom=100\n",
         "Poslední scénu nelze obnovit: v klíči converging je scéna jiné čočky"},
        {"a zoom not offered",
         "[lastScene]\nconverging=" + QByteArray::fromStdString(good1) +
             "\ndiverging=" + QByteArray::fromStdString(good2) + "\nzoom=175\n",
         "Poslední scénu nelze obnovit: zoom „175“ není povolen (povoleno: 100, 125, 150, 200, "
         "250, 300)"},
        {"an unknown language",
         "[lastScene]\nconverging=" + QByteArray::fromStdString(good1) +
             "\ndiverging=" + QByteArray::fromStdString(good2) + "\nzoom=100\nlang=xx\n",
         "Poslední scénu nelze obnovit: neznámý jazyk „xx“ (povoleno: cs, sk, en, uk)"},
        {"a folder", "", unreadable + "je to složka, ne soubor", true},
    };
    Form1->openScene(start);
    settle();
    ops1.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(lastSceneFile());
        if (!c.ini.isEmpty()) writeIni(c.ini);
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(lastSceneFile()));
        }
        EXPECT_EQ(boxesDuring([] { restoreItem(Form1)->trigger(); }).join(u'|').toStdString(),
                  QString::fromUtf8(c.says)
                      .replace(QLatin1String("{file}"), lastSceneFile())
                      .toStdString());
        QDir().rmdir(lastSceneFile());
        EXPECT_EQ(Form1->scene(), start);
        EXPECT_EQ(Form1->zoomPercent(), 100);
        EXPECT_TRUE(ops1.isEmpty());
        EXPECT_TRUE(ops2.isEmpty());
    }
}

} // namespace
