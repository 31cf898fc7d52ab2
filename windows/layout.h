#pragma once

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/image.h"

// The eighteen controls both lens windows share, by their designer names. The two windows
// differ only in a few settings, given by a Variant.
struct FormLayout {
    struct Variant {
        int scrollBar2Max;
        int scrollBar3Max;
        QString switchCaption;
        platform::BitBtnKind quitKind;
        bool raysBeforeScrollBars; // tab order: the ray boxes right after the buttons
    };

    platform::Bevel* Bevel2;
    platform::Label* Label3;
    platform::ScrollBar* ScrollBar1;
    platform::Label* Label5;
    platform::ScrollBar* ScrollBar2;
    platform::Label* Label4;
    platform::ScrollBar* ScrollBar3;
    platform::CheckBox* CheckBox5;
    platform::Label* Label2;
    platform::Image* Image1;
    platform::Bevel* Bevel1;
    platform::Label* Label1;
    platform::CheckBox* CheckBox1;
    platform::CheckBox* CheckBox2;
    platform::CheckBox* CheckBox3;
    platform::CheckBox* CheckBox4;
    platform::BitBtn* BitBtn2;
    platform::BitBtn* BitBtn1;

    void build(platform::Form* form, const Variant& variant);

private:
    void describe(const Variant& variant);
};

// Client area of both windows and the size of their pictures.
inline constexpr QSize clientSize{978, 680};
inline constexpr QSize pictureSize{977, 585};

// Wires each control to the handler of its name, after the window is built, so that building
// runs no handler. A handler that throws is reported and the program goes on.
template <class TForm> void connectHandlers(TForm* form) {
    auto on = [form](auto* sender, auto signal, void (TForm::*handler)()) {
        QObject::connect(sender, signal, form, [form, handler] {
            platform::guarded([form, handler] { (form->*handler)(); });
        });
    };
    on(form->ScrollBar1, &QScrollBar::valueChanged, &TForm::ScrollBar1Change);
    on(form->ScrollBar2, &QScrollBar::valueChanged, &TForm::ScrollBar2Change);
    on(form->ScrollBar3, &QScrollBar::valueChanged, &TForm::ScrollBar3Change);
    on(form->CheckBox1, &QCheckBox::toggled, &TForm::CheckBox1Click);
    on(form->CheckBox2, &QCheckBox::toggled, &TForm::CheckBox2Click);
    on(form->CheckBox3, &QCheckBox::toggled, &TForm::CheckBox3Click);
    on(form->CheckBox4, &QCheckBox::toggled, &TForm::CheckBox4Click);
    on(form->CheckBox5, &QCheckBox::toggled, &TForm::CheckBox5Click);
    on(form->BitBtn1, &QPushButton::clicked, &TForm::BitBtn1Click);
    on(form->BitBtn2, &QPushButton::clicked, &TForm::BitBtn2Click);
    form->setOnActivate([form] { form->FormActivate(); });
}
