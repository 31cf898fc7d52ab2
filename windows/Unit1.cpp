#include "windows/Unit1.h"

#include "platform/application.h"
#include "windows/Unit2.h"
#include "windows/lastscene.h"

using namespace platform;

TForm1::TForm1() : LensForm(Unit1::lens, Activation::OncePerRun) {
    move(15, 11);
    keepLastSceneAtEnd();
}

void TForm1::BitBtn1Click() {
    requestQuit();
}

void TForm1::BitBtn2Click() {
    Form2->ShowModal();
}

void TForm1::openInOtherWindow(const core::SceneFile& file) {
    Form2->openScene(file);
    // Shown modally, as by "Rozptylka"; the diverging window takes its controls at showing.
    if (!Form2->isShowingModal()) Form2->ShowModal();
}
