#include "platform/image.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>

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
    // As many device pixels as the screen gives a picture pixel: sharp on high-resolution
    // screens. A fractional ratio rounds up; the window then scales down a little.
    canvas_.setScale([this] { return int(std::ceil(devicePixelRatioF() - 0.01)); });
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
    // The redraw in progress is finished when control returns to the event loop; only then is
    // it known what changed.
    QMetaObject::invokeMethod(
        this, [this] { update(canvas_.takeChanges()); }, Qt::QueuedConnection);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QImage Image::picture() {
    return canvas_.hasImage() ? canvas_.image().copy() : QImage();
}

void Image::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (!canvas_.hasImage()) {
        p.fillRect(rect(), palette().window());
        return;
    }
    const QImage& img = canvas_.image();
    const int s = canvas_.scale();
    // A fractional screen ratio shrinks the next whole-number bitmap: smooth it then.
    if (devicePixelRatioF() != s) p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const QRect& r : event->region())
        p.drawImage(r, img, QRect(r.topLeft() * s, r.size() * s));
}

} // namespace platform
