// Prediction mode of a lens window, and practice series across both windows.
#include "core/optics/cases.h"
#include "core/ui/texts.h"
#include "platform/application.h"
#include "platform/texts.h"
#include "windows/lensform.h"
#include "windows/predictpanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include <algorithm>
#include <optional>

using namespace platform;

namespace {

// The one series under way, whichever window shows its task.
std::optional<core::Challenge>& series() {
    static std::optional<core::Challenge> s;
    return s;
}

// The task whose check and feedback are shown: the one on, or the last once all are answered.
int shownTask(const core::Challenge& c) {
    return std::min(c.index, core::challengeLength - 1);
}

bool finished(const core::Challenge& c) {
    return c.answered[core::challengeLength - 1];
}

} // namespace

void LensForm::makePanel() {
    if (panel_) return;
    panel_ = new PredictPanel(this);
    panel_->setZoom(zoom());
    connect(panel_->arrow, &PredictArrow::nudged, this,
            [this](int dx, int dy) { guarded([&] { nudgePrediction(dx, dy); }); });
    connect(panel_, &PredictPanel::wordsPicked, this, [this] {
        lens_.prediction.words = panel_->words();
        syncPanel();
    });
    connect(panel_->showButton, &QPushButton::clicked, this,
            [this] { guarded([this] { showPrediction(); }); });
    connect(panel_->next, &QPushButton::clicked, this, [] {
        guarded([] {
            if (!series()) return;
            series()->advance();
            goToTask();
        });
    });
    connect(panel_->again, &QPushButton::clicked, this, [] {
        guarded([] {
            if (series()) startChallenge(core::nextSeed(series()->seed));
        });
    });
    connect(panel_->stop, &QPushButton::clicked, this, [] { guarded([] { stopChallenge(); }); });
    // F6 goes between the window and its panel, as between the panes of one window. The
    // window's shortcuts also work while its tool window is active: one serves both ways.
    toPanel_ = new QShortcut(QKeySequence(Qt::Key_F6), this, nullptr, nullptr, Qt::WindowShortcut);
    toPanel_->setEnabled(false);
    connect(toPanel_, &QShortcut::activated, this, [this] {
        if (QApplication::activeWindow() == panel_) {
            activateWindow();
        } else if (panel_->isVisible()) {
            panel_->activateWindow();
            panel_->arrow->setFocus(Qt::ShortcutFocusReason);
        }
    });
}

void LensForm::setPredicting(bool on) {
    if (on == lens_.prediction.on) return;
    if (!on && series()) {
        // Ending the mode ends the series, in both windows.
        stopChallenge();
        return;
    }
    lens_.prediction = {};
    lens_.prediction.on = on;
    if (on) {
        makePanel();
        restartPrediction();
    }
    // The ticks stay; the boxes show them again when the mode ends.
    for (CheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5})
        box->setEnabled(!on);
    // Only while there is a panel to go to: with the mode off the key is as it was.
    if (toPanel_) toPanel_->setEnabled(on);
    syncMenuStates();
    if (Image1->hasPicture()) kresby();
    showPanels();
    if (on && panel_->isVisible() && isActiveWindow()) {
        panel_->activateWindow();
        panel_->arrow->setFocus(Qt::OtherFocusReason);
    }
}

void LensForm::restartPrediction() {
    lens_.prediction.restart(lens_.kind());
    syncPanel();
}

bool LensForm::changesScene(void (core::Lens::*handler)(const core::Controls&,
                                                        core::Canvas&)) const {
    if (handler == &core::Lens::ScrollBar1Change)
        return core::objyFromVelikost(ScrollBar1->value()) != lens_.objy;
    if (handler == &core::Lens::ScrollBar2Change) return ScrollBar2->value() != lens_.objx;
    if (handler == &core::Lens::ScrollBar3Change) return ScrollBar3->value() != lens_.fx;
    return false;
}

void LensForm::nudgePrediction(int dx, int dy) {
    if (!lens_.prediction.hiding()) return;
    lens_.prediction.nudge(lens_.kind(), dx, dy);
    kresby();
}

void LensForm::showPrediction() {
    core::Prediction& p = lens_.prediction;
    if (!p.hiding()) return;
    p.words = panel_->words();
    p.shown = true;
    kresby();
    if (series() && hasTask() && !series()->answered[std::size_t(series()->index)])
        series()->record(core::check(lens_.kind(), lens_, p).right);
    syncPanel();
    // On what comes next: the next task, the end of the series, or what was said.
    QWidget* next = panel_->next->isVisible()    ? static_cast<QWidget*>(panel_->next)
                    : panel_->again->isVisible() ? static_cast<QWidget*>(panel_->again)
                                                 : static_cast<QWidget*>(panel_->feedback);
    next->setFocus(Qt::OtherFocusReason);
}

bool LensForm::hasTask() const {
    const auto& s = series();
    return s && s->tasks[std::size_t(shownTask(*s))].lens == lens_.kind();
}

