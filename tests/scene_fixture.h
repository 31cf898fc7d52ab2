#pragma once

// A lens window drawing chosen scenes on its own picture, with its canvas calls recorded as
// `--ops` lines, and vireska-render run as a process.
#include "core/optics/lens.h"
#include "core/picture/picture.h"
#include "tests/core/lenses.h"
#include "tests/run_program.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace scene {

using ops::Ops;
using ops::Scene;

// One lens window for one test, set as the program-wide pointer while it lives.
template <class TForm> class LensWindow {
public:
    LensWindow(TForm*& global, core::Lens& lens)
        : global_(global), lens_(lens), form_(std::make_unique<TForm>()) {
        global_ = form_.get();
    }
    ~LensWindow() { global_ = nullptr; }

    TForm& form() { return *form_; }
    QImage picture() { return form_->Image1->picture(); }

    // Sets the scene and redraws it whole on the window's picture.
    Ops draw(const Scene& s) {
        static_cast<core::Scene&>(lens_) = ops::toCore(s);
        form_->kresby();
        return core::listing(form_->picture().ops());
    }

private:
    TForm*& global_;
    core::Lens& lens_;
    std::unique_ptr<TForm> form_;
};

// vireska-render's standard output as lines, run headless with the locale given (LC_ALL).
inline Ops render(const QStringList& args, const QString& locale = QStringLiteral("C")) {
    ProgramStart start{QStringLiteral(VIRESKA_RENDER_PATH), args};
    start.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    start.env.insert(QStringLiteral("LC_ALL"), locale);
    const ProgramRun r = runProgram(start);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    Ops out;
    for (const QString& line : QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts))
        out.push_back(line.toStdString());
    return out;
}

} // namespace scene
