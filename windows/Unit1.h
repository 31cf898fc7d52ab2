#pragma once

#include "windows/layout.h"

#include <QString>

// The converging-lens window's scene and results: one copy for the program's one window,
// alive for the whole run. Pixels of the picture, axis at y = 297, lens at x = 490.
namespace Unit1 {

// Set by the controls.
inline int objx, objy, fx;
inline int p1on, p2on, p3on, obrazon, infoon;

// Computed by prusecik.
inline int obrazx, obrazy, hrot;
inline double a, acarka, f, z;

// Written by info.
inline QString txtvelikost, txtorientace, txtrealita, txtacarka, txtz;

// End points the rays compute, each read only by its own ray.
inline int p1dolx, p1horx; // lower end at y 550, upper end of the dashed extension at y 20
inline int p2dolx, p2horx;
inline int p3vyska; // where the focal ray meets the lens plane

// The lens computation on the scene above; no widget needed.
void prusecik();
void spoctiP1();
void spoctiP2();
void spoctiP3();

} // namespace Unit1

// The converging-lens window, the program's main window.
class TForm1 : public platform::Form, public FormLayout {
    Q_OBJECT
public:
    TForm1();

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

inline TForm1* Form1 = nullptr;
