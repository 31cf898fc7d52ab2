#include "platform/image.h"

#include "core/picture/prefetch.h"
#include "platform/form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBackingStore>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <QWindow>

#include <cmath>
#include <cstring>
#include <optional>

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

std::optional<bool> drawingInPlace;

} // namespace

void Image::setDrawingInPlace(bool allowed) {
    drawingInPlace = allowed;
}

QImage* Image::placeableStore() const {
    if (!drawingInPlace) {
        // Where the backing store is one image whose pixels stay until painted over.
        const QString platform = QGuiApplication::platformName();
        drawingInPlace = platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
    }
    QBackingStore* store = window()->backingStore();
    QPaintDevice* device = *drawingInPlace && store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || zoom() != 1 ||
        devicePixelRatioF() != 1 || canvas_.scale() != 1)
        return nullptr;
    // Of an opaque window: a translucent one's backing store clears what it repaints. The xcb
    // one keeps an opaque window's pixels as premultiplied ARGB, all opaque, as the canvas draws.
    const QWindow* handle = window()->windowHandle();
    auto* image = static_cast<QImage*>(device);
    const bool opaque = handle && !handle->format().hasAlpha() &&
                        !window()->testAttribute(Qt::WA_TranslucentBackground);
    return opaque &&
                   (image->format() == QImage::Format_RGB32 ||
                    image->format() == QImage::Format_ARGB32_Premultiplied) &&
                   image->rect().contains(QRect(mapTo(window(), QPoint()), size()))
               ? image
               : nullptr;
}

// Drawn where the window system reads it, the picture is not copied at every change. Nothing
// else paints there: the control is opaque and no control lies over it. The image must stay the
// one it was placed in: the same image data (not its detach count, which every paint moves on),
// with this control at the same spot in it.
void Image::placeInStore(QImage* store, uchar* at) {
    const qint64 serial = store->cacheKey() >> 32;
    const qsizetype stride = store->bytesPerLine();
    canvas_.placeIn(at, stride, [this, at, serial, stride] {
        const QImage* now = placeableStore();
        const QPoint o = mapTo(window(), QPoint());
        return now && now->cacheKey() >> 32 == serial && now->bytesPerLine() == stride &&
               now->constBits() + o.y() * stride + o.x() * 4 == at;
    });
}

Image::Image(QWidget* parent, QRect geometry) : QWidget(parent), canvas_(geometry.size()) {
    setGeometry(geometry);
    // Once drawn, the bitmap covers the control wholly: nothing beneath it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    canvas_.setOnChange([this] { pictureChanged(); });
    // As many device pixels as the screen and the zoom give a picture pixel: sharp on
    // high-resolution screens and when zoomed. A fractional ratio rounds up; the window then
    // scales down a little.
    canvas_.setScale([this] { return int(std::ceil(zoom() * devicePixelRatioF() - 0.01)); });
    // Ctrl+C anywhere in the window copies the picture, for pasting into a worksheet.
    auto* copy = new QShortcut(QKeySequence::Copy, parent, nullptr, nullptr, Qt::WindowShortcut);
    connect(copy, &QShortcut::activated, this, &Image::copyPicture);
}

void Image::copyPicture() {
    if (!canvas_.hasImage()) return;
    // Tagged with its real resolution, 96 dpi per picture pixel: drawn at a higher device
    // ratio, it still pastes at the size the window shows it.
    QImage copied = picture();
    const int dotsPerMetre = int(std::lround(96 / 0.0254 * canvas_.scale()));
    copied.setDotsPerMeterX(dotsPerMetre);
    copied.setDotsPerMeterY(dotsPerMetre);
    QGuiApplication::clipboard()->setImage(copied);
}

