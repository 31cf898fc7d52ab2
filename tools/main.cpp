// vireska-render: one picture of a lens window, drawn by the program's own code, headless.
#include "core/formats/png.h"
#include "core/formats/svg.h"
#include "core/formats/worksheet.h"
#include "core/optics/lens.h"
#include "core/picture/picture.h"
#include "core/picture/renderer.h"
#include "core/ui/formtable.h"
#include "core/ui/language.h"
#include "core/ui/texts.h"
#include "platform/application.h"
#include "platform/paintercanvas.h"
#include "platform/wholefile.h"
#include "platform/worksheetpdf.h"
#include "tools/render_options.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "vireska-render: %s\n", message.toLocal8Bit().constData());
    return 2;
}

int failWriting(const QString& what, int errorNumber) {
    return fail(QStringLiteral("cannot write %1: %2")
                    .arg(what, QString::fromLocal8Bit(std::strerror(errorNumber))));
}

// Whether standard output is open. A closed standard stream would hand its number to the next
// file opened (the ops would land in the PNG): each closed one is held by /dev/null instead.
bool holdStandardStreams() {
    bool outputOpen = true;
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (fd == 1) outputOpen = false;
        ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY); // takes the lowest free number
    }
    return outputOpen;
}

// Every byte reaches standard output, or the reason is in errno.
bool putOut(const QByteArray& text, bool outputOpen) {
    if (!outputOpen) {
        errno = EBADF;
        return false;
    }
    return std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout) ==
               std::size_t(text.size()) &&
           std::fflush(stdout) == 0 && !std::ferror(stdout);
}

int cannotWrite(const QByteArray& path, const QString& why) {
    return fail(QStringLiteral("cannot write %1: %2").arg(quotedPath(path), why));
}

// Every file written in full first and put in place last: a failure leaves the old files as they
// were. A notice a commit had is said, and the files go on.
int writeAll(const std::vector<std::pair<QByteArray, QByteArray>>& files) {
    std::vector<std::unique_ptr<platform::WholeFile>> written;
    for (const auto& [path, bytes] : files) {
        written.push_back(std::make_unique<platform::WholeFile>(path));
        if (!written.back()->write(bytes)) return cannotWrite(path, written.back()->error());
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        platform::WholeFile& file = *written[i];
        if (!file.commit()) return cannotWrite(files[i].first, file.error());
        if (!file.notice().isEmpty())
            std::fprintf(stderr, "vireska-render: %s written, but %s\n",
                         quotedPath(files[i].first).toLocal8Bit().constData(),
                         file.notice().toLocal8Bit().constData());
    }
    return 0;
}

// The worksheet as PDF, and as SVG pages when asked for.
int writeWorksheet(const RenderOptions& o) {
    const RenderOptions::Sheet& options = *o.sheet;
    const core::SheetSource source = options.cases            ? core::SheetSource::Cases
                                     : !o.sceneFile.isEmpty() ? core::SheetSource::Current
                                                              : core::SheetSource::Seed;
    const core::LensKind kind =
        o.diverging ? core::LensKind::Diverging : core::LensKind::Converging;
    core::Worksheet sheet;
    sheet.title = options.title.isEmpty() ? std::string(core::text("worksheet.defaultTitle"))
                                          : options.title.toStdString();
    sheet.nameLine = options.nameLine;
    sheet.tasks = core::sheetTasks(source, options.tasks, options.seed,
                                   core::sheetTask(kind, o.scene, options.comment));
    const std::vector<core::SheetPage> pages = core::worksheetPages(sheet);
    const QString title = QString::fromStdString(sheet.title);

    std::vector<std::pair<QByteArray, QByteArray>> files;
    files.emplace_back(o.pdf, platform::worksheetPdf(pages, title));
    if (files.back().second.isEmpty())
        return cannotWrite(o.pdf, QStringLiteral("the worksheet was not made"));
    if (!o.svg.isEmpty()) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const QByteArray path = sheetSvgName(o.svg, int(i + 1));
            // A page written over the PDF would leave only one of them.
            if (sameFile(path, o.pdf))
                return fail(QStringLiteral("--svg page %1 and --pdf %2 are the same file")
                                .arg(quotedPath(path), quotedPath(o.pdf)));
            if (const QString clash = inputClash(o, "--svg page", path); !clash.isEmpty())
                return fail(clash);
            files.emplace_back(
                path, QByteArray::fromStdString(core::sheetPageSvg(pages[i], sheet.title)));
        }
        // An earlier sheet's pages beyond this one's (its answer key) would stand beside it as if
        // they were this sheet's; they are not this run's to remove.
        if (const QByteArray stale = pageBeyond(o.svg, int(pages.size())); !stale.isEmpty())
            return fail(QStringLiteral("%1 is left from an earlier worksheet of more pages; "
                                       "remove it or choose another --svg prefix")
                            .arg(quotedPath(stale)));
    }
    return writeAll(files);
}

} // namespace

