#pragma once

#include "windows/layout.h"

// The diverging-lens window's scene and results: one copy, alive for the whole run, kept
// while the window is hidden. Pixels of the picture, axis at y = 297, lens at x = 600.
namespace Unit2 {

// Set by the controls.
inline int objx, objy, fx;
inline int p1on, p2on, p3on, obrazon, infoon;

// Computed by prusecik.
inline int obrazx, obrazy;
inline double a, acarka, f, z;

// End points the rays compute, each read only by its own ray.
inline int p1horx; // upper end of the refracted parallel ray, at y 20
inline int p2dolx; // lower end of the central ray, at y 550
inline int p3dolx; // lower end of the continuation towards F, at y 550

// The lens computation on the scene above; no widget needed.
void prusecik();
void spoctiP1();
void spoctiP2();
void spoctiP3(); // needs prusecik's obrazy

} // namespace Unit2

// The diverging-lens window, shown modally from the main window.
class TForm2 : public platform::Form, public FormLayout {
    Q_OBJECT
public:
    TForm2();

    // Handlers.
    void FormActivate();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void ScrollBar3Change();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    void BitBtn1Click();
    void BitBtn2Click();

    // The full redraw and its steps.
    void kresby();
    void kresba();
    void kresbaobj();
    void kresbaf();
    void prusecik();
    void obraz();
    void info();
    void p1();
    void p2();
    void p3();

    // The picture in words, as a screen reader reads it.
    QString popis();
};

inline TForm2* Form2 = nullptr;
