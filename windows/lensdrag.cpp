#include "windows/lensform.h"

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
        return Qt::SizeHorCursor; // the focal point along the axis
    case core::Grab::None:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

platform::Image::Pointer LensForm::pointer() {
    return {
        [this](QPoint p) { return shapeFor(core::grabAt(lens_, corePoint(p))); },
        [this](QPoint p) {
            grab_ = core::grabAt(lens_, corePoint(p));
            return grab_ != core::Grab::None;
        },
        [this](QPoint p) {
            // Through the scroll bars: each new position runs that bar's own handler, as if
            // the bar itself had been moved.
            const core::Controls to = core::dragTo(lens_.kind(), grab_, corePoint(p), controls());
            ScrollBar2->setValue(to.scrollBar2);
            ScrollBar1->setValue(to.scrollBar1);
            ScrollBar3->setValue(to.scrollBar3);
        },
        [this] { grab_ = core::Grab::None; },
    };
}

void LensForm::zoomChanged() {
    if (Image1->canvas()->rescale()) platform::guarded([this] { kresby(); });
}
