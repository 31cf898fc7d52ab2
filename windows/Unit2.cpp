#include "windows/Unit2.h"

#include "platform/application.h"
#include "windows/Unit1.h"

using namespace platform;

TForm2::TForm2() : LensForm(Unit2::lens, Activation::OncePerShowing) {}

void TForm2::BitBtn1Click() {
    requestQuit();
}

void TForm2::BitBtn2Click() {
    Close();
}

void TForm2::openInOtherWindow(const core::SceneFile& file) {
    Form1->openScene(file);
    // Back to the main window, as by "Spojka".
    if (isShowingModal()) Close();
}