void Image::pictureChanged() {
    reduced_ = QImage();
    // The redraw in progress is finished when control returns to the event loop, unless the
    // handler that draws says so before (showChanges): only then is it known what changed.
    QMetaObject::invokeMethod(this, &Image::showChanges, Qt::QueuedConnection);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void Image::showChanges() {
    // A handler showed them already: the queued call finds nothing to do.
    if (!canvas_.hasChanges()) return;
    const auto [exact, joined] = canvas_.takeChanges(joinSlack);
    if (exact.isEmpty()) return;
    const double z = zoom();
    if (z == 1) {
        // The window system is asked for a few rectangles; only the rows drawn are copied.
        toCopy_ += exact;
        asked_ += joined;
        return update(joined);
    }
    // The reduced copy is made again; the filter reaches a little past each change.
    reduced_ = QImage();
    // In window pixels, rounded outward.
    QRegion zoomed;
    for (const QRect& r : exact)
        zoomed += QRect(QPoint(int(std::floor(r.left() * z)), int(std::floor(r.top() * z))),
                        QPoint(int(std::ceil((r.right() + 1) * z)) - 1,
                               int(std::ceil((r.bottom() + 1) * z)) - 1))
                      .adjusted(-2, -2, 2, 2);
    update(zoomed);
}

QImage Image::picture() {
    return canvas_.hasImage() ? canvas_.image().copy() : QImage();
}

// The picture's pixels copied straight into the window's backing store, where it is an image
// of the same pixels per picture pixel at a whole-pixel offset: a drag repaints many small
// rectangles, and each costs a painter's set-up otherwise. False where that does not hold.
bool Image::copyInto(QPainter& p, const QRegion& region) {
    auto* target =
        p.paintEngine() ? dynamic_cast<QImage*>(p.paintEngine()->paintDevice()) : nullptr;
    const QImage& img = canvas_.image();
    const int s = canvas_.scale();
    if (!target || p.paintEngine()->type() != QPaintEngine::Raster ||
        (target->format() != QImage::Format_RGB32 &&
         target->format() != QImage::Format_ARGB32_Premultiplied) ||
        devicePixelRatioF() != s)
        return false;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != s || t.m22() != s || t.dx() != int(t.dx()) ||
        t.dy() != int(t.dy()))
        return false;
    const QRect bounds = target->rect();
    // Rows addressed directly: scanLine() checks for sharing at every call.
    uchar* to = target->bits();
    uchar* const origin = to + int(t.dy()) * target->bytesPerLine() + int(t.dx()) * 4;
    // Drawn in place: already there.
    if (canvas_.placed() && origin == img.constBits()) return true;
    const uchar* from0 = img.constBits();
    const qsizetype toStride = target->bytesPerLine(), fromStride = img.bytesPerLine();
    for (const QRect& r : region) {
        const QRect source = QRect(r.topLeft() * s, r.size() * s) & img.rect();
        const QRect dest = source.translated(int(t.dx()), int(t.dy())) & bounds;
        if (dest.isEmpty()) continue;
        const QPoint from = dest.topLeft() - QPoint(int(t.dx()), int(t.dy()));
        uchar* const toFirst = to + dest.top() * toStride + std::size_t(dest.left()) * 4;
        const uchar* const fromFirst = from0 + from.y() * fromStride + std::size_t(from.x()) * 4;
        const std::size_t bytes = std::size_t(dest.width()) * 4;
        // The window system reads the backing store from another processor between frames.
        core::prefetchRows<false>(fromFirst, fromStride, dest.height(), bytes);
        core::prefetchRows<true>(toFirst, toStride, dest.height(), bytes);
        for (int y = 0; y < dest.height(); ++y)
            std::memcpy(toFirst + y * toStride, fromFirst + y * fromStride, bytes);
    }
    // The whole picture now in the backing store: drawn there from now on.
    if (!canvas_.placed() && region.contains(rect()))
        if (QImage* store = placeableStore(); store == target) placeInStore(store, origin);
    return true;
}

void Image::paintEvent(QPaintEvent* event) {
    // Asked for alone, only the part that really changed needs copying: the rest of it is in the
    // window's backing store as it should be. Anything else is copied whole.
    const QRegion changed = event->region() == asked_ ? toCopy_ : event->region();
    toCopy_ = asked_ = QRegion();
    // The window system took back the pixels the picture was drawn in.
    if (canvas_.placed() && !canvas_.hasImage()) {
        canvas_.drop();
        if (redraw_) redraw_();
    }
    QPainter p(this);
    if (!canvas_.hasImage()) {
        p.fillRect(rect(), palette().window());
        return;
    }
    const QImage& img = canvas_.image();
    const int s = canvas_.scale();
    const double z = zoom();
    if (z == 1) {
        if (copyInto(p, changed)) return;
        // A fractional screen ratio shrinks the next whole-number bitmap: smooth it then.
        if (devicePixelRatioF() != s) p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const QRect& r : event->region())
            p.drawImage(r, img, QRect(r.topLeft() * s, r.size() * s));
        return;
    }
    // Zoomed: the bitmap has s device pixels a picture pixel, the window z * ratio of them.
    const double device = z * devicePixelRatioF();
    if (device != s) {
        // Reduced smoothly from the next whole scale, once for each new picture.
        const QSize size = (QSizeF(canvas_.size()) * device).toSize();
        if (reduced_.isNull() || reduced_.size() != size) {
            reduced_ = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            reduced_.setDevicePixelRatio(devicePixelRatioF());
        }
        p.drawImage(QPointF(0, 0), reduced_);
        return;
    }
    for (const QRect& r : event->region()) {
        const QRectF source(QPointF(r.topLeft()) * (s / z), QSizeF(r.size()) * (s / z));
        p.drawImage(QRectF(r), img, source);
    }
}

double Image::zoom() const {
    const auto* form = qobject_cast<const Form*>(window());
    return form ? form->zoom() : 1.0;
}

void Image::setPointer(Pointer pointer) {
    pointer_ = std::move(pointer);
    // The shape follows the pointer over the picture, button or not.
    setMouseTracking(bool(pointer_.shapeAt));
}

QPoint Image::picturePoint(QMouseEvent* event) const {
    const QPointF at = event->position() / zoom();
    return {int(std::trunc(at.x())), int(std::trunc(at.y()))};
}

void Image::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || holding_ || !canvas_.hasImage() || !pointer_.press)
        return QWidget::mousePressEvent(event);
    holding_ = pointer_.press(picturePoint(event));
    if (holding_) setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void Image::mouseMoveEvent(QMouseEvent* event) {
    if (holding_) {
        if (pointer_.drag) pointer_.drag(picturePoint(event));
        return;
    }
    if (!pointer_.shapeAt || !canvas_.hasImage()) return QWidget::mouseMoveEvent(event);
    const Qt::CursorShape shape = pointer_.shapeAt(picturePoint(event));
    if (shape == Qt::ArrowCursor)
        unsetCursor();
    else
        setCursor(shape);
}

void Image::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !holding_) return QWidget::mouseReleaseEvent(event);
    holding_ = false;
    if (pointer_.release) pointer_.release();
    const Qt::CursorShape shape =
        pointer_.shapeAt ? pointer_.shapeAt(picturePoint(event)) : Qt::ArrowCursor;
    if (shape == Qt::ArrowCursor)
        unsetCursor();
    else
        setCursor(shape);
    event->accept();
}

} // namespace platform
