// Lesson material of a lens window: scene files, ready-made cases, the picture saved as PNG,
// SVG or PDF and printed, all from the picture's context menu.
#include "core/formats/png.h"
#include "core/formats/svg.h"
#include "core/optics/cases.h"
#include "core/ui/controls.h"
#include "core/ui/language.h"
#include "platform/paintercanvas.h"
#include "platform/texts.h"
#include "platform/wholefile.h"
#include "platform/worksheetpdf.h"
#include "windows/lastscene.h"
#include "windows/lensform.h"
#include "windows/typeddialog.h"
#include "windows/worksheetdialog.h"

#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QRandomGenerator>
#include <QShortcut>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

constexpr qint64 readLimit = qint64(core::sceneFileMaxBytes) + 1;

// The file's name, quoted, as a message names it.
std::string fileName(const QString& path) {
    return core::formatText("quoted", QFileInfo(path).fileName().toStdString());
}

QString cannotRead(int error) {
    return qtString(core::formatText("file.cannotRead",
                                     QString::fromLocal8Bit(std::strerror(error)).toStdString()));
}

// Reads the file whole (at most one byte more than a scene may have), or says why not. Opened
// by its bytes, so that a name in another encoding than the locale's is found all the same.
std::optional<QByteArray> readSceneBytes(const QByteArray& path, QString& why) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        why = errno == ENOENT ? qtText("file.missing") : cannotRead(errno);
        return std::nullopt;
    }
    // Only looked at, never opened: opening a FIFO would wait for a writer.
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? qtText("file.folder") : qtText("file.notRegular");
        return std::nullopt;
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = cannotRead(errno);
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[4096];
    while (bytes.size() < readLimit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = cannotRead(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    return bytes;
}

// Writes the bytes whole or not at all.
bool writeWhole(const QString& path, const QByteArray& bytes, QString& why) {
    WholeFile out(QFile::encodeName(path));
    if (out.write(bytes) && out.commit()) return true;
    why = out.error();
    return false;
}

// A name chosen in a save dialog gets the format's extension if it has none.
QString withSuffix(QString path, const QString& suffix) {
    if (!path.isEmpty() && QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += u'.' + suffix;
    return path;
}

const QString sceneSuffix = QStringLiteral("vireska");

// The folders last saved to, while the program runs.
QString& lastFolder(bool scene) {
    static QString folders[2];
    return folders[scene ? 1 : 0];
}

// The first comment line of the scene file being opened, for the window that takes its scene.
std::string& openingComment() {
    static std::string comment;
    return comment;
}

// The menu's item of each aid, in the order of core::aidNames; keys checked when compiled.
constexpr core::TextKey aidItems[] = {"menu.aid.2f", "menu.aid.scale", "menu.aid.sight",
                                      "menu.aid.lines"};
static_assert(std::size(aidItems) == core::aidNames.size());

} // namespace

QString LensForm::suggestedSavePath(const QString& suffix) const {
    const bool isScene = suffix == sceneSuffix;
    QString folder = lastFolder(isScene);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(isScene ? QStandardPaths::DocumentsLocation
                                                          : QStandardPaths::PicturesLocation);
    const core::Scene& s = lens_;
    const QString name =
        (lens_.kind() == core::LensKind::Converging ? qtText("file.nameConverging")
                                                    : qtText("file.nameDiverging")) +
        QStringLiteral("-%1-%2-%3.").arg(s.objx).arg(s.objy).arg(s.fx) + suffix;
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

void LensForm::rememberSaveFolder(const QString& path) {
    if (path.isEmpty()) {
        lastFolder(false).clear();
        lastFolder(true).clear();
        return;
    }
    lastFolder(QFileInfo(path).suffix() == sceneSuffix) = QFileInfo(path).absolutePath();
}

core::SceneFile LensForm::scene() const {
    return {lens_.kind(), static_cast<const core::Scene&>(lens_), lens_.aids};
}

std::vector<core::Op> LensForm::pictureOps() const {
    // As shown: a prediction still hidden stays hidden on paper too.
    return core::pictureOf(lens_.kind(), lens_, lens_.aids, lens_.prediction);
}

void LensForm::openScene(const core::SceneFile& file) {
    if (file.lens != lens_.kind()) {
        openInOtherWindow(file);
        return;
    }
    applyScene(file);
}

void LensForm::applyScene(const core::SceneFile& file) {
    // A new scene, even the one shown: a new prediction, and no file's words.
    sceneComment_.clear();
    if (lens_.prediction.on) restartPrediction();
    // This window is drawn below by its controls' handlers, the others here.
    setAids(file.aids, this);
    const core::Controls c = core::controlsFor(file.scene);
    // A control that changes runs its handler by its signal; one that already holds the value
    // runs it here, so that the scene takes every value whatever it held before.
    for (const core::ControlBinding& b : core::valueControls()) {
        const int value = core::valueOf(c, b);
        QWidget* w = control(b.name);
        if (auto* bar = qobject_cast<ScrollBar*>(w); bar && bar->value() != value)
            bar->setValue(value);
        else if (auto* box = qobject_cast<CheckBox*>(w); box && box->isChecked() != bool(value))
            box->setChecked(value);
        else
            run(b.handler);
    }
    sceneComment_ = std::exchange(openingComment(), {});
}

void LensForm::typeScene() {
    TypedDialog dialog(lens_.kind(), lens_, this);
    if (dialog.exec() == QDialog::Accepted)
        if (const std::optional<core::Scene> typed = dialog.scene()) {
            sceneComment_.clear();
            if (lens_.prediction.on) restartPrediction();
            moveBars(core::controlsFor(*typed));
        }
}

bool LensForm::openSceneFile(const QString& path) {
    return openSceneFile(QFile::encodeName(path));
}

bool LensForm::openSceneFile(const QByteArray& path) {
    QString why;
    const auto bytes = readSceneBytes(path, why);
    if (bytes) {
        const core::SceneParse parsed =
            core::parseScene(std::string_view(bytes->constData(), std::size_t(bytes->size())));
        if (parsed.file) {
            openingComment() = parsed.comment;
            openScene(*parsed.file);
            return true;
        }
        why = QString::fromStdString(parsed.error);
    }
    showError(qtString(core::formatText("error.sceneOpen", fileName(QFile::decodeName(path)))),
              why);
    return false;
}

bool LensForm::saveSceneFile(const QString& path) {
    QString why;
    if (writeWhole(path, QByteArray::fromStdString(core::writeScene(scene())), why)) return true;
    showError(qtString(core::formatText("error.sceneSave", fileName(path))), why);
    return false;
}

bool LensForm::savePicture(const QString& path, PictureFormat format) {
    const QString title = windowTitle();
    QByteArray bytes;
    switch (format) {
    case PictureFormat::Png:
        if (!Image1->hasPicture()) kresby();
        bytes = QByteArray::fromStdString(core::encodePng(Image1->pixels()));
        break;
    case PictureFormat::Svg:
        bytes = QByteArray::fromStdString(core::pictureSvg(pictureOps(), title.toStdString()));
        break;
    case PictureFormat::Pdf:
        bytes = picturePdf(pictureOps(), title);
        break;
    }
    QString why = qtText("error.pictureNotMade");
    if (!bytes.isEmpty() && writeWhole(path, bytes, why)) return true;
    showError(qtString(core::formatText("error.pictureSave", fileName(path))), why);
    return false;
}

bool LensForm::printPicture(QPrinter& printer) {
    if (platform::printPicture(pictureOps(), printer)) return true;
    showError(qtText("error.print"));
    return false;
}

void LensForm::chooseAndSavePicture(PictureFormat format) {
    static const char* const suffixes[] = {"png", "svg", "pdf"};
    static const core::TextKey filters[] = {"filter.png", "filter.svg", "filter.pdf"};
    const int i = int(format);
    const QString suffix = QString::fromLatin1(suffixes[i]);
    const QString path =
        withSuffix(QFileDialog::getSaveFileName(this, qtText("dialog.savePicture"),
                                                suggestedSavePath(suffix), qtText(filters[i])),
                   suffix);
    if (path.isEmpty()) return;
    rememberSaveFolder(path);
    savePicture(path, format);
}

bool LensForm::saveWorksheet(const QString& path, const core::Worksheet& sheet) {
    const QByteArray bytes =
        worksheetPdf(core::worksheetPages(sheet), QString::fromStdString(sheet.title));
    QString why;
    if (!bytes.isEmpty() && writeWhole(path, bytes, why)) return true;
    showError(qtString(core::formatText("error.worksheetSave", fileName(path))), why);
    return false;
}

void LensForm::openWorksheet() {
    WorksheetDialog dialog(core::sheetTask(lens_.kind(), lens_, sceneComment_),
                           QRandomGenerator::global()->generate(), zoom(), this);
    QObject::connect(&dialog, &WorksheetDialog::saveAsked, this, [this, &dialog] {
        const std::optional<core::Worksheet> sheet = dialog.worksheet();
        if (!sheet) return;
        QString folder = lastFolder(false);
        if (folder.isEmpty())
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString name = qtText("file.nameWorksheet") + QStringLiteral(".pdf");
        const QString path = withSuffix(
            QFileDialog::getSaveFileName(&dialog, qtText("dialog.saveWorksheet"),
                                         folder.isEmpty() ? name : QDir(folder).filePath(name),
                                         qtText("filter.pdf")),
            QStringLiteral("pdf"));
        if (path.isEmpty()) return;
        rememberSaveFolder(path);
        if (saveWorksheet(path, *sheet)) dialog.accept();
    });
    dialog.exec();
}

void LensForm::chooseAndPrint() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(qtText("dialog.print"));
    if (dialog.exec() == QDialog::Accepted) printPicture(printer);
}

void LensForm::chooseAndSaveScene() {
    const QString path = withSuffix(QFileDialog::getSaveFileName(this, qtText("dialog.saveScene"),
                                                                 suggestedSavePath(sceneSuffix),
                                                                 qtText("filter.scene")),
                                    sceneSuffix);
    if (path.isEmpty()) return;
    rememberSaveFolder(path);
    saveSceneFile(path);
}

void LensForm::chooseAndOpenScene() {
    const QString path = QFileDialog::getOpenFileName(
        this, qtText("dialog.openScene"), QString(),
        qtText("filter.scene") + QStringLiteral(";;") + qtText("filter.all"));
    if (!path.isEmpty()) openSceneFile(path);
}

QMenu* LensForm::contextMenu() {
    if (menu_) return menu_;
    menu_ = new QMenu(this);
    auto add = [this](QMenu* m, const QString& text, auto action) {
        QAction* a = m->addAction(text);
        QObject::connect(a, &QAction::triggered, this, [action] { guarded(action); });
        return a;
    };
    // The key the picture itself answers to, after a tab.
    add(menu_, qtText("menu.copyPicture") + QStringLiteral("\tCtrl+C"),
        [this] { Image1->copyPicture(); });
    add(menu_, qtText("menu.savePng"), [this] { chooseAndSavePicture(PictureFormat::Png); });
    add(menu_, qtText("menu.saveSvg"), [this] { chooseAndSavePicture(PictureFormat::Svg); });
    add(menu_, qtText("menu.savePdf"), [this] { chooseAndSavePicture(PictureFormat::Pdf); });
    add(menu_, qtText("menu.print"), [this] { chooseAndPrint(); });
    menu_->addSeparator();
    sceneActions_.push_back(add(menu_, qtText("menu.openScene"), [this] { chooseAndOpenScene(); }));
    add(menu_, qtText("menu.saveScene"), [this] { chooseAndSaveScene(); });
    // A ready-made scene is no file: the aids the teacher has on stay on.
    const auto withAids = [this](core::SceneFile file) {
        file.aids = lens_.aids;
        openScene(file);
    };
    QMenu* cases = menu_->addMenu(qtText("menu.readyCases"));
    caseActions_.clear();
    for (const core::ReadyCase& c : core::readyCases(lens_.kind()))
        caseActions_.push_back(
            add(cases, qtString(c.name()), [withAids, file = c.file] { withAids(file); }));
    // A series holds its task: no other scene meanwhile.
    sceneActions_.push_back(cases->menuAction());
    sceneActions_.push_back(add(menu_, qtText("menu.startupScene"),
                                [this, withAids] { withAids(core::startupScene(lens_.kind())); }));
    sceneActions_.push_back(add(menu_, qtText("menu.typeScene"), [this] { typeScene(); }));
    sceneActions_.push_back(add(menu_, qtText("menu.restoreLast"), [] { restoreLastScene(); }));
    menu_->addSeparator();
    QMenu* aids = menu_->addMenu(qtText("menu.aids"));
    for (std::size_t i = 0; i < core::aidNames.size(); ++i) {
        QAction* a = aids->addAction(qtText(aidItems[i]));
        a->setCheckable(true);
        // Only the user's choice: the check marks follow setAids without coming back here.
        QObject::connect(a, &QAction::triggered, this, [this, i](bool on) {
            guarded([&] {
                core::Aids now = lens_.aids;
                now.*core::aidFlags[i] = on;
                setAids(now);
            });
        });
        aidActions_.push_back(a);
    }
    syncAidChecks();
    // Each language by its own name, so that it can be found whichever is shown.
    QMenu* languages = menu_->addMenu(qtText("menu.language"));
    auto* group = new QActionGroup(languages);
    for (const std::string_view code : core::languageCodes()) {
        QAction* a = languages->addAction(qtString(core::textIn(code, "language.name")));
        a->setCheckable(true);
        a->setChecked(code == core::languageCode());
        group->addAction(a);
        QObject::connect(a, &QAction::triggered, this,
                         [code] { guarded([code] { chooseLanguage(code); }); });
    }
    menu_->addSeparator();
    predictAction_ = menu_->addAction(qtText("menu.predict"));
    predictAction_->setCheckable(true);
    QObject::connect(predictAction_, &QAction::triggered, this,
                     [this](bool on) { guarded([&] { setPredicting(on); }); });
    add(menu_, qtText("menu.challenge"),
        [] { startChallenge(QRandomGenerator::global()->generate()); });
    add(menu_, qtText("menu.worksheet"), [this] { openWorksheet(); });
    syncMenuStates();
    return menu_;
}

void LensForm::wireMenu() {
    // The right button on the picture; from the keyboard, wherever the focus is in the window
    // (before a scroll bar's own menu).
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Image1, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& at) { contextMenu()->popup(Image1->mapToGlobal(at)); });
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(keys, this, nullptr, nullptr, Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, this,
                         [this] { contextMenu()->popup(Image1->mapToGlobal(QPoint(16, 16))); });
    }
}
