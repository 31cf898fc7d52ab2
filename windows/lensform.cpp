#include "windows/lensform.h"

#include "platform/application.h"

#include <QTimer>

#include <utility>

using namespace platform;

LensForm::LensForm(core::Lens& lens, Activation activation)
    : Form(QString::fromStdString(core::formTable(lens.kind()).caption), clientSize, activation),
      lens_(lens) {
    build(this, lens.kind());
    BitBtn1->setFocus();

    // Wired after the window is built, so that building runs no handler. A handler that throws
    // is reported and the program goes on. What it drew is repainted with the control.
    auto on = [this](auto* sender, auto signal, void (LensForm::*handler)()) {
        QObject::connect(sender, signal, this, [this, handler] {
            guarded([this, handler] { (this->*handler)(); });
            Image1->showChanges();
        });
    };
    on(ScrollBar1, &QScrollBar::valueChanged, &LensForm::ScrollBar1Change);
    on(ScrollBar2, &QScrollBar::valueChanged, &LensForm::ScrollBar2Change);
    on(ScrollBar3, &QScrollBar::valueChanged, &LensForm::ScrollBar3Change);
    on(CheckBox1, &QCheckBox::toggled, &LensForm::CheckBox1Click);
    on(CheckBox2, &QCheckBox::toggled, &LensForm::CheckBox2Click);
    on(CheckBox3, &QCheckBox::toggled, &LensForm::CheckBox3Click);
    on(CheckBox4, &QCheckBox::toggled, &LensForm::CheckBox4Click);
    on(CheckBox5, &QCheckBox::toggled, &LensForm::CheckBox5Click);
    on(BitBtn1, &QPushButton::clicked, &LensForm::BitBtn1Click);
    on(BitBtn2, &QPushButton::clicked, &LensForm::BitBtn2Click);
    setOnActivate([this] {
        FormActivate();
        if (!pendingScene_.isEmpty())
            QTimer::singleShot(0, this, [this, path = std::exchange(pendingScene_, {})] {
                guarded([&] { openSceneFile(path); });
            });
    });
    wireMenu();
    Image1->setDescriber([this] { return popis(); });
    Image1->setRedraw([this] { guarded([this] { kresby(); }); });
    Image1->setPointer(pointer());
}

core::Controls LensForm::controls() const {
    return {ScrollBar1->value(),  ScrollBar2->value(),  ScrollBar3->value(),  CheckBox1->Checked(),
            CheckBox2->Checked(), CheckBox3->Checked(), CheckBox4->Checked(), CheckBox5->Checked()};
}

void LensForm::FormActivate() {
    lens_.FormActivate(controls(), canvas());
}

void LensForm::ScrollBar1Change() {
    lens_.ScrollBar1Change(controls(), canvas());
}

void LensForm::ScrollBar2Change() {
    lens_.ScrollBar2Change(controls(), canvas());
}

void LensForm::ScrollBar3Change() {
    lens_.ScrollBar3Change(controls(), canvas());
}

void LensForm::CheckBox1Click() {
    lens_.CheckBox1Click(controls(), canvas());
}

void LensForm::CheckBox2Click() {
    lens_.CheckBox2Click(controls(), canvas());
}

void LensForm::CheckBox3Click() {
    lens_.CheckBox3Click(controls(), canvas());
}

void LensForm::CheckBox4Click() {
    lens_.CheckBox4Click(controls(), canvas());
}

void LensForm::CheckBox5Click() {
    lens_.CheckBox5Click(controls(), canvas());
}

void LensForm::kresby() {
    lens_.kresby(canvas());
}

QString LensForm::popis() {
    return QString::fromStdString(lens_.popis(controls()));
}
