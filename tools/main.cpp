// vireska-render: one picture of a lens window, drawn by the program's own code, headless.
#include "core/converging.h"
#include "core/diverging.h"
#include "core/recorder.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/pngwriter.h"
#include "tools/render_options.h"
#include "windows/layout.h"

#include <cstdio>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "vireska-render: %s\n", message.toLocal8Bit().constData());
    return 2;
}

// The picture of one scene, drawn as the window draws it, with its calls listed in `ops`.
QImage draw(core::Lens& lens, const RenderOptions& o, QStringList& ops) {
    static_cast<core::Scene&>(lens) = o.scene;
    platform::Canvas canvas(pictureSize);
    // Whatever the (offscreen) screen's pixel ratio: the picture is the same on every machine.
    canvas.setScale(o.scale);
    core::Recorder recorder(canvas);
    lens.kresby(recorder);
    for (const std::string& op : recorder.ops())
        ops << QString::fromStdString(op);
    return canvas.image();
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
    core::Converging converging;
    core::Diverging diverging;
    const QImage picture =
        draw(o.diverging ? static_cast<core::Lens&>(diverging) : converging, o, ops);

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
