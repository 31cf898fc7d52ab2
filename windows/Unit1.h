#pragma once

#include "windows/lensform.h"

// The converging-lens window's scene and results, as the lesson holds them.
namespace Unit1 {
inline core::Lens& lens() {
    return lesson().lensToSetUp(core::benchOf(core::LensKind::Converging));
}
} // namespace Unit1

// The converging-lens window, the program's main window.
class TForm1 : public LensForm {
    Q_OBJECT
public:
    TForm1();

    void BitBtn1Click() override;
    void BitBtn2Click() override;
};

inline TForm1* Form1 = nullptr;
