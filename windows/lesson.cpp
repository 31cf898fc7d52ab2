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

// One byte past the limit is enough to tell a file that is too long from one of exactly
// sceneFileMaxBytes, without reading the rest of a huge file.
constexpr qint64 readLimit = qint64(core::sceneFileMaxBytes) + 1;

// The file's name, quoted and escaped as a message names it: its bytes as the file system has
// them, so that one not in UTF-8 shows what it holds.
std::string fileName(const QByteArray& path) {
    // With no slash lastIndexOf gives -1, so mid(0) keeps the whole path; for "a/b.vireska" the
    // slash is at 1 and mid(2) gives "b.vireska".
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    return core::quotedValue(std::string_view(name.constData(), std::size_t(name.size())),
                             core::shownNameBytes);
}

std::string fileName(const QString& path) {
    return fileName(QFile::encodeName(path));
}

// Takes the error number as an argument, so that the caller reads errno straight after the failed
// call. strerror answers in the locale's encoding, hence the way through QString to the UTF-8 that
// formatText is given.
QString cannotRead(int error) {
    return qtString(core::formatText("file.cannotRead",
                                     QString::fromLocal8Bit(std::strerror(error)).toStdString()));
}

// Reads the file whole (at most one byte more than a scene may have), or says why not. Opened
// by its bytes, so that a name in another encoding than the locale's is found all the same.
std::optional<QByteArray> readSceneBytes(const QByteArray& path, QString& why) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes the check below, and a link
    // whose target is gone is reported as missing.
    if (::stat(path.constData(), &st) != 0) {
        why = errno == ENOENT ? qtText("file.missing") : cannotRead(errno);
        return std::nullopt;
    }
    // Only looked at, never opened: opening a FIFO would wait for a writer.
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? qtText("file.folder") : qtText("file.notRegular");
        return std::nullopt;
    }
    // O_CLOEXEC keeps the descriptor from being inherited by a program started meanwhile.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = cannotRead(errno);
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[4096];
    // The size is tested between reads, so a file that grows or has no end still stops the loop
    // soon after the limit.
    while (bytes.size() < readLimit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal that interrupts the read before any byte came is no failure: the same read is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is made before close, which may set errno itself.
            why = cannotRead(errno);
            ::close(fd);
            return std::nullopt;
        }
        // Zero is the end of the file. An empty file therefore gives an empty array, not nullopt,
        // and it is left to the parser to judge it.
        if (n == 0) break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    return bytes;
}

// Writes the bytes whole or not at all.
bool writeWhole(const QString& path, const QByteArray& bytes, QString& why) {
    WholeFile out(QFile::encodeName(path));
    // The order matters: commit is reached after a write that succeeded, and a failure of either
    // leaves its reason in `why`. On success `why` keeps what the caller put there.
    if (out.write(bytes) && out.commit()) return true;
    why = out.error();
    return false;
}

// A name chosen in a save dialog gets the format's extension if it has none.
QString withSuffix(QString path, const QString& suffix) {
    // The last extension is compared without regard to case: for "png", "a.PNG" stays, "a" becomes
    // "a.png" and "a.jpg" becomes "a.jpg.png". An empty path, a cancelled dialog, stays empty so
    // that callers can still tell.
    if (!path.isEmpty() && QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += u'.' + suffix;
    return path;
}

// Besides being the extension, this decides which of the two remembered folders a path belongs to,
// in suggestedSavePath and rememberSaveFolder.
const QString sceneSuffix = QStringLiteral("vireska");

// The folders last saved to, while the program runs.
QString& lastFolder(bool scene) {
    // One pair for the whole program, shared by the lens windows: index 1 for scenes, 0 for
    // pictures and worksheets. The reference returned lets callers assign to it or clear it.
    static QString folders[2];
    return folders[scene ? 1 : 0];
}

} // namespace

