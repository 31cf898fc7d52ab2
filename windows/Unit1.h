#pragma once

#include "core/optics/converging.h"
#include "windows/lensform.h"

// The converging-lens window's scene and results: one copy for the program's one window,
// alive for the whole run.
namespace Unit1 {
inline core::Converging lens;
}

// The converging-lens window, the program's main window.
class TForm1 : public LensForm {
    Q_OBJECT
public:
    TForm1();

    void BitBtn1Click() override;
    void BitBtn2Click() override;

protected:
    void openInOtherWindow(const core::SceneFile& file) override;
};

inline TForm1* Form1 = nullptr;
