#include "platform/image.h"

#include "platform/form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A picture reads as a graphic whose description comes from its describer.
class AccessibleImage : public QAccessibleWidget {
public:
    explicit AccessibleImage(Image* image) : QAccessibleWidget(image, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return static_cast<const Image*>(widget())->description();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("platform::Image") && object && object->isWidgetType())
        return new AccessibleImage(static_cast<Image*>(object));
    return nullptr;
}

} // namespace

Image::Image(QWidget* parent, QRect geometry)
    : QWidget(parent), renderer_(geometry.width(), geometry.height()) {
    setGeometry(geometry);
    // Once drawn, the frame covers the control wholly: nothing beneath it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    // Ctrl+C anywhere in the window copies the picture, for pasting into a worksheet.
    auto* copy = new QShortcut(QKeySequence::Copy, parent, nullptr, nullptr, Qt::WindowShortcut);
    connect(copy, &QShortcut::activated, this, &Image::copyPicture);
}

int Image::wantedScale() const {
    // Sharp on high-resolution screens and when zoomed. A fractional ratio rounds up; the
    // window then scales down a little.
    return std::clamp(int(std::ceil(zoom() * devicePixelRatioF() - 0.01)), 1, 4);
}

QImage Image::frameImage() const {
    const core::PixelBuffer& p = renderer_.frame().pixels;
    if (!p.bits) return {};
    QImage image(reinterpret_cast<const uchar*>(p.bits), p.width, p.height, p.strideBytes,
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(renderer_.frame().scale);
    return image;
}

void Image::setPicture(const std::vector<core::Op>& ops, int scale) {
    const core::Frame& frame = renderer_.render(ops, scale);
    if (frame.changed.isEmpty()) return;
    rects_.clear();
    for (const core::Rect& r : core::bandedUnion(frame.changed.joinedRects(joinSlack)))
        rects_.emplace_back(r.left, r.top, r.right - r.left, r.bottom - r.top);
    QRegion changed;
    // In the form a region keeps its rectangles: set in one go.
    changed.setRects(rects_.data(), int(rects_.size()));
    const double z = zoom();
    if (z == 1) {
        update(changed);
    } else {
        // The reduced copy is made again; the filter reaches a little past each change. In
        // window pixels, rounded outward.
        reduced_ = QImage();
        QRegion zoomed;
        for (const QRect& r : changed)
            zoomed += QRect(QPoint(int(std::floor(r.left() * z)), int(std::floor(r.top() * z))),
                            QPoint(int(std::ceil((r.right() + 1) * z)) - 1,
                                   int(std::ceil((r.bottom() + 1) * z)) - 1))
                          .adjusted(-2, -2, 2, 2);
        update(zoomed);
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QImage Image::picture() const {
    return frameImage().copy();
}

void Image::copyPicture() {
    if (!hasPicture()) return;
    // Tagged with its real resolution, 96 dpi per picture pixel: drawn at a higher device
    // ratio, it still pastes at the size the window shows it.
    QImage copied = picture();
    const int dotsPerMetre = int(std::lround(96 / 0.0254 * scale()));
    copied.setDotsPerMeterX(dotsPerMetre);
    copied.setDotsPerMeterY(dotsPerMetre);
    QGuiApplication::clipboard()->setImage(copied);
}

void Image::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QImage img = frameImage();
    if (img.isNull()) {
        p.fillRect(rect(), palette().window());
        return;
    }
    const int s = scale();
    const double z = zoom();
    const double device = z * devicePixelRatioF();
    if (device == s) {
        // Pixel for pixel, in one call: the painter is clipped to the region asked for, so only
        // the changed rows are copied.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRectF(rect()), img);
        return;
    }
    if (z == 1) {
        // A fractional screen ratio shrinks the next whole-number frame: smooth it then.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const QRect& r : event->region())
            p.drawImage(r, img, QRect(r.topLeft() * s, r.size() * s));
        return;
    }
    // Zoomed to a fraction of the next whole scale: reduced smoothly, once for each picture.
    const QSize size = (QSizeF(renderer_.width(), renderer_.height()) * device).toSize();
    if (reduced_.isNull() || reduced_.size() != size) {
        reduced_ = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        reduced_.setDevicePixelRatio(devicePixelRatioF());
    }
    p.drawImage(QPointF(0, 0), reduced_);
}

double Image::zoom() const {
    const auto* form = qobject_cast<const Form*>(window());
    return form ? form->zoom() : 1.0;
}

QPoint Image::picturePoint(QMouseEvent* event) const {
    const QPointF at = event->position() / zoom();
    return {int(std::trunc(at.x())), int(std::trunc(at.y()))};
}

void Image::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || held_ || !hasPicture())
        return QWidget::mousePressEvent(event);
    held_ = true;
    emit pointerPressed(picturePoint(event));
    event->accept();
}

void Image::mouseMoveEvent(QMouseEvent* event) {
    if (!hasPicture()) return QWidget::mouseMoveEvent(event);
    emit pointerMoved(picturePoint(event), held_);
}

void Image::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !held_) return QWidget::mouseReleaseEvent(event);
    held_ = false;
    emit pointerReleased(picturePoint(event));
    event->accept();
}

} // namespace platform
