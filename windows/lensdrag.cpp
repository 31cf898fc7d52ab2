#include "windows/lensform.h"

#include "core/optics/pointer.h"
#include "platform/application.h"
#include "windows/predictpanel.h"

#include <QEvent>
#include <QMouseEvent>

#include <cmath>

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

// A finger's reach around the predicted tip, in window pixels, as the page gives it.
constexpr int fingerReach = 22;

// Notes whether the last press on the picture came from a finger or a pen, before the picture
// reports it.
class PressedBy : public QObject {
public:
    using QObject::QObject;
    bool finger = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto type = static_cast<QMouseEvent*>(event)->deviceType();
            finger = type == QInputDevice::DeviceType::TouchScreen ||
                     type == QInputDevice::DeviceType::Stylus;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void LensForm::wirePointer() {
    auto* pressedBy = new PressedBy(Image1);
    Image1->installEventFilter(pressedBy);
    // What a press at p takes: the predicted tip first, while there is a prediction to make;
    // the object and F not while a series holds the task.
    const auto grabOf = [this](QPoint p) {
        return lesson().barsEnabled() ? core::grabAt(lens().kind(), lens(), corePoint(p))
                                      : core::Grab::None;
    };
    // The shape follows the pointer over the picture, button or not.
    Image1->setMouseTracking(true);
    const auto showShape = [this, grabOf](QPoint p) {
        const bool tip =
            lens().prediction.hiding() &&
            core::reachesPredicted(lens().prediction, corePoint(p), core::predictReach);
        const Qt::CursorShape shape = tip ? Qt::SizeAllCursor : shapeFor(grabOf(p));
        if (shape == Qt::ArrowCursor)
            Image1->unsetCursor();
        else
            Image1->setCursor(shape);
    };
    connect(Image1, &platform::Image::pointerPressed, this, [this, grabOf, pressedBy](QPoint p) {
        if (lens().prediction.hiding()) {
            const int reach =
                pressedBy->finger
                    ? std::max(core::predictReach, int(std::ceil(fingerReach / Image1->zoom())))
                    : core::predictReach;
            if (core::reachesPredicted(lens().prediction, corePoint(p), reach)) {
                tipHeld_ = true;
                Image1->setCursor(Qt::ClosedHandCursor);
                return;
            }
        }
        grab_ = grabOf(p);
        if (grab_ != core::Grab::None) {
            Image1->setCursor(Qt::ClosedHandCursor);
        } else if (lens().prediction.hiding()) {
            // Nothing else to hold: the tip comes to the pointer.
            tipHeld_ = true;
            Image1->setCursor(Qt::ClosedHandCursor);
            apply(lesson().moveTip(bench_, corePoint(p)));
        }
    });
    connect(Image1, &platform::Image::pointerMoved, this, [this, showShape](QPoint p, bool held) {
        if (held && tipHeld_) {
            // Its foot stays on the axis: only the tip follows.
            return apply(lesson().moveTip(bench_, corePoint(p)));
        }
        if (!held || grab_ == core::Grab::None) return showShape(p);
        // Through the scroll bars: each new position runs that bar's own handler, as if the bar
        // itself had been moved.
        moveBars(core::dragTo(lens().kind(), grab_, corePoint(p), controls()));
    });
    connect(Image1, &platform::Image::pointerReleased, this, [this, showShape](QPoint p) {
        grab_ = core::Grab::None;
        tipHeld_ = false;
        showShape(p);
    });
}

void LensForm::zoomChanged() {
    // The picture drawn again at its new device resolution.
    if (Image1->hasPicture() && Image1->wantedScale() != Image1->scale())
        platform::guarded([this] { kresby(); });
    if (panel_) {
        panel_->setZoom(zoom());
        if (panel_->isVisible()) placePanel();
    }
}
