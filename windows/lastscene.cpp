#include "windows/lastscene.h"

#include "core/formats/scenelink.h"
#include "core/ui/language.h"
#include "platform/application.h"
#include "platform/texts.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>

#include <QFile>
#include <QFileInfo>
#include <QScreen>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// In the user's configuration, e.g. ~/.config/vireska/vireska.ini:
//   [lastScene]
//   converging=lens=converging&objx=190&objy=157&fx=390&show=p1,p2&aids=2f
//   diverging=lens=diverging&objx=300&objy=155&fx=400&show=
//   zoom=150
//   lang=sk        (only when a language was chosen)
class LastSceneSettings : public QSettings {
public:
    LastSceneSettings()
        : QSettings(IniFormat, UserScope, QStringLiteral("vireska"), QStringLiteral("vireska")) {
        beginGroup(QStringLiteral("lastScene"));
    }
};

constexpr const char* convergingKey = "converging";
constexpr const char* divergingKey = "diverging";
constexpr const char* zoomKey = "zoom";
constexpr const char* languageKey = "lang";

// The window's scene; one that has never been drawn (the diverging window not yet opened) has
// its start-up scene.
core::SceneFile sceneOf(LensForm* form, core::LensKind lens) {
    if (form->Image1->hasPicture()) return form->scene();
    core::SceneFile file = core::startupScene(lens);
    file.aids = form->aids();
    return file;
}

// A value as written, or a list QSettings made of a hand-written one with commas.
std::optional<std::string> valueOf(const QSettings& settings, const char* key) {
    const QVariant v = settings.value(QLatin1String(key));
    if (!v.isValid()) return std::nullopt;
    const QString text =
        v.typeId() == QMetaType::QStringList ? v.toStringList().join(u',') : v.toString();
    return text.toStdString();
}

struct LastScene {
    core::SceneFile converging, diverging;
    int zoom = 100;
    std::optional<std::string> language; // none: the language stays as it is
};

// The scene under the key, or what is wrong with it.
std::optional<core::SceneFile> sceneUnder(const QSettings& settings, const char* key,
                                          core::LensKind lens, std::string& error) {
    const std::optional<std::string> link = valueOf(settings, key);
    const core::SceneLinkParse parsed = link ? core::parseSceneLink(*link) : core::SceneLinkParse{};
    if (!parsed.file) {
        error = parsed.error.empty() ? core::formatText("last.missingKey", key) : parsed.error;
        return std::nullopt;
    }
    if (parsed.file->lens != lens) {
        error = core::formatText("last.wrongLens", key);
        return std::nullopt;
    }
    return parsed.file;
}

std::optional<LastScene> readLastScene(const QSettings& settings, std::string& error) {
    LastScene last;
    if (auto f = sceneUnder(settings, convergingKey, core::LensKind::Converging, error))
        last.converging = *f;
    else
        return std::nullopt;
    if (auto f = sceneUnder(settings, divergingKey, core::LensKind::Diverging, error))
        last.diverging = *f;
    else
        return std::nullopt;
    const std::optional<std::string> zoom = valueOf(settings, zoomKey);
    if (!zoom) {
        error = core::formatText("last.missingKey", zoomKey);
        return std::nullopt;
    }
    bool isNumber = false;
    last.zoom = QString::fromStdString(*zoom).toInt(&isNumber);
    const auto& steps = platform::Form::zoomSteps;
    if (!isNumber || std::find(steps.begin(), steps.end(), last.zoom) == steps.end()) {
        error = core::formatText("link.badZoom", core::quotedValue(*zoom, core::shownValueBytes));
        return std::nullopt;
    }
    last.language = valueOf(settings, languageKey);
    if (last.language && !core::hasLanguage(*last.language)) {
        error = core::unknownLanguage(*last.language);
        return std::nullopt;
    }
    return last;
}

// The state's file, quoted and escaped as a message names it.
std::string quotedFile(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return core::quotedValue(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                             core::shownNameBytes);
}

QString systemReason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// Whether the bytes read as an INI file: UTF-8 lines (after a byte order mark an editor may
// write), each blank, a [section], a comment, key=value or the continuation of a line ending in
// a backslash. QSettings itself takes anything, and keeps what it made of an earlier reading.
bool isSettingsText(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    if (!QUtf8StringView(bytes).isValidUtf8()) return false;
    bool continued = false;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!continued && !line.isEmpty() && !(line.startsWith('[') && line.endsWith(']')) &&
            !line.startsWith(';') && !line.startsWith('#') && !line.contains('='))
            return false;
        continued = line.endsWith('\\');
    }
    return true;
}