int main(int argc, char** argv) {
    const bool outputOpen = holdStandardStreams();
    // A file over the size limit (ulimit -f), or a pipe whose reader has gone, is an error to
    // report, not a reason to die.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    // Headless whatever the session says: the picture needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A locale the C library does not have (LC_ALL=garbage) runs as the C locale; fontconfig,
    // left to read the same variables, would complain about the name on standard error.
    if (!std::setlocale(LC_CTYPE, "") && qEnvironmentVariableIsEmpty("FC_LANG"))
        qputenv("FC_LANG", "C");
    // Standard error is for our one-line diagnostics; Qt's notes (a missing runtime directory
    // under a headless session, ...) say nothing about the picture.
    static const QtMessageHandler qtHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& msg) {
            if (type == QtCriticalMsg || type == QtFatalMsg) qtHandler(type, context, msg);
        });
    // Qt sees only the program name: its own options (-platform, -reverse, -style, ...) are not
    // ours to accept, and are refused as unknown like any other.
    int qtArgc = 1;
    platform::Application app(qtArgc, argv);

    // The arguments' bytes as given: a file name need not be UTF-8.
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args << QByteArray(argv[i]);
    QString error;
    const auto parsed = parseRenderOptions(args, error);
    if (!parsed) return fail(error);
    const RenderOptions& o = *parsed;
    const QString standardOutput = QStringLiteral("to standard output");
    if (o.help) {
        if (!putOut(renderUsage().toLocal8Bit(), outputOpen))
            return failWriting(standardOutput, errno);
        return 0;
    }
    if (o.ops && !outputOpen) return failWriting(standardOutput, EBADF);

    // A chosen language, after the application has read the locale's separator.
    if (!o.lang.isEmpty()) core::chooseLanguage(o.lang.toStdString());
    if (o.sheet) return writeWorksheet(o);

    // The picture of the scene, drawn as the window draws it.
    const core::LensKind kind =
        o.diverging ? core::LensKind::Diverging : core::LensKind::Converging;
    core::Prediction prediction;
    if (o.predict) {
        prediction.on = true;
        prediction.restart(kind);
    }
    const std::vector<core::Op> ops = core::pictureOf(kind, o.scene, o.aids, prediction);
    const std::string& title = core::formTable(kind).caption;

    // Every file is written in full first and put in place last: a failure at any step,
    // standard output's included, leaves the old files as they were. Only a reader that has
    // gone (`| head`) takes nothing from the pictures: they are put in place, then that is said.
    struct Output {
        const QByteArray& path;
        std::function<QByteArray()> bytes;
        std::unique_ptr<platform::WholeFile> file;
    };
    Output outputs[] = {
        {o.png,
         [&] {
             core::Renderer renderer(core::pictureWidth, core::pictureHeight);
             return QByteArray::fromStdString(
                 core::encodePng(renderer.render(ops, o.scale).pixels));
         },
         nullptr},
        {o.svg, [&] { return QByteArray::fromStdString(core::pictureSvg(ops, title)); }, nullptr},
        {o.pdf, [&] { return platform::picturePdf(ops, QString::fromStdString(title)); }, nullptr},
    };
    for (Output& out : outputs) {
        if (out.path.isEmpty()) continue;
        const QByteArray bytes = out.bytes();
        if (bytes.isEmpty())
            return cannotWrite(out.path, QStringLiteral("the picture was not made"));
        out.file = std::make_unique<platform::WholeFile>(out.path);
        if (!out.file->write(bytes)) return cannotWrite(out.path, out.file->error());
    }
    int outputError = 0;
    if (o.ops) {
        QByteArray listing;
        for (const std::string& line : core::listing(ops))
            listing += QByteArray::fromStdString(line) + '\n';
        if (!putOut(listing, outputOpen)) {
            if (errno != EPIPE) return failWriting(standardOutput, errno);
            outputError = errno;
        }
    }
    for (Output& out : outputs) {
        if (!out.file) continue;
        if (!out.file->commit()) return cannotWrite(out.path, out.file->error());
        if (!out.file->notice().isEmpty())
            std::fprintf(stderr, "vireska-render: %s written, but %s\n",
                         quotedPath(out.path).toLocal8Bit().constData(),
                         out.file->notice().toLocal8Bit().constData());
    }
    if (outputError) return failWriting(standardOutput, outputError);
    return 0;
}
