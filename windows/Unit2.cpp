#include "windows/Unit2.h"

#include "platform/application.h"

using namespace platform;

TForm2::TForm2()
    : Form(QStringLiteral("Zobrazení rozptylkou"), clientSize, Activation::OncePerShowing) {
    build(this, {580, 560, QStringLiteral("Spojka"), BitBtnKind::bkAbort, false});
    BitBtn1->setFocus();

    connectHandlers(this);
    Image1->setDescriber([this] { return popis(); });
}

void TForm2::FormActivate() {
    // The scene comes from the scroll bars as they were left; the flags are kept.
    Unit2::objx = ScrollBar2->value();
    Unit2::objy = 310 - ScrollBar1->value();
    Unit2::fx = ScrollBar3->value();
    kresby();
}

void TForm2::ScrollBar1Change() {
    Unit2::objy = 310 - ScrollBar1->value();
    kresby();
}

void TForm2::ScrollBar2Change() {
    Unit2::objx = ScrollBar2->value();
    kresby();
}

void TForm2::ScrollBar3Change() {
    Unit2::fx = ScrollBar3->value();
    kresby();
}

void TForm2::CheckBox1Click() {
    Unit2::p1on = CheckBox1->Checked() ? 1 : 0;
    kresby();
}

void TForm2::CheckBox2Click() {
    Unit2::p2on = CheckBox2->Checked() ? 1 : 0;
    kresby();
}

void TForm2::CheckBox3Click() {
    Unit2::p3on = CheckBox3->Checked() ? 1 : 0;
    kresby();
}

void TForm2::CheckBox4Click() {
    Unit2::obrazon = CheckBox4->Checked() ? 1 : 0;
    kresby();
}

void TForm2::CheckBox5Click() {
    Unit2::infoon = CheckBox5->Checked() ? 1 : 0;
    kresby();
}

void TForm2::BitBtn1Click() {
    requestQuit();
}

void TForm2::BitBtn2Click() {
    Close();
}
