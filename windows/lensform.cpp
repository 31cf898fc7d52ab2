/*
 * Ties the lens windows to the one lesson they share. A control's signal becomes a lesson call,
 * the notice that call returns goes to apply, and apply has each registered window bring the
 * affected parts up to date from the lesson. Values copied back into the controls send no signals,
 * which keeps this from going round in a circle; a drag on the picture does move the bars with
 * signals, so that it takes the same path as the user's hand.
 */
#include "windows/lensform.h"

#include "core/ui/controls.h"
#include "core/ui/language.h"
#include "platform/application.h"
#include "platform/texts.h"
#include "windows/predictpanel.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

using namespace platform;

namespace {

// Made on first use, and held by pointer so that newLesson can replace it.
std::unique_ptr<core::Lesson>& theLesson() {
    static std::unique_ptr<core::Lesson> l = std::make_unique<core::Lesson>();
    return l;
}

} // namespace

core::Lesson& lesson() {
    return *theLesson();
}

// Destroys the old lesson, so a reference taken from lesson() earlier must not be used afterwards.
// No notice is applied here: the windows go on showing the old state until something else updates
// them.
void newLesson() {
    theLesson() = std::make_unique<core::Lesson>();
}

std::vector<LensForm*>& LensForm::lensForms() {
    static std::vector<LensForm*> forms;
    return forms;
}

LensForm::LensForm(std::size_t bench, Activation activation)
    : Form(QString::fromStdString(core::formTable(lesson().optic(bench)).caption), clientSize,
           activation),
      bench_(bench) {
    build(this, lesson().optic(bench));
    // The table's title is in the language it was first made in.
    translateTitle();
    BitBtn1->setFocus();

    // Wired after the window is built, so that building runs no handler. A handler that throws
    // is reported and the program goes on.
    for (const core::ControlBinding& c : core::controlBindings()) {
        QWidget* w = control(c.name);
        // The handler holds the binding by reference, so the list it comes from must outlive the
        // window.
        const auto handle = [this, &c] {
            guarded([&] {
                if (c.handler)
                    apply(lesson().setControl(bench_, c.name, core::valueOf(controls(), c)));
                else if (c.action == core::ButtonAction::Quit)
                    BitBtn1Click();
                else
                    BitBtn2Click();
            });
        };
        if (auto* bar = qobject_cast<ScrollBar*>(w))
            connect(bar, &QScrollBar::valueChanged, this, handle);
        else if (auto* box = qobject_cast<CheckBox*>(w))
            connect(box, &QCheckBox::toggled, this, handle);
        else if (auto* button = qobject_cast<BitBtn*>(w))
            connect(button, &QPushButton::clicked, this, handle);
    }
    connect(this, &Form::activated, this, [this] {
        guarded([this] { FormActivate(); });
        // Opened for a series' task: the keys go to the task.
        if (panel_ && panel_->isVisible() && hasTask()) {
            panel_->activateWindow();
            panel_->focusFirst();
        }
        // Both pending values are emptied as the timer is set, so a second activation before it
        // fires does not open the scene twice. The zero delay lets this activation finish first.
        if (!pendingScene_.isEmpty())
            QTimer::singleShot(0, this,
                               [this, path = std::exchange(pendingScene_, {}),
                                predict = std::exchange(pendingPredict_, false)] {
                                   guarded([&] { openSceneFile(path, predict); });
                               });
        // Taken out the same way: the optional is left empty and the lambda keeps its own copy of
        // the seed.
        if (pendingSeed_)
            QTimer::singleShot(0, this, [seed = *std::exchange(pendingSeed_, {})] {
                guarded([&] { startChallenge(seed); });
            });
    });
    wireMenu();
    wirePointer();
    Image1->setDescriber([this] { return popis(); });
    // Registered last: apply visits the forms in this list, and a half-built one must not be among
    // them.
    lensForms().push_back(this);
}

void LensForm::translateTitle() {
    setWindowTitle(QString::fromStdString(core::formTable(lesson().optic(bench_)).caption));
}

// Without this, the next apply would follow a dangling pointer.
LensForm::~LensForm() {
    std::erase(lensForms(), this);
}

void LensForm::setAids(const core::Aids& aids) {
    apply(lesson().setAids(aids));
}

// A notice that tests false means there is nothing to apply: no window is touched and the caller
// gets false.
bool LensForm::chooseLanguage(std::string_view code) {
    const core::Notice n = lesson().chooseLanguage(code);
    if (!n) return false;
    apply(n);
    return true;
}

void LensForm::retranslate() {
    translateTitle();
    translate(lesson().optic(bench_), zoom());
    // Made again in the new language when next asked for. Later: the menu may be the one whose
    // item chose the language.
    if (menu_) {
        menu_->deleteLater();
        menu_ = nullptr;
        menuActions_.clear();
    }
    if (panel_) {
        panel_->retranslate();
        if (panel_->isVisible()) placePanel();
    }
}

