// The windows' language: given on the command line or chosen in the picture's menu, every text of
// both windows follows at once, Qt's own texts too, and every caption still fits its control.
#include "core/optics/cases.h"
#include "language_fixture.h"
#include "platform/texts.h"
#include "tests/command_line.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <optional>
#include <string>

namespace {

using core::TextKey;

QString in(std::string_view code, TextKey key) {
    return platform::qtString(core::textIn(code, key));
}

// Captions of both windows by the key of their text; the button to the other window has its own.
const struct {
    const char* control;
    TextKey caption;
} kCaptions[] = {
    {"Label3", "control.size"},        {"Label5", "control.position"},
    {"Label4", "control.focus"},       {"Label2", "control.credit"},
    {"Label1", "control.rays"},        {"CheckBox5", "control.info"},
    {"CheckBox1", "control.parallel"}, {"CheckBox2", "control.central"},
    {"CheckBox3", "control.focal"},    {"CheckBox4", "control.image"},
    {"BitBtn1", "control.quit"},
};

// What a screen reader says of each control that takes the focus.
const struct {
    const char* control;
    TextKey name, description;
} kSaid[] = {
    {"ScrollBar1", "control.size.name", "control.size.description"},
    {"ScrollBar2", "control.position.name", "control.position.description"},
    {"ScrollBar3", "control.focus.name", "control.focus.description"},
    {"CheckBox5", "control.info", "control.info.description"},
    {"CheckBox1", "control.parallel", "control.parallel.description"},
    {"CheckBox2", "control.central", "control.central.description"},
    {"CheckBox3", "control.focal", "control.focal.description"},
    {"CheckBox4", "control.image", "control.image.description"},
    {"BitBtn1", "control.quit", "control.quit.description"},
};

QString textOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    return {};
}

bool isConverging(LensForm* form) {
    return form->scene().lens == core::LensKind::Converging;
}

// The window's title, captions and what a screen reader says, all in the language of `code`.
void expectTextsIn(LensForm* form, std::string_view code) {
    const bool converging = isConverging(form);
    SCOPED_TRACE(std::string(code) + (converging ? " converging" : " diverging"));
    const QString title = converging ? in(code, "window.converging") : in(code, "window.diverging");
    EXPECT_EQ(form->windowTitle(), title);
    EXPECT_EQ(form->Image1->accessibleName(), title);
    for (const auto& c : kCaptions)
        EXPECT_EQ(textOf(form->control(c.control)), in(code, c.caption)) << c.control;
    for (const auto& s : kSaid) {
        EXPECT_EQ(form->control(s.control)->accessibleName(), in(code, s.name)) << s.control;
        EXPECT_EQ(form->control(s.control)->accessibleDescription(), in(code, s.description))
            << s.control;
    }
    const TextKey other = converging ? TextKey("control.toDiverging") : "control.toConverging";
    const TextKey otherSaid = converging ? TextKey("control.toDiverging.description")
                                         : "control.toConverging.description";
    EXPECT_EQ(form->BitBtn2->text(), in(code, other));
    EXPECT_EQ(form->BitBtn2->accessibleName(), in(code, other));
    EXPECT_EQ(form->BitBtn2->accessibleDescription(), in(code, otherSaid));
}

// Nothing cut off: every label's caption within it and the label clear of the controls beside
// it, every check box's and button's caption within the place it is drawn in.
void expectCaptionsFit(LensForm* form) {
    SCOPED_TRACE(form->windowTitle().toStdString());
    QList<QWidget*> controls = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The menus are windows of their own.
    controls.removeIf([](QWidget* w) { return w->isWindow(); });
    for (QWidget* w : controls) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                      label->contentsRect().width())
                << label->text().toStdString();
            for (QWidget* other : controls)
                if (other != w && !other->inherits("platform::Bevel")) {
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << label->text().toStdString() << " overlaps "
                        << textOf(other).toStdString();
                }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // Within the part of the control the style draws the caption in, beside the box or
            // the icon (the size hint adds a few pixels of margin more).
            QStyleOptionButton o;
            o.initFrom(button);
            const bool isBox = qobject_cast<QCheckBox*>(button);
            const QRect area = button->style()->subElementRect(
                isBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &o, button);
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + icon, area.width())
                << button->text().toStdString();
        }
    }
}

