#pragma once

#include "windows/lensform.h"

// The diverging-lens window's scene and results, as the lesson holds them.
namespace Unit2 {
inline core::Lens& lens() {
    return lesson().lensToSetUp(core::benchOf(core::LensKind::Diverging));
}
} // namespace Unit2

// The diverging-lens window, shown modally from the main window.
class TForm2 : public LensForm {
    Q_OBJECT
public:
    TForm2();

    void BitBtn1Click() override;
    void BitBtn2Click() override;
};

inline TForm2* Form2 = nullptr;
