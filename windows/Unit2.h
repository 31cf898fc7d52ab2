#pragma once

#include "core/optics/diverging.h"
#include "windows/lensform.h"

// The diverging-lens window's scene and results: one copy, alive for the whole run, kept
// while the window is hidden.
namespace Unit2 {
inline core::Diverging lens;
}

// The diverging-lens window, shown modally from the main window.
class TForm2 : public LensForm {
    Q_OBJECT
public:
    TForm2();

    void BitBtn1Click() override;
    void BitBtn2Click() override;

protected:
    void openInOtherWindow(const core::SceneFile& file) override;
};

inline TForm2* Form2 = nullptr;