// The text calls of the window's last picture.
QStringList textOps(LensForm* form) {
    QStringList lines;
    for (const std::string& op : core::listing(form->picture().ops()))
        if (op.starts_with("text ")) lines << QString::fromStdString(op);
    return lines;
}

bool anyEndsWith(const QStringList& lines, const QString& end) {
    for (const QString& line : lines)
        if (line.endsWith(u' ' + end)) return true;
    return false;
}

QMenu* submenu(QMenu* menu, const QString& title) {
    for (QAction* a : menu->actions())
        if (a->menu() && a->text() == title) return a->menu();
    ADD_FAILURE() << "no submenu " << title.toStdString();
    return nullptr;
}

// Windows that may change the program's language; each test leaves it Czech again.
class Languages : public Windows {
protected:
    void TearDown() override {
        Windows::TearDown();
        backToCzech();
    }

    // A new run of the program with this command line: the language chosen before the windows
    // are made, as the program does it.
    void startWith(QStringList args) {
        args.prepend(QStringLiteral("vireska"));
        std::vector<QByteArray> bytes;
        std::vector<char*> argv;
        for (const QString& a : args)
            bytes.push_back(a.toUtf8());
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        const CommandLine command = readCommandLine(int(argv.size()), argv.data());
        ASSERT_EQ(command.error, "");
        WindowsBuilt::TearDown();
        if (command.language) core::chooseLanguage(*command.language);
        platform::loadQtTexts();
        WindowsBuilt::SetUp();
        startUp();
    }
};

