// vireska-render: one picture of a lens window, drawn by the program's own code, headless.
#include "platform/application.h"
#include "platform/pngwriter.h"
#include "tools/render_options.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>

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

// The scene as the window's scroll bars and check boxes would have set it.
struct Scene {
    int &objx, &objy, &fx, &p1on, &p2on, &p3on, &obrazon, &infoon;
};

template <class TForm> QImage draw(Scene scene, const RenderOptions& o, QStringList& ops) {
    TForm form;
    scene.objx = o.objx;
    scene.objy = o.objy;
    scene.fx = o.fx;
    scene.p1on = o.p1;
    scene.p2on = o.p2;
    scene.p3on = o.p3;
    scene.obrazon = o.obraz;
    scene.infoon = o.info;
    // Whatever the (offscreen) screen's pixel ratio: the picture is the same on every machine.
    form.Image1->canvas()->setScale(o.scale);
    form.Image1->canvas()->setRecorder(&ops);
    form.kresby();
    form.Image1->canvas()->setRecorder(nullptr);
    return form.Image1->picture();
}

} // namespace

int main(int argc, char** argv) {
    const bool outputOpen = holdStandardStreams();
    // A file over the size limit (ulimit -f) is an error to report, not a reason to die.
    std::signal(SIGXFSZ, SIG_IGN);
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

    QStringList ops;
    const QImage picture =
        o.diverging ? draw<TForm2>({Unit2::objx, Unit2::objy, Unit2::fx, Unit2::p1on, Unit2::p2on,
                                    Unit2::p3on, Unit2::obrazon, Unit2::infoon},
                                   o, ops)
                    : draw<TForm1>({Unit1::objx, Unit1::objy, Unit1::fx, Unit1::p1on, Unit1::p2on,
                                    Unit1::p3on, Unit1::obrazon, Unit1::infoon},
                                   o, ops);

    // The PNG is written in full first and put in place last: a failure at any step, standard
    // output's included, leaves the old file as it was.
    platform::PngFile png(o.png);
    if (!o.png.isEmpty() && !png.write(picture))
        return fail(QStringLiteral("cannot write %1: %2").arg(quotedArgument(o.png), png.error()));
    if (o.ops && !putOut(ops.join(u'\n').toUtf8() + '\n', outputOpen))
        return failWriting(standardOutput, errno);
    if (!o.png.isEmpty() && !png.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(quotedArgument(o.png), png.error()));
    return 0;
}
