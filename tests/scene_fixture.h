#pragma once

// A lens window drawing chosen scenes, with its canvas calls recorded as text lines
// (see platform::Canvas::setRecorder), and helpers to write the expected lines.
#include "core/lens.h"
#include "core/numfmt.h"
#include "core/recorder.h"
#include "platform/canvas.h"

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace scene {

// A scene as the scroll bars and check boxes set it.
struct Scene {
    int objx, objy, fx;
    bool p1 = true, p2 = true, p3 = true, obraz = true, info = true;
};

inline core::Scene toCore(const Scene& s) {
    return {s.objx, s.objy, s.fx, s.p1, s.p2, s.p3, s.obraz, s.info};
}

// The lines of a recorder.
inline QStringList opsOf(const core::Recorder& r) {
    QStringList out;
    for (const std::string& op : r.ops())
        out << QString::fromStdString(op);
    return out;
}

// Recorder colours.
inline const QString green = QStringLiteral("#008000");
inline const QString red = QStringLiteral("#ff0000");
inline const QString blue = QStringLiteral("#0000ff");
inline const QString navy = QStringLiteral("#000080");

inline QString line(int x1, int y1, int x2, int y2, const QString& colour, int width,
                    const char* style = "solid") {
    return QStringLiteral("line %1 %2 %3 %4 %5 %6 %7")
        .arg(x1)
        .arg(y1)
        .arg(x2)
        .arg(y2)
        .arg(colour)
        .arg(width)
        .arg(QLatin1String(style));
}

inline QString text(int x, int y, const QString& colour, int height, const QString& s) {
    return QStringLiteral("text %1 %2 %3 %4 %5").arg(x).arg(y).arg(colour).arg(height).arg(s);
}

// An arrow drawn with a 3-px pen: shaft from the axis to the tip, then both barbs.
inline QStringList arrow(int x, int tipY, int barbDy, const QString& colour) {
    return {line(x, 297, x, tipY, colour, 3), line(x, tipY, x - 11, tipY + barbDy, colour, 3),
            line(x, tipY, x + 11, tipY + barbDy, colour, 3)};
}

// Compares op lists as text, so that a failure shows a line-by-line diff.
inline std::string lines(const QStringList& ops) {
    return ops.join(u'\n').toStdString();
}

// One lens window for one test, set as the program-wide pointer while it lives.
template <class TForm> class LensWindow {
public:
    LensWindow(TForm*& global, core::Lens& lens)
        : global_(global), lens_(lens), form_(std::make_unique<TForm>()) {
        global_ = form_.get();
    }
    ~LensWindow() { global_ = nullptr; }

    TForm& form() { return *form_; }
    core::Lens& lens() { return lens_; }
    platform::Canvas& canvas() { return *form_->Image1->canvas(); }
    QImage picture() { return form_->Image1->picture(); }

    // The canvas calls of `step`, drawn on the window's picture.
    QStringList record(const std::function<void(core::Canvas&)>& step) {
        core::Recorder recorder(canvas());
        step(recorder);
        return opsOf(recorder);
    }

    // Sets the scene and redraws it whole.
    QStringList draw(const Scene& s) {
        static_cast<core::Scene&>(lens_) = toCore(s);
        return record([this](core::Canvas& c) { lens_.kresby(c); });
    }

private:
    TForm*& global_;
    core::Lens& lens_;
    std::unique_ptr<TForm> form_;
};

// Restores the decimal separator that a test changes.
struct SeparatorGuard {
    char32_t saved = core::decimalSeparator();
    ~SeparatorGuard() { core::setDecimalSeparator(saved); }
};

// vireska-render's standard output as lines, run headless with the locale given (LC_ALL).
inline QStringList render(const QStringList& args, const QString& locale = QStringLiteral("C")) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LC_ALL"), locale);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VIRESKA_RENDER_PATH), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace scene