// The order matters: Qt's texts are loaded before any window retranslates, and the panels are
// shown once every window has followed the notice. The bench is opened last because that call may
// block until a modal window closes.
void LensForm::apply(core::Notice notice) {
    if (notice.has(core::Notice::Language)) loadQtTexts();
    for (LensForm* form : lensForms())
        form->follow(notice);
    if (notice.has(core::Notice::Prediction | core::Notice::Series | core::Notice::Open))
        showPanels();
    if (notice.has(core::Notice::Open)) showOpenBench();
}

void LensForm::follow(const core::Notice& n) {
    // Controls and picture belong to one bench, so a notice that touches only another bench leaves
    // them alone here. Language, enabled states, panel and menu are followed whichever bench it
    // touches.
    const bool mine = n.touches(bench_);
    if (n.has(core::Notice::Language)) retranslate();
    if (mine && n.has(core::Notice::Controls)) syncControls();
    syncEnabled();
    if (mine && n.has(core::Notice::Picture)) showPicture();
    if (n.has(core::Notice::Prediction | core::Notice::Series | core::Notice::Language |
              core::Notice::Aids)) {
        // A panel is made only while prediction is on, but syncPanel runs either way, so switching
        // the mode off gets through as well.
        if (lens().prediction.on) makePanel();
        syncPanel();
    }
    syncMenu();
}

void LensForm::syncControls() {
    const core::Controls c = lesson().controls(bench_);
    for (const core::ControlBinding& b : core::valueControls()) {
        QWidget* w = control(b.name);
        // Lasts for one pass of the loop. Without it, setting a bar would run its handler, and so
        // setControl and apply, while later controls still held old values.
        const QSignalBlocker quiet(w);
        if (auto* bar = qobject_cast<ScrollBar*>(w))
            bar->setValue(core::valueOf(c, b));
        else if (auto* box = qobject_cast<CheckBox*>(w))
            box->setChecked(core::valueOf(c, b) != 0);
    }
}

void LensForm::syncEnabled() {
    for (ScrollBar* bar : {ScrollBar1, ScrollBar2, ScrollBar3})
        bar->setEnabled(lesson().barsEnabled());
    for (CheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5})
        box->setEnabled(lesson().boxesEnabled(bench_));
    // Only while there is a panel to go to: with the mode off the key is as it was.
    if (toPanel_) toPanel_->setEnabled(lens().prediction.on);
}

void LensForm::showOpenBench() {
    // Stays null when no registered form is the main one; the loop below can then close windows
    // but not open any.
    LensForm* main = nullptr;
    for (LensForm* form : lensForms())
        if (lesson().kind(form->bench_).main) main = form;
    for (LensForm* form : lensForms()) {
        if (form == main) continue;
        // Wanted is compared with shown, so a repeated notice does nothing: a window already open
        // is not opened again, nor a closed one closed.
        const bool wanted = lesson().openBench() == form->bench_;
        // As "Rozptylka" and "Spojka" open and close it. Last: a modal showing returns only
        // when the window closes again.
        if (!wanted && form->isShowingModal())
            form->BitBtn2Click();
        else if (wanted && main && !form->isShowingModal())
            main->BitBtn2Click();
    }
}

// A bar already at its target emits nothing, so its handler does not run. The others run theirs
// one after another, each finishing before the next bar moves.
void LensForm::moveBars(const core::Controls& to) {
    // Through the bars themselves: each that moves sends its change, as under the user's hand.
    ScrollBar2->setValue(to.scrollBar2);
    ScrollBar1->setValue(to.scrollBar1);
    ScrollBar3->setValue(to.scrollBar3);
}

// Reads the widgets, not the lesson, so a handler sees the value the user has just set. The list
// is positional and must keep the field order of core::Controls.
core::Controls LensForm::controls() const {
    return {ScrollBar1->value(),  ScrollBar2->value(),  ScrollBar3->value(),  CheckBox1->Checked(),
            CheckBox2->Checked(), CheckBox3->Checked(), CheckBox4->Checked(), CheckBox5->Checked()};
}

void LensForm::showPicture() {
    Image1->setPicture(picture().ops());
    // Sent after the new picture is in place, so a listener does not find the old one.
    emit redrawn();
}

void LensForm::FormActivate() {
    apply(lesson().activate(bench_));
}

// Draws nothing itself: the picture is replaced in follow, if the lesson's notice says it changed.
void LensForm::kresby() {
    apply(lesson().redraw(bench_));
}

QString LensForm::popis() {
    return QString::fromStdString(lesson().described(bench_));
}
