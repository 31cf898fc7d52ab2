/*
 * Builds the diverging-lens window, whose buttons quit the program or close just this window.
 */
#include "windows/Unit2.h"

#include "platform/application.h"
#include "windows/Unit1.h"

using namespace platform;

TForm2::TForm2() : LensForm(core::benchOf(core::LensKind::Diverging), Activation::OncePerShowing) {}

void TForm2::BitBtn1Click() {
    requestQuit();
}

void TForm2::BitBtn2Click() {
    Close();
}
