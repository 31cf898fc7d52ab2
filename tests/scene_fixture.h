#pragma once

// A lens window drawing chosen scenes, with its canvas calls recorded as text lines
// (see platform::Canvas::setRecorder), and helpers to write the expected lines.
#include "platform/canvas.h"
#include "platform/numfmt.h"
#include "tests/run_program.h"

#include <QImage>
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

// The module-level state of one window.
struct State {
    int &objx, &objy, &fx, &p1on, &p2on, &p3on, &obrazon, &infoon;

    void set(const Scene& s) const {
        objx = s.objx;
        objy = s.objy;
        fx = s.fx;
        p1on = s.p1;
        p2on = s.p2;
        p3on = s.p3;
        obrazon = s.obraz;
        infoon = s.info;
    }
};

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
    LensWindow(TForm*& global, State state)
        : global_(global), state_(state), form_(std::make_unique<TForm>()) {
        global_ = form_.get();
    }
    ~LensWindow() { global_ = nullptr; }

    TForm& form() { return *form_; }
    platform::Canvas& canvas() { return *form_->Image1->canvas(); }
    QImage picture() { return form_->Image1->picture(); }
    const State& state() const { return state_; }

    // The canvas calls of `step`.
    QStringList record(const std::function<void()>& step) {
        QStringList ops;
        canvas().setRecorder(&ops);
        step();
        canvas().setRecorder(nullptr);
        return ops;
    }

    // Sets the scene and redraws it whole.
    QStringList draw(const Scene& s) {
        state_.set(s);
        return record([this] { form_->kresby(); });
    }

private:
    TForm*& global_;
    State state_;
    std::unique_ptr<TForm> form_;
};

// Restores the decimal separator that a test changes.
struct SeparatorGuard {
    QChar saved = platform::decimalSeparator();
    ~SeparatorGuard() { platform::setDecimalSeparator(saved); }
};

// vireska-render's standard output as lines, run headless with the locale given (LC_ALL).
inline QStringList render(const QStringList& args, const QString& locale = QStringLiteral("C")) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LC_ALL"), locale);
    const ProgramRun r = runProgram(QStringLiteral(VIRESKA_RENDER_PATH), args, env, 60000);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace scene