void LensForm::syncPanel() {
    if (!panel_) return;
    const core::Prediction& p = lens_.prediction;
    const bool picking = p.hiding();
    panel_->setWords(p.words);
    panel_->arrow->setEnabled(picking);
    panel_->noImage->setEnabled(picking);
    for (auto* group : {&panel_->sizes[0], &panel_->orientations[0], &panel_->realities[0]})
        group[0]->parentWidget()->setEnabled(picking && !p.words.none);
    panel_->showButton->setEnabled(picking);

    const core::Challenge* s = hasTask() ? &*series() : nullptr;
    const int task = s ? shownTask(*s) : 0;
    panel_->taskLine->setVisible(s);
    panel_->seriesLine->setVisible(s);
    if (s) {
        panel_->taskLine->setText(
            qtString(core::formatText("challenge.task", task + 1, core::challengeLength)));
        panel_->seriesLine->setText(qtString(core::formatText("challenge.series", s->seed)));
    }
    QString said;
    if (p.shown) {
        said = qtString(core::feedback(core::check(lens_.kind(), lens_, p), p, lens_.aids.scale));
        if (s && s->answered[std::size_t(task)])
            said += u' ' + (s->right[std::size_t(task)] ? qtText("challenge.taskRight")
                                                        : qtText("challenge.taskWrong"));
    }
    panel_->feedback->setText(said);
    panel_->feedback->setVisible(!said.isEmpty());
    const bool done = s && finished(*s);
    panel_->result->setVisible(done);
    if (done)
        panel_->result->setText(qtString(
            core::formatText("challenge.result", core::formatText("challenge.score", s->score(),
                                                                  core::challengeLength))));
    panel_->next->setVisible(s && !done && s->answered[std::size_t(task)]);
    panel_->again->setVisible(done);
    panel_->stop->setVisible(s);
}

void LensForm::placePanel() {
    if (panel_) panel_->placeBeside(this, Image1->geometry());
}

void LensForm::showPanels(const LensForm* hiding) {
    const auto shown = [hiding](const LensForm* f) { return f != hiding && f->isVisible(); };
    for (LensForm* form : lensForms()) {
        if (!form->panel_) continue;
        // A window under another one's modal showing takes no input: nor would its panel.
        const bool covered =
            std::any_of(lensForms().begin(), lensForms().end(), [&](const LensForm* other) {
                return other != form && shown(other) && other->windowModality() != Qt::NonModal;
            });
        const bool wanted = form->lens_.prediction.on && shown(form) && !covered;
        if (wanted && !form->panel_->isVisible()) {
            form->placePanel();
            form->panel_->show();
        } else if (!wanted && form->panel_->isVisible()) {
            form->panel_->hide();
        }
    }
}

void LensForm::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    showPanels();
}

void LensForm::hideEvent(QHideEvent* event) {
    Form::hideEvent(event);
    showPanels(this);
}

void LensForm::moveEvent(QMoveEvent* event) {
    Form::moveEvent(event);
    if (panel_ && panel_->isVisible()) placePanel();
}

void LensForm::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    if (panel_ && panel_->isVisible()) placePanel();
}

const core::Challenge* LensForm::challenge() {
    return series() ? &*series() : nullptr;
}

void LensForm::startChallenge(std::uint32_t seed) {
    series() = core::Challenge::start(seed);
    goToTask();
}

void LensForm::stopChallenge() {
    series().reset();
    for (LensForm* form : lensForms()) {
        for (ScrollBar* bar : {form->ScrollBar1, form->ScrollBar2, form->ScrollBar3})
            bar->setEnabled(true);
        form->setPredicting(false);
        form->syncMenuStates();
    }
}

void LensForm::goToTask() {
    const core::Task& task = series()->task();
    LensForm* converging = nullptr;
    LensForm* diverging = nullptr;
    LensForm* target = nullptr;
    for (LensForm* form : lensForms()) {
        (form->lens_.kind() == core::LensKind::Converging ? converging : diverging) = form;
        for (ScrollBar* bar : {form->ScrollBar1, form->ScrollBar2, form->ScrollBar3})
            bar->setEnabled(false);
        form->syncMenuStates();
        if (form->lens_.kind() == task.lens) target = form;
    }
    if (!target) return;
    target->setPredicting(true);
    // As a drag sets it: through the bars, the boxes as they are.
    target->moveBars(core::controlsFor(task.scene));
    target->restartPrediction();
    for (LensForm* form : lensForms())
        form->syncPanel();
    // The window of the task's lens, as "Rozptylka" and "Spojka" open and close it. Last: the
    // diverging window's modal showing returns only when it closes again.
    if (task.lens == core::LensKind::Diverging && converging && !diverging->isShowingModal())
        converging->BitBtn2Click();
    else if (task.lens == core::LensKind::Converging && diverging && diverging->isShowingModal())
        diverging->BitBtn2Click();
    else if (target->panel_->isVisible())
        target->panel_->focusFirst();
}

void LensForm::syncMenuStates() {
    if (predictAction_) predictAction_->setChecked(lens_.prediction.on);
    for (QAction* a : sceneActions_)
        a->setEnabled(!series());
    const auto cases = core::readyCases(lens_.kind());
    for (std::size_t i = 0; i < caseActions_.size() && i < cases.size(); ++i)
        caseActions_[i]->setText(qtString(cases[i].name(lens_.prediction.on)));
}