QString LensForm::suggestedSavePath(const QString& suffix) const {
    const bool isScene = suffix == sceneSuffix;
    QString folder = lastFolder(isScene);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(isScene ? QStandardPaths::DocumentsLocation
                                                          : QStandardPaths::PicturesLocation);
    // A lens is used here as its scene; the reference looks into the lesson's own lens, so the
    // name follows the scene as it is now.
    const core::Scene& s = lens();
    // For objx 300, objy 155 and fx 400 the pattern gives "-300-155-400.", between the lens kind's
    // file name and the suffix. The numbers are filled in before the suffix is added.
    const QString name = qtString(core::text(lesson().kind(bench_).fileName)) +
                         QStringLiteral("-%1-%2-%3.").arg(s.objx).arg(s.objy).arg(s.fx) + suffix;
    // When the system names no standard folder either, the bare name is offered.
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

void LensForm::rememberSaveFolder(const QString& path) {
    if (path.isEmpty()) {
        lastFolder(false).clear();
        lastFolder(true).clear();
        return;
    }
    // Expects the path with its extension already added, as withSuffix returns it; without one, a
    // scene's folder would be stored as the pictures' folder.
    lastFolder(QFileInfo(path).suffix() == sceneSuffix) = QFileInfo(path).absolutePath();
}

core::SceneFile LensForm::scene() const {
    return lesson().sceneOut(bench_);
}

std::vector<core::Op> LensForm::pictureOps() const {
    // As shown: a prediction still hidden stays hidden on paper too.
    return lesson().pictureOut(bench_);
}

void LensForm::openScene(const core::SceneFile& file, const std::string& comment) {
    // A scene of this window's own lens stays here, shown or not; another lens's scene goes
    // to its window, which opens.
    apply(lesson().openScene(file, comment, core::benchOf(file.lens) != bench_));
}

void LensForm::typeScene() {
    TypedDialog dialog(lens().kind(), lens(), this);
    // Accepting the dialog is not enough: with no scene to give, nothing moves. Otherwise the
    // scene is turned into control positions and goes through the bars' own changes, as a drag
    // does.
    if (dialog.exec() == QDialog::Accepted)
        if (const std::optional<core::Scene> typed = dialog.scene())
            moveBars(core::controlsFor(*typed));
}

bool LensForm::openSceneFile(const QString& path) {
    return openSceneFile(QFile::encodeName(path));
}

// Reading and parsing come first and the lesson is touched after both succeed, which is why a bad
// file changes nothing. Whichever step fails leaves its reason in `why` for the one box at the
// end.
bool LensForm::openSceneFile(const QByteArray& path, bool predict) {
    QString why;
    const auto bytes = readSceneBytes(path, why);
    if (bytes) {
        const core::SceneParse parsed =
            core::parseScene(std::string_view(bytes->constData(), std::size_t(bytes->size())));
        if (parsed.file) {
            core::SceneFile file = *parsed.file;
            // `predict` can turn the mode on but not off: a file that asks for a prediction keeps
            // it when the argument is false.
            file.predict = file.predict || predict;
            openScene(file, parsed.comment);
            return true;
        }
        why = QString::fromStdString(parsed.error);
    }
    showError(qtString(core::formatText("error.sceneOpen", fileName(path))), why);
    return false;
}

bool LensForm::saveSceneFile(const QString& path) {
    QString why;
    // The scene's text is complete before the target file is dealt with.
    if (writeWhole(path, QByteArray::fromStdString(core::writeScene(scene())), why)) return true;
    showError(qtString(core::formatText("error.sceneSave", fileName(path))), why);
    return false;
}

bool LensForm::savePicture(const QString& path, PictureFormat format) {
    const QString title = windowTitle();
    QByteArray bytes;
    switch (format) {
    case PictureFormat::Png:
        // PNG is taken from the pixels the picture control holds, so there must be a drawn picture
        // first. SVG and PDF are made from the drawing calls instead and need no such step.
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
    // Set beforehand for the case where no bytes were made: writeWhole is then skipped and this
    // text is shown. If writing fails, writeWhole replaces it with its own reason.
    QString why = qtText("error.pictureNotMade");
    if (!bytes.isEmpty() && writeWhole(path, bytes, why)) return true;
    showError(qtString(core::formatText("error.pictureSave", fileName(path))), why);
    return false;
}

bool LensForm::printPicture(QPrinter& printer) {
    // The namespace must be written out: inside this method the plain name finds the method
    // itself, which hides the platform's function.
    if (platform::printPicture(pictureOps(), printer)) return true;
    showError(qtText("error.print"));
    return false;
}

void LensForm::chooseAndSavePicture(PictureFormat format) {
    // Both arrays are indexed by the value of PictureFormat, so their entries must keep the order
    // Png, Svg, Pdf; a new format needs an entry in each.
    static const char* const suffixes[] = {"png", "svg", "pdf"};
    static const core::TextKey filters[] = {"filter.png", "filter.svg", "filter.pdf"};
    const int i = int(format);
    const QString suffix = QString::fromLatin1(suffixes[i]);
    const QString path =
        withSuffix(QFileDialog::getSaveFileName(this, qtText("dialog.savePicture"),
                                                suggestedSavePath(suffix), qtText(filters[i])),
                   suffix);
    if (path.isEmpty()) return;
    // Remembered before the write, so the next dialog starts in the chosen folder even when saving
    // fails.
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
    if (!lesson().worksheetAllowed(bench_)) return;
    // The dialog gets the task as it is at this moment and a fresh random number each time it is
    // opened.
    WorksheetDialog dialog(lesson().sheetTaskOut(bench_), QRandomGenerator::global()->generate(),
                           zoom(), this);
    // Capturing the dialog by reference holds because exec below keeps this frame alive while the
    // dialog runs, and the connection ends when the dialog, its sender, is destroyed.
    QObject::connect(&dialog, &WorksheetDialog::saveAsked, this, [this, &dialog] {
        const std::optional<core::Worksheet> sheet = dialog.worksheet();
        if (!sheet) return;
        // Worksheets share the pictures' remembered folder, but until something is saved there
        // they start in Documents, not in Pictures.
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
        // The dialog closes after a successful save. After a failure it stays open with its
        // settings, so another place can be tried.
        if (saveWorksheet(path, *sheet)) dialog.accept();
    });
    dialog.exec();
}

void LensForm::chooseAndPrint() {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog is made, so that landscape is what it starts from and the user may
    // still change it.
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
    // No start folder is passed, so the folders remembered from saving do not steer this dialog.
    // The ";;" separates the two filters.
    const QString path = QFileDialog::getOpenFileName(
        this, qtText("dialog.openScene"), QString(),
        qtText("filter.scene") + QStringLiteral(";;") + qtText("filter.all"));
    if (!path.isEmpty()) openSceneFile(path);
}

QMenu* LensForm::contextMenu() {
    if (menu_) return menu_;
    menu_ = new QMenu(this);
    menuActions_.clear();
    // The lesson's items, depth first; each does what the lesson says it does.
    const auto add = [this](const auto& self, QMenu* into,
                            const std::vector<core::MenuItem>& items) -> void {
        // The order of filling menuActions_ is what syncMenu relies on. Items A, separator, S with
        // B and C inside, then D are stored as A, null, S, B, C, D.
        for (const core::MenuItem& item : items) {
            if (item.separator) {
                into->addSeparator();
                menuActions_.push_back(nullptr);
                continue;
            }
            if (!item.items.empty()) {
                QMenu* sub = into->addMenu(qtString(item.text));
                // The submenu's own action goes in before its children, so that it too can be
                // enabled or disabled later.
                menuActions_.push_back(sub->menuAction());
                self(self, sub, item.items);
                continue;
            }
            // The key the picture itself answers to, after a tab.
            QAction* a =
                into->addAction(qtString(item.text) + (item.action == core::MenuAction::CopyPicture
                                                           ? QStringLiteral("\tCtrl+C")
                                                           : QString()));
            a->setCheckable(item.checkable);
            menuActions_.push_back(a);
            // The item is captured by copy, since the lesson's list need not outlive the building
            // of the menu. Its enabled and checked values stay as they were then; menuChosen reads
            // just the action and its argument.
            QObject::connect(a, &QAction::triggered, this,
                             [this, item] { guarded([&] { menuChosen(item); }); });
        }
    };
    add(add, menu_, lesson().menu(bench_, core::Front::Desktop));
    // The loop above sets neither enabled state nor check marks; this first pass does.
    syncMenu();
    return menu_;
}

void LensForm::syncMenu() {
    if (!menu_) return;
    std::size_t i = 0;
    const auto walk = [&](const auto& self, const std::vector<core::MenuItem>& items) -> void {
        for (const core::MenuItem& item : items) {
            // Stops if the lesson now lists more items than the menu was built with. Items
            // inserted or reordered after building would put the actions out of step, as they are
            // matched by position alone.
            if (i >= menuActions_.size()) return;
            // The index moves on for a separator's null as well, which keeps both lists in step.
            if (QAction* a = menuActions_[i++]) {
                a->setEnabled(item.enabled);
                // setChecked does not emit triggered, so bringing the marks up to date does not
                // run menuChosen again. It also puts right a mark that Qt flipped on the click if
                // the lesson did not follow.
                a->setChecked(item.checked);
                // The cases are named without the image while predicting.
                if (item.items.empty() && item.action == core::MenuAction::ReadyCase)
                    a->setText(qtString(item.text));
            }
            // Straight after the item itself, the same depth-first order as in contextMenu; for an
            // item without children it does nothing.
            self(self, item.items);
        }
    };
    walk(walk, lesson().menu(bench_, core::Front::Desktop));
}

void LensForm::menuChosen(const core::MenuItem& item) {
    switch (item.action) {
    case core::MenuAction::CopyPicture:
        return Image1->copyPicture();
    case core::MenuAction::SavePng:
        return chooseAndSavePicture(PictureFormat::Png);
    case core::MenuAction::SaveSvg:
        return chooseAndSavePicture(PictureFormat::Svg);
    case core::MenuAction::SavePdf:
        return chooseAndSavePicture(PictureFormat::Pdf);
    case core::MenuAction::Print:
        return chooseAndPrint();
    case core::MenuAction::OpenScene:
        return chooseAndOpenScene();
    case core::MenuAction::SaveScene:
        return chooseAndSaveScene();
    case core::MenuAction::TypeScene:
        return typeScene();
    case core::MenuAction::RestoreLast:
        restoreLastScene();
        return;
    case core::MenuAction::Worksheet:
        return openWorksheet();
    case core::MenuAction::Predict:
        // Toggles what the lesson holds, not the action's check mark, which Qt has already flipped
        // by the time this runs.
        return setPredicting(!lens().prediction.on);
    case core::MenuAction::Challenge:
        // A random seed gives a new series on each choice, while a seed given at start-up repeats
        // the same tasks.
        return startChallenge(QRandomGenerator::global()->generate());
    default:
        // Actions that need no dialog or file from this window go to the lesson with their
        // argument, and the notice it returns updates the windows.
        apply(lesson().choose(bench_, item.action, item.arg));
    }
}

void LensForm::wireMenu() {
    // The right button on the picture; from the keyboard, wherever the focus is in the window
    // (before a scroll bar's own menu).
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in Image1's own coordinates, while popup wants screen ones. The
    // menu is built on the first such request.
    QObject::connect(Image1, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& at) { contextMenu()->popup(Image1->mapToGlobal(at)); });
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(keys, this, nullptr, nullptr, Qt::WindowShortcut);
        // A key press has no position, so the menu opens 16 pixels in from the picture's top left
        // corner.
        QObject::connect(shortcut, &QShortcut::activated, this,
                         [this] { contextMenu()->popup(Image1->mapToGlobal(QPoint(16, 16))); });
    }
}
