/*
 * Builds the converging-lens main window, placed near the screen's corner, and serves its two
 * buttons, quitting or opening the diverging-lens window.
 */
#include "windows/Unit1.h"

#include "platform/application.h"
#include "windows/Unit2.h"
#include "windows/lastscene.h"

using namespace platform;

TForm1::TForm1() : LensForm(core::benchOf(core::LensKind::Converging), Activation::OncePerRun) {
    move(15, 11);
    keepLastSceneAtEnd();
}

void TForm1::BitBtn1Click() {
    requestQuit();
}

void TForm1::BitBtn2Click() {
    // The lesson changes bench first, because the modal call waits until Form2 closes.
    lesson().openBench(Form2->bench());
    Form2->ShowModal();
}
