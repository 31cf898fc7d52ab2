#pragma once

#include "core/optics/aids.h"
#include "core/optics/predict.h"
#include "core/optics/scene.h"
#include "core/picture/canvas.h"
#include "core/picture/picture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// One window's lens: its scene, the results of its image computation, its handlers and its
// full redraw. Each lens keeps its own constants and formulas; this holds what is the same in
// both. The words it draws and says come from the table of texts (core/ui/texts.h).
class Lens : public Scene {
public:
    virtual ~Lens() = default;
    virtual LensKind kind() const = 0;

    // The aids drawn over the picture; none unless asked for.
    Aids aids;
    // A pupil's prediction: off unless asked for. While it hides the image, the picture has
    // no rays, image, panel, values in cm or marker toward the image, whatever the boxes say;
    // once shown, it has the whole construction; the predicted arrow is drawn over either.
    Prediction prediction;
    // The scale aid's block of values in cm; a worksheet's key gives them beside its picture.
    bool valuesBlock = true;

    // Computed by prusecik.
    int obrazx = 0, obrazy = 0;
    double a = 0, acarka = 0, f = 0, z = 0;

    // The handlers: each takes its control's new value into the scene, then redraws.
    virtual void FormActivate(const Controls& controls, Canvas& c) = 0;
    void ScrollBar1Change(const Controls& controls, Canvas& c);
    virtual void ScrollBar2Change(const Controls& controls, Canvas& c);
    virtual void ScrollBar3Change(const Controls& controls, Canvas& c);
    void CheckBox1Click(const Controls& controls, Canvas& c);
    void CheckBox2Click(const Controls& controls, Canvas& c);
    void CheckBox3Click(const Controls& controls, Canvas& c);
    void CheckBox4Click(const Controls& controls, Canvas& c);
    void CheckBox5Click(const Controls& controls, Canvas& c);

    // The full redraw, back to front: bench, object, focal points, then the rays, the image
    // and the panel whose flags are 1.
    void kresby(Canvas& c);
    virtual void kresba(Canvas& c) = 0;
    void kresbaobj(Canvas& c);
    virtual void kresbaf(Canvas& c) = 0;
    virtual void prusecik() = 0;
    virtual void obraz(Canvas& c) = 0;
    virtual void info(Canvas& c) = 0;
    virtual void p1(Canvas& c) = 0;
    virtual void p2(Canvas& c) = 0;
    virtual void p3(Canvas& c) = 0;

    // Where the aids go for the current scene; runs prusecik.
    virtual AidScene aidScene() = 0;

    // The picture in words, as a screen reader reads it.
    virtual std::string popis(const Controls& controls) = 0;
    // The same for the picture as drawn: without the image's part while a prediction hides it.
    std::string described(const Controls& controls);

protected:
    // The optical axis, and the lens at x with its arrowheads pointing out (converging) or in.
    static void bench(Canvas& c, int lensX, bool headsOut);
    // An arrow standing on the axis with a 3-px pen: shaft to the tip, then both barbs, which
    // end barbDy below the tip (above it when negative).
    static void arrow(Canvas& c, Color color, int x, int tipY, int barbDy);
    // The two focal points on the axis, labelled, with their dots: at fx on the object's side
    // and at farX beyond the lens.
    void focalPoints(Canvas& c, std::string_view nearLabel, int farX, std::string_view farLabel);
    // A ray's pen: 1 pixel, solid.
    static void rayPen(Canvas& c, Color color);

    // The info panel: the heading, three words that describe the image, and the four values
    // with their labels.
    struct PanelLayout {
        int headingX, top;
        int wordsX, valuesX, valuesTop, labelsX;
    };
    struct PanelTexts {
        std::string velikost, orientace, realita, a, acarka, f, z;
    };
    static void panel(Canvas& c, const PanelLayout& at, const PanelTexts& texts);

private:
    void steps(Canvas& c, aids::WideLines* wide);
    void drawn(Canvas& c);
};

// Two points on the axis, labelled, with their dots, as the focal points are drawn: at nearX on
// the object's side and at farX beyond the lens.
void axisMarks(Canvas& c, int nearX, std::string_view nearLabel, int farX,
               std::string_view farLabel);

// A lens of that kind in its start-up scene.
std::unique_ptr<Lens> makeLens(LensKind kind);

// The drawing calls of a scene's picture drawn afresh, as a saved or printed picture has it.
std::vector<Op> pictureOf(LensKind kind, const Scene& scene, const Aids& aids = {},
                          const Prediction& prediction = {});

} // namespace core
