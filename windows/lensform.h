#pragma once

#include "core/lens.h"
#include "core/pointer.h"
#include "windows/layout.h"

// A lens window: the eighteen controls, and handlers that pass each change to the window's
// lens, which takes it into its scene and redraws the picture.
class LensForm : public platform::Form, public FormLayout {
    Q_OBJECT
public:
    LensForm(core::Lens& lens, const QString& caption, Activation activation,
             const Variant& variant);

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
    virtual void BitBtn1Click() = 0;
    virtual void BitBtn2Click() = 0;

    // The full redraw of the current scene.
    void kresby();
    // The picture in words, as a screen reader reads it.
    QString popis();

    // What the controls hold now.
    core::Controls controls() const;

    // Where the redraws go: the picture, or a recorder in front of it (see vireska-render
    // --ops); null for the picture.
    void setRecorder(core::Canvas* recorder) { recorder_ = recorder; }
    core::Canvas& canvas() { return recorder_ ? *recorder_ : *Image1->canvas(); }

protected:
    // A new zoom: the picture drawn again at its device resolution.
    void zoomChanged() override;

private:
    // Dragging the object and the focal point in the picture (lensdrag.cpp).
    platform::Image::Pointer pointer();

    core::Lens& lens_;
    core::Grab grab_ = core::Grab::None;
    core::Canvas* recorder_ = nullptr;
};
