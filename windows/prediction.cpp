// Prediction mode of a lens window, and practice series across both windows: the lesson holds
// them; the panel beside the window shows them.
#include "core/ui/texts.h"
#include "platform/application.h"
#include "platform/texts.h"
#include "windows/lensform.h"
#include "windows/predictpanel.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include <algorithm>

using namespace platform;

void LensForm::makePanel() {
    if (panel_) return;
    panel_ = new PredictPanel(this);
    panel_->setZoom(zoom());
    connect(panel_->arrow, &PredictArrow::nudged, this,
            [this](int dx, int dy) { guarded([&] { nudgePrediction(dx, dy); }); });
    connect(panel_, &PredictPanel::wordsPicked, this,
            [this] { guarded([this] { apply(lesson().pickWords(bench_, panel_->words())); }); });
    connect(panel_->showButton, &QPushButton::clicked, this,
            [this] { guarded([this] { showPrediction(); }); });
    connect(panel_->next, &QPushButton::clicked, this,
            [] { guarded([] { toTask(lesson().nextTask()); }); });
    connect(panel_->again, &QPushButton::clicked, this,
            [] { guarded([] { toTask(lesson().againSeries()); }); });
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
    apply(lesson().setPredicting(bench_, on));
    if (on && panel_ && panel_->isVisible() && isActiveWindow()) {
        panel_->activateWindow();
        panel_->arrow->setFocus(Qt::OtherFocusReason);
    }
}

void LensForm::nudgePrediction(int dx, int dy) {
    apply(lesson().nudgeTip(bench_, dx, dy));
}

void LensForm::showPrediction() {
    if (!lens().prediction.hiding()) return;
    apply(lesson().pickWords(bench_, panel_->words()));
    apply(lesson().showPrediction(bench_));
    // On what comes next: the next task, the end of the series, or what was said.
    QWidget* next = panel_->next->isVisible()    ? static_cast<QWidget*>(panel_->next)
                    : panel_->again->isVisible() ? static_cast<QWidget*>(panel_->again)
                                                 : static_cast<QWidget*>(panel_->feedback);
    next->setFocus(Qt::OtherFocusReason);
}

void LensForm::syncPanel() {
    if (!panel_) return;
    const core::PredictionView v = lesson().predictionView(bench_);
    panel_->setWords(v.words);
    panel_->arrow->setEnabled(v.picking);
    panel_->noImage->setEnabled(v.picking);
    for (auto* group : {&panel_->sizes[0], &panel_->orientations[0], &panel_->realities[0]})
        group[0]->parentWidget()->setEnabled(v.picking && !v.words.none);
    panel_->showButton->setEnabled(v.picking);
    const bool task = !v.taskLine.empty();
    panel_->taskLine->setVisible(task);
    panel_->seriesLine->setVisible(task);
    panel_->taskLine->setText(qtString(v.taskLine));
    panel_->seriesLine->setText(qtString(v.seriesLine));
    panel_->feedback->setText(qtString(v.feedback));
    panel_->feedback->setVisible(!v.feedback.empty());
    panel_->result->setVisible(!v.result.empty());
    panel_->result->setText(qtString(v.result));
    panel_->next->setVisible(v.next);
    panel_->again->setVisible(v.again);
    panel_->stop->setVisible(v.stop);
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
        const bool wanted = form->lens().prediction.on && shown(form) && !covered;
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
    // A window that closes gives the lesson back to the main one.
    if (!lesson().kind(bench_).main && lesson().openBench() == bench_) {
        for (LensForm* form : lensForms())
            if (lesson().kind(form->bench_).main) lesson().openBench(form->bench_);
    }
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
    return lesson().series() ? &*lesson().series() : nullptr;
}

void LensForm::startChallenge(std::uint32_t seed) {
    toTask(lesson().startSeries(seed));
}

void LensForm::toTask(const core::Notice& notice) {
    apply(notice);
    // The task's window, when it was shown already: its panel takes the keys (a window opened
    // for the task gives them when it is activated).
    for (LensForm* form : lensForms())
        if (form->hasTask() && form->panel_ && form->panel_->isVisible())
            form->panel_->focusFirst();
}

void LensForm::stopChallenge() {
    apply(lesson().stopSeries());
}
