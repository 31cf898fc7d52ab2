#include "windows/lensform.h"

#include "core/ui/controls.h"
#include "core/ui/language.h"
#include "platform/application.h"
#include "platform/texts.h"
#include "windows/predictpanel.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace platform;

std::vector<LensForm*>& LensForm::lensForms() {
    static std::vector<LensForm*> forms;
    return forms;
}

LensForm::LensForm(core::Lens& lens, Activation activation)
    : Form(QString::fromStdString(core::formTable(lens.kind()).caption), clientSize, activation),
      lens_(lens) {
    build(this, lens.kind());
    // The table's title is in the language it was first made in.
    translateTitle();
    BitBtn1->setFocus();

    // Wired after the window is built, so that building runs no handler. A handler that throws
    // is reported and the program goes on.
    for (const core::ControlBinding& c : core::controlBindings()) {
        QWidget* w = control(c.name);
        const auto handle = [this, handler = c.handler, action = c.action] {
            guarded([&] {
                if (handler)
                    run(handler);
                else if (action == core::ButtonAction::Quit)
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
        if (!pendingScene_.isEmpty())
            QTimer::singleShot(0, this, [this, path = std::exchange(pendingScene_, {})] {
                guarded([&] { openSceneFile(path); });
            });
        if (pendingSeed_)
            QTimer::singleShot(0, this, [seed = *std::exchange(pendingSeed_, {})] {
                guarded([&] { startChallenge(seed); });
            });
    });
    wireMenu();
    wirePointer();
    Image1->setDescriber([this] { return popis(); });
    lensForms().push_back(this);
}

void LensForm::translateTitle() {
    setWindowTitle(QString::fromStdString(core::formTable(lens_.kind()).caption));
}

LensForm::~LensForm() {
    std::erase(lensForms(), this);
}

void LensForm::setAids(const core::Aids& aids, LensForm* redrawnByCaller) {
    for (LensForm* form : lensForms()) {
        const bool changed = form->lens_.aids != aids;
        form->lens_.aids = aids;
        form->syncAidChecks();
        if (changed && form != redrawnByCaller && form->Image1->hasPicture()) form->kresby();
    }
}

bool LensForm::chooseLanguage(std::string_view code) {
    if (!core::chooseLanguage(code)) return false;
    loadQtTexts();
    for (LensForm* form : lensForms())
        form->retranslate();
    return true;
}

void LensForm::retranslate() {
    translateTitle();
    translate(lens_.kind(), zoom());
    // Made again in the new language when next asked for. Later: the menu may be the one whose
    // item chose the language.
    if (menu_) {
        menu_->deleteLater();
        menu_ = nullptr;
        aidActions_.clear();
        predictAction_ = nullptr;
        sceneActions_.clear();
    }
    if (panel_) {
        panel_->retranslate();
        syncPanel();
        if (panel_->isVisible()) placePanel();
    }
    if (Image1->hasPicture()) kresby();
}

void LensForm::syncAidChecks() {
    for (std::size_t i = 0; i < aidActions_.size(); ++i)
        aidActions_[i]->setChecked(lens_.aids.*core::aidFlags[i]);
}

void LensForm::moveBars(const core::Controls& to) {
    ScrollBar2->setValue(to.scrollBar2);
    ScrollBar1->setValue(to.scrollBar1);
    ScrollBar3->setValue(to.scrollBar3);
}

core::Controls LensForm::controls() const {
    return {ScrollBar1->value(),  ScrollBar2->value(),  ScrollBar3->value(),  CheckBox1->Checked(),
            CheckBox2->Checked(), CheckBox3->Checked(), CheckBox4->Checked(), CheckBox5->Checked()};
}

void LensForm::showPicture() {
    Image1->setPicture(picture_.ops());
    emit redrawn();
}

void LensForm::FormActivate() {
    picture_.clear();
    lens_.FormActivate(controls(), picture_);
    showPicture();
}

void LensForm::run(void (core::Lens::*handler)(const core::Controls&, core::Canvas&)) {
    if (changesScene(handler)) {
        sceneComment_.clear();
        if (lens_.prediction.on) restartPrediction();
    }
    picture_.clear();
    (lens_.*handler)(controls(), picture_);
    showPicture();
}

void LensForm::kresby() {
    picture_.clear();
    lens_.kresby(picture_);
    showPicture();
}

QString LensForm::popis() {
    return QString::fromStdString(lens_.described(controls()));
}
