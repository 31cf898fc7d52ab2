#include "windows/lensform.h"

#include "core/optics/pointer.h"
#include "platform/application.h"

namespace {

core::Point corePoint(QPoint p) {
    return {p.x(), p.y()};
}

Qt::CursorShape shapeFor(core::Grab grab) {
    switch (grab) {
    case core::Grab::Tip:
        return Qt::SizeAllCursor; // the tip goes both ways
    case core::Grab::Shaft:
        return Qt::OpenHandCursor; // the whole object along the axis
    case core::Grab::Focus:
    case core::Grab::Mirror:
        return Qt::SizeHorCursor; // a focal point along the axis
    case core::Grab::None:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

void LensForm::wirePointer() {
    // The shape follows the pointer over the picture, button or not.
    Image1->setMouseTracking(true);
    const auto showShape = [this](QPoint p) {
        const Qt::CursorShape shape = shapeFor(core::grabAt(lens_.kind(), lens_, corePoint(p)));
        if (shape == Qt::ArrowCursor)
            Image1->unsetCursor();
        else
            Image1->setCursor(shape);
    };
    connect(Image1, &platform::Image::pointerPressed, this, [this](QPoint p) {
        grab_ = core::grabAt(lens_.kind(), lens_, corePoint(p));
        if (grab_ != core::Grab::None) Image1->setCursor(Qt::ClosedHandCursor);
    });
    connect(Image1, &platform::Image::pointerMoved, this, [this, showShape](QPoint p, bool held) {
        if (!held || grab_ == core::Grab::None) return showShape(p);
        // Through the scroll bars: each new position runs that bar's own handler, as if the bar
        // itself had been moved.
        const core::Controls to = core::dragTo(lens_.kind(), grab_, corePoint(p), controls());
        ScrollBar2->setValue(to.scrollBar2);
        ScrollBar1->setValue(to.scrollBar1);
        ScrollBar3->setValue(to.scrollBar3);
    });
    connect(Image1, &platform::Image::pointerReleased, this, [this, showShape](QPoint p) {
        grab_ = core::Grab::None;
        showShape(p);
    });
}

void LensForm::zoomChanged() {
    // The picture drawn again at its new device resolution.
    if (Image1->hasPicture() && Image1->wantedScale() != Image1->scale())
        platform::guarded([this] { kresby(); });
}
