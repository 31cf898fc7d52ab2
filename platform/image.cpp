#include "platform/image.h"

#include <QPainter>

namespace platform {

Image::Image(QWidget* parent, QRect geometry) : QWidget(parent), canvas_(geometry.size()) {
    setGeometry(geometry);
    // Once drawn, the bitmap covers the control wholly: nothing beneath it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    canvas_.setOnChange([this] { update(); });
}

QImage Image::picture() {
    return canvas_.hasImage() ? canvas_.image().copy() : QImage();
}

void Image::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!canvas_.hasImage()) {
        p.fillRect(rect(), palette().window());
        return;
    }
    p.drawImage(0, 0, canvas_.image());
    canvas_.markShown();
}

} // namespace platform
