#include "windows/Unit1.h"

#include "platform/application.h"
#include "windows/Unit2.h"

using namespace platform;

TForm1::TForm1() : Form(QStringLiteral("Zobrazení spojkou"), clientSize, Activation::OncePerRun) {
    build(this, {460, 450, QStringLiteral("Rozptylka"), BitBtnKind::bkCancel, true});
    move(15, 11);
    BitBtn1->setFocus();

    connectHandlers(this);
    Image1->setDescriber([this] { return popis(); });
}

void TForm1::FormActivate() {
    using namespace Unit1;
    objx = 300;
    objy = 155;
    fx = 400;
    p1on = p2on = p3on = obrazon = infoon = 0;
    kresby();
}

void TForm1::ScrollBar1Change() {
    Unit1::objy = 310 - ScrollBar1->value();
    kresby();
}

void TForm1::ScrollBar2Change() {
    Unit1::objx = ScrollBar2->value();
    Unit1::p3on = CheckBox3->Checked() ? 1 : 0;
    kresby();
}

void TForm1::ScrollBar3Change() {
    Unit1::fx = ScrollBar3->value();
    Unit1::p3on = CheckBox3->Checked() ? 1 : 0;
    kresby();
}

void TForm1::CheckBox1Click() {
    Unit1::p1on = CheckBox1->Checked() ? 1 : 0;
    kresby();
}

void TForm1::CheckBox2Click() {
    Unit1::p2on = CheckBox2->Checked() ? 1 : 0;
    kresby();
}

void TForm1::CheckBox3Click() {
    Unit1::p3on = CheckBox3->Checked() ? 1 : 0;
    kresby();
}

void TForm1::CheckBox4Click() {
    Unit1::obrazon = CheckBox4->Checked() ? 1 : 0;
    kresby();
}

void TForm1::CheckBox5Click() {
    Unit1::infoon = CheckBox5->Checked() ? 1 : 0;
    kresby();
}

void TForm1::BitBtn1Click() {
    requestQuit();
}

void TForm1::BitBtn2Click() {
    Form2->ShowModal();
}
