#include "platform/image.h"

#include <QPainter>

namespace platform {

Image::Image(QWidget* parent, QRect geometry) : QWidget(parent), canvas_(geometry.size()) {
    setGeometry(geometry);
    // The bitmap covers the control wholly once drawn: nothing to erase beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    canvas_.setOnChange([this] { update(); });
}

QImage Image::picture() {
    return canvas_.hasImage() ? canvas_.image().copy() : QImage();
}

void Image::paintEvent(QPaintEvent*) {
    if (!canvas_.hasImage()) return;
    QPainter p(this);
    p.drawImage(0, 0, canvas_.image());
    canvas_.markShown();
}

} // namespace platform