// Why the state's file cannot be read; empty where it can, or where there is none.
QString unreadable(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return errno == ENOENT ? QString() : systemReason(errno);
    if (S_ISDIR(st.st_mode)) return qtText("file.folder");
    // Only looked at, never opened: opening a FIFO would wait for a writer.
    if (!S_ISREG(st.st_mode)) return qtText("file.notRegular");
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return systemReason(errno);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return isSettingsText(file.readAll()) ? QString() : qtText("last.notSettings");
}

// Why the settings could not be written to the state's file.
QString unwritten(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    struct stat st {};
    if (::stat(bytes.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return qtText("file.folder");
        if (!S_ISREG(st.st_mode)) return qtText("file.notRegular");
        const int fd = ::open(bytes.constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return systemReason(errno);
        ::close(fd);
    } else if (errno != ENOENT) {
        return systemReason(errno);
    }
    // The file goes in through a new one beside it: the folder must take it.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0) return systemReason(errno);
    return qtText("last.notSaved");
}

// A failure to keep the state at the end, when the windows are already closed: on standard error,
// and in a box of its own while there is a screen to show it on.
void reportNotSaved(const QString& message) {
    std::fprintf(stderr, "vireska: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    if (QGuiApplication::primaryScreen()) showError(message);
}

// A box with a word and an OK button, as an error box but for news that is no error.
void tell(const QString& message) {
    const QPointer<QWidget> window = QApplication::activeWindow();
    const QPointer<QWidget> focus = window ? window->focusWidget() : nullptr;
    QMessageBox box(QMessageBox::Information, applicationTitle(), message, QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // Back where it interrupted; without a window manager nothing else would.
    if (window && window->isVisible()) {
        window->activateWindow();
        if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace

QString lastSceneFile() {
    return LastSceneSettings().fileName();
}

void keepLastSceneAtEnd() {
    // However the program ends (Konec in either window, closing the main window, the session
    // ending), its last event loop ends first.
    static bool kept = false;
    if (std::exchange(kept, true)) return;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
        if (const QString error = saveLastScene(); !error.isEmpty()) reportNotSaved(error);
    });
}

QString saveLastScene() {
    if (!Form1 || !Form2) return {};
    LastSceneSettings settings;
    settings.setValue(
        QLatin1String(convergingKey),
        QString::fromStdString(core::writeSceneLink(sceneOf(Form1, core::LensKind::Converging))));
    settings.setValue(QLatin1String(divergingKey), QString::fromStdString(core::writeSceneLink(
                                                       sceneOf(Form2, core::LensKind::Diverging))));
    settings.setValue(QLatin1String(zoomKey), Form1->zoomPercent());
    if (core::languageChosen())
        settings.setValue(QLatin1String(languageKey), qtString(core::languageCode()));
    else
        settings.remove(QLatin1String(languageKey));
    settings.sync();
    // A file it could not read (FormatError) is written over all the same.
    if (settings.status() != QSettings::AccessError) return {};
    return qtString(core::formatText("last.cannotSave", quotedFile(settings.fileName()),
                                     unwritten(settings.fileName()).toStdString()));
}

bool restoreLastScene() {
    const QString file = lastSceneFile();
    const QString why = unreadable(file);
    LastSceneSettings settings;
    if (!why.isEmpty()) {
        showError(
            qtString(core::formatText("last.unreadable", quotedFile(file), why.toStdString())));
        return false;
    }
    if (settings.childKeys().isEmpty()) {
        tell(qtText("last.none"));
        return false;
    }
    std::string error;
    const std::optional<LastScene> last = readLastScene(settings, error);
    if (!last) {
        showError(qtString(core::formatText("last.broken", error)));
        return false;
    }
    // The aids are one setting: the main window's scene carries them for both, whatever a
    // hand-edited diverging scene says.
    core::SceneFile diverging = last->diverging;
    diverging.aids = last->converging.aids;
    if (last->language) LensForm::chooseLanguage(*last->language);
    // Into each window's controls and scene, shown or not.
    LensForm::apply(lesson().openScene(last->converging, {}, false));
    LensForm::apply(lesson().openScene(diverging, {}, false));
    Form1->setZoom(last->zoom);
    if (Form2->isVisible()) Form2->setZoom(last->zoom);
    return true;
}
