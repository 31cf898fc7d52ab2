// vireska-render: one picture of a lens window, drawn by the program's own code, headless.
#include "platform/application.h"
#include "platform/pngwriter.h"
#include "tools/render_options.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

#include <cstdio>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "vireska-render: %s\n", message.toLocal8Bit().constData());
    return 2;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error is for our one-line diagnostics; Qt's note about a missing runtime
    // directory under a headless session says nothing about the picture.
    static const QtMessageHandler qtHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& msg) {
            if (!msg.startsWith(QLatin1String("QStandardPaths:"))) qtHandler(type, context, msg);
        });
    // Qt sees only the program name: its own options (-platform, -reverse, -style, ...) are not
    // ours to accept, and are refused as unknown like any other.
    int qtArgc = 1;
    platform::Application app(qtArgc, argv);

    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString error;
    const auto parsed = parseRenderOptions(args, error);
    if (!parsed) return fail(error);
    const RenderOptions& o = *parsed;
    if (o.help) {
        std::fputs(renderUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }

    QStringList ops;
    const QImage picture =
        o.diverging ? draw<TForm2>({Unit2::objx, Unit2::objy, Unit2::fx, Unit2::p1on, Unit2::p2on,
                                    Unit2::p3on, Unit2::obrazon, Unit2::infoon},
                                   o, ops)
                    : draw<TForm1>({Unit1::objx, Unit1::objy, Unit1::fx, Unit1::p1on, Unit1::p2on,
                                    Unit1::p3on, Unit1::obrazon, Unit1::infoon},
                                   o, ops);

    if (!o.png.isEmpty()) {
        QString why;
        if (!platform::savePng(picture, o.png, &why))
            return fail(QStringLiteral("cannot write %1: %2").arg(quotedArgument(o.png), why));
    }
    if (o.ops) {
        const QByteArray text = ops.join(u'\n').toUtf8() + '\n';
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    }
    return 0;
}
