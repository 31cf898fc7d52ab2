// "Pracovní list…" through the real window, by the keyboard: the dialog's choices, the save
// dialog, and a PDF of the tasks and their key, written whole or not at all.
#include "core/formats/worksheet.h"
#include "core/optics/cases.h"
#include "nested_loop.h"
#include "platform/texts.h"
#include "run_program.h"
#include "tests/window_fixture.h"
#include "windows/worksheetdialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

QString czech(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A ready-made case's scene file with words of its own, as a teacher writes them.
std::string sceneWithWords(const core::SceneFile& file, const std::string& words) {
    std::string text = core::writeScene(file);
    return text.insert(text.find('\n') + 1, "# " + words + "\n");
}

// What a program of poppler-utils says of a PDF, or nothing when it cannot be run.
QString poppler(const QString& program, const QStringList& args) {
    const ProgramRun r = runProgram({program, args});
    return r.finished && r.exitCode == 0 ? QString::fromUtf8(r.out) : QString();
}

int pagesOf(const QString& pdf) {
    for (const QString& line : poppler(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

class WorksheetWindow : public Windows {
protected:
    void SetUp() override {
        Windows::SetUp();
        LensForm::rememberSaveFolder({});
    }
    void TearDown() override {
        LensForm::rememberSaveFolder({});
        Windows::TearDown();
    }

    QAction* worksheetItem() {
        for (QAction* a : Form1->contextMenu()->actions())
            if (a->text() == platform::qtText("menu.worksheet")) return a;
        ADD_FAILURE() << "no worksheet item";
        return nullptr;
    }

    // Opens the dialog from the menu and answers every modal window it opens by `answer`,
    // one step a call, until it returns true. A key that opens another modal window is
    // posted, so that its loop runs inside the one that drives it.
    void withDialog(const std::function<bool(QWidget*)>& answer) {
        bool done = false;
        duringNestedLoop([&] { worksheetItem()->trigger(); },
                         [&] {
                             if (posted || done) return done;
                             // Once it has the focus, as the keys go there.
                             QWidget* modal = QApplication::activeModalWidget();
                             if (modal && QApplication::activeWindow() == modal)
                                 done = answer(modal);
                             return done;
                         });
        EXPECT_TRUE(done);
    }

    // A key to the focused control, after the step that asks for it.
    void postKey(Qt::Key k) {
        posted = true;
        QTimer::singleShot(0, [this, k] {
            posted = false;
            key(k);
        });
    }

    // Types the path into the save dialog's name field and takes it.
    bool answerSave(QWidget* modal, const QString& path) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        if (!files) return false;
        EXPECT_EQ(files->windowTitle(), czech("Uložit pracovní list"));
        EXPECT_TRUE(files->selectedFiles().value(0).endsWith(QLatin1String("/pracovni-list.pdf")))
            << files->selectedFiles().value(0).toStdString();
        auto* name = qobject_cast<QLineEdit*>(focused());
        EXPECT_NE(name, nullptr);
        if (!name) return false;
        name->selectAll();
        QTest::keyClicks(name, path);
        key(Qt::Key_Return);
        return true;
    }

    QTemporaryDir dir;
    bool posted = false;
};

TEST_F(WorksheetWindow, ChosenByKeysAndSavedAsAPdf) {
    const std::string words = "Lupa: předmět mezi ohniskem a čočkou";
    const QString scene = dir.filePath(QStringLiteral("lupa.vireska"));
    {
        QFile f(scene);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sceneWithWords(core::readyCases(core::LensKind::Converging).back().file, words)
                    .c_str());
    }
    ASSERT_TRUE(Form1->openSceneFile(scene));
    EXPECT_EQ(Form1->sceneComment(), words);

    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    int stage = 0;
    withDialog([&](QWidget* modal) {
        if (stage == 0) {
            auto* dialog = qobject_cast<WorksheetDialog*>(modal);
            if (!dialog) return false;
            EXPECT_EQ(dialog->windowTitle(), czech("Pracovní list"));
            EXPECT_EQ(dialog->title->text(), czech("Zobrazení tenkou čočkou"));
            EXPECT_TRUE(dialog->nameLine->isChecked());
            EXPECT_EQ(dialog->count->value(), 4);
            EXPECT_TRUE(dialog->cases->isChecked());
            EXPECT_FALSE(dialog->seed->isEnabled());
            // Title, name line off, three tasks, the scene shown and random ones from 12345.
            EXPECT_EQ(focused(), dialog->title);
            QTest::keyClicks(focused(), QStringLiteral("Optika 8.A"));
            key(Qt::Key_Tab);
            EXPECT_EQ(focused(), dialog->nameLine);
            key(Qt::Key_Space);
            key(Qt::Key_Tab);
            EXPECT_EQ(focused(), dialog->count);
            key(Qt::Key_Down);
            key(Qt::Key_Tab);
            EXPECT_EQ(focused(), dialog->cases);
            key(Qt::Key_Down);
            EXPECT_TRUE(dialog->current->isChecked());
            key(Qt::Key_Tab);
            EXPECT_EQ(focused(), dialog->seed);
            EXPECT_TRUE(dialog->seed->isEnabled());
            // More than a seed can be is no seed: nothing to save.
            key(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focused(), QStringLiteral("4294967296"));
            EXPECT_FALSE(dialog->save->isEnabled());
            key(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focused(), QStringLiteral("12345"));
            EXPECT_TRUE(dialog->save->isEnabled());
            ++stage;
            postKey(Qt::Key_Return); // the default button, "Uložit PDF…"
            return false;
        }
        return answerSave(modal, pdf);
    });

    ASSERT_TRUE(QFile::exists(pdf));
    core::Worksheet expected{
        "Optika 8.A", false,
        core::sheetTasks(core::SheetSource::Current, 3, 12345,
                         core::sheetTask(core::LensKind::Converging, Unit1::lens(), words))};
    const std::size_t pages = core::worksheetPages(expected).size();
    EXPECT_EQ(pages, 3u); // three tasks on two pages, their key on one
    EXPECT_EQ(pagesOf(pdf), int(pages));
    const QString text = poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Optika 8.A"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(words)));
    EXPECT_FALSE(text.contains(czech("Jméno:")));

    // Another scene forgets the file's words.
    Form1->ScrollBar2->setValue(Form1->ScrollBar2->value() - 10);
    EXPECT_EQ(Form1->sceneComment(), "");
}

// A folder that is not there: the error box naming the file, and nothing written.
TEST_F(WorksheetWindow, AFailedSaveIsReportedAndWritesNothing) {
    const core::Worksheet sheet{"Optika", true,
                                core::sheetTasks(core::SheetSource::Cases, 2, 0, {})};
    QString box;
    duringNestedLoop(
        [&] {
            EXPECT_FALSE(
                Form1->saveWorksheet(dir.filePath(QStringLiteral("missing/list.pdf")), sheet));
        },
        [&] {
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!b) return false;
            box = b->text();
            EXPECT_EQ(b->icon(), QMessageBox::Critical);
            b->button(QMessageBox::Ok)->click();
            return true;
        });
    // The message, and under it why.
    const QStringList lines = box.split(u'\n');
    EXPECT_EQ(lines.value(0).toStdString(), "Pracovní list nelze uložit do „list.pdf“.");
    EXPECT_EQ(lines.size(), 2);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

} // namespace