TEST(LanguageCommandLine, TakesTheCodeAndLeavesTheSceneFile) {
    const std::string unknown = "neznámý jazyk %1 (povoleno: cs, sk, en, uk)";
    const struct {
        std::vector<const char*> args;
        std::optional<std::string> language;
        std::string error;
        const char* scene;
    } cases[] = {
        {{"--lang", "en"}, "en", "", nullptr},
        {{"--lang=uk", "lekce.vireska"}, "uk", "", "lekce.vireska"},
        // The code is no scene file, wherever the option stands.
        {{"--lang", "sk", "lekce.vireska"}, "sk", "", "lekce.vireska"},
        {{"lekce.vireska", "--lang", "cs"}, "cs", "", "lekce.vireska"},
        {{"--lang", "sk", "--lang=en"}, "en", "volba --lang je uvedena podruhé", nullptr},
        {{}, std::nullopt, "", nullptr},
        {{"--lang", "xx"}, "xx", core::substitute(unknown, {"„xx“"}), nullptr},
        {{"--lang", "EN"}, "EN", core::substitute(unknown, {"„EN“"}), nullptr},
        {{"--lang"}, "", core::substitute(unknown, {"„“"}), nullptr},
        {{"--lang=", "lekce.vireska"}, "", core::substitute(unknown, {"„“"}), "lekce.vireska"},
        {{"--lang", "\x1b[2J"}, "\x1b[2J", core::substitute(unknown, {"„\\x1B[2J“"}), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine command = commandLine(c.args);
        EXPECT_EQ(command.language, c.language);
        EXPECT_EQ(command.error, c.error);
        EXPECT_STREQ(command.sceneFile, c.scene);
        EXPECT_EQ(command.qtArgs.size(), 2u);
    }
}

// vireska --lang CODE: both windows in that language from the start, every caption whole.
TEST_F(Languages, StartsInTheLanguageGiven) {
    for (const std::string_view code : core::languageCodes()) {
        const QString option = QStringLiteral("--lang=") + platform::qtString(code);
        startWith({option});
        EXPECT_EQ(core::languageCode(), code);
        for (LensForm* form : {static_cast<LensForm*>(Form1), static_cast<LensForm*>(Form2)}) {
            expectTextsIn(form, code);
            expectCaptionsFit(form);
        }
        // The language's own separator, whatever the locale says.
        EXPECT_EQ(core::decimalSeparator(), code == "en" ? U'.' : U',') << code;
    }
}

// The language menu of either window turns both windows to that language at once, pictures
// included, and changes nothing else.
TEST_F(Languages, TheMenuRetranslatesBothWindowsAndNothingElse) {
    const core::SceneFile converging = core::readyCases(core::LensKind::Converging)[0].file;
    const core::SceneFile diverging = core::readyCases(core::LensKind::Diverging)[0].file;
    Form1->openScene(converging);
    Form2->openScene(diverging);
    LensForm::setAids({true, false, false, true});
    Form1->setZoom(125);
    settle();
    const core::Aids aids = Form1->aids();

    const struct {
        LensForm* from;
        const char* code;
        char separator;
    } switches[] = {{Form1, "en", '.'}, {Form2, "sk", ','}, {Form1, "uk", ','}, {Form2, "cs", ','}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.code);
        const QString was = platform::qtString(core::languageCode());
        QMenu* languages = submenu(s.from->contextMenu(), in(was.toStdString(), "menu.language"));
        ASSERT_NE(languages, nullptr);
        QStringList names, checked;
        for (QAction* a : languages->actions()) {
            names << a->text();
            if (a->isChecked()) checked << a->text();
        }
        EXPECT_EQ(names, QStringList({QString::fromUtf8("Čeština"), QString::fromUtf8("Slovenčina"),
                                      QStringLiteral("English"), QString::fromUtf8("Українська")}));
        EXPECT_EQ(checked, QStringList{in(was.toStdString(), "language.name")});
        languages->actions().at(names.indexOf(in(s.code, "language.name")))->trigger();
        settle();

        EXPECT_EQ(core::languageCode(), s.code);
        EXPECT_EQ(core::decimalSeparator(), char32_t(s.separator));
        for (LensForm* form : {static_cast<LensForm*>(Form1), static_cast<LensForm*>(Form2)}) {
            expectTextsIn(form, s.code);
            expectCaptionsFit(form);
            // The picture drawn again: the panel's words and numbers in the language.
            const bool conv = isConverging(form);
            const QStringList texts = textOps(form);
            EXPECT_TRUE(anyEndsWith(texts, conv ? in(s.code, "panel.inverted")
                                                : in(s.code, "panel.upright")))
                << texts.join(u'\n').toStdString();
            const QString z = (conv ? QStringLiteral("-0") : QStringLiteral("0")) +
                              QChar(s.separator) + (conv ? u'5' : u'6');
            EXPECT_TRUE(anyEndsWith(texts, z)) << texts.join(u'\n').toStdString();
            // The menus made again in the language.
            const QList<QAction*> items = form->contextMenu()->actions();
            EXPECT_EQ(items.at(0)->text(),
                      in(s.code, "menu.copyPicture") + QStringLiteral("\tCtrl+C"));
            QMenu* cases = submenu(form->contextMenu(), in(s.code, "menu.readyCases"));
            ASSERT_NE(cases, nullptr);
            EXPECT_EQ(cases->actions().at(0)->text(),
                      conv ? in(s.code, "case.beyond2f") : in(s.code, "case.near"));
        }
        // Nothing else changed.
        EXPECT_EQ(Form1->scene(), (core::SceneFile{converging.lens, converging.scene, aids}));
        EXPECT_EQ(Form2->scene(), (core::SceneFile{diverging.lens, diverging.scene, aids}));
        EXPECT_EQ(Form1->zoomPercent(), 125);
        EXPECT_EQ(Form2->zoomPercent(), 100);
        EXPECT_FALSE(Form2->isVisible());
    }
}

// Qt's own texts follow the language, each replacing the one before: the message boxes' buttons
// and the scroll bars' menu. (Debian's Slovak Qt has no words for the buttons: English then.)
TEST_F(Languages, QtsOwnTextsFollowTheLanguage) {
    const struct {
        const char* code;
        const char* cancel;
        const char* scrollHere;
    } cases[] = {{"uk", "Скасувати", "Прокрутити сюди"},
                 {"en", "Cancel", "Scroll here"},
                 {"sk", "Cancel", "Rolovať až sem"},
                 {"cs", "Zrušit", "Projíždět až sem"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(LensForm::chooseLanguage(c.code));
        QMessageBox box(QMessageBox::Question, QString(), QString(),
                        QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&').toStdString(), c.cancel);
        EXPECT_EQ(QCoreApplication::translate("QScrollBar", "Scroll here").toStdString(),
                  c.scrollHere);
    }
    EXPECT_FALSE(LensForm::chooseLanguage("xx"));
    EXPECT_EQ(core::languageCode(), "cs");
}

} // namespace
