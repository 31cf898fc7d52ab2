/*
 * Keeps a picture's pixels in a QImage that the core's raster canvas writes through a raw pointer.
 * prepare() readies the bitmap for drawing: it discards pixels no longer held, makes a white image
 * if there is none and reports the first change. adopt() exchanges image and pointer together, so
 * that both name the same pixels. A window fetches the changed regions with takeChanges(), which
 * also rearms the report, and the pixels with image().
 */
#include "platform/canvas.h"

#include "core/picture/textraster.h"
#include "platform/fonts.h"

#include <QFontMetrics>

#include <algorithm>

namespace platform {

Canvas::Canvas(QSize size) : core::RasterCanvas(size.width(), size.height()) {}

void Canvas::setScale(int scale) {
    scaleSource_ = [scale] { return scale; };
}

int Canvas::wantedScale() const {
    return scaleSource_ ? std::clamp(scaleSource_(), 1, 4) : 1;
}

bool Canvas::rescale() {
    // Without a bitmap there is nothing to drop: prepare() asks for the scale when it makes one.
    if (image_.isNull() || !scaleSource_ || wantedScale() == scale()) return false;
    drop();
    return true;
}

void Canvas::adopt(QImage image) {
    // An active painter works on image_, so it must end before that image is replaced.
    if (painter_.isActive()) painter_.end();
    // A null image has no scale to give; the present one stays.
    const int scale = image.isNull() ? this->scale() : int(image.devicePixelRatio());
    image_ = std::move(image);
    // bits() would copy an image that wraps someone else's pixels.
    auto* bits = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image_.constBits()));
    setBitmap({bits, image_.bytesPerLine(), image_.width(), image_.height()}, scale);
}

void Canvas::placeIn(uchar* bits, qsizetype stride, std::function<bool()> holds) {
    QImage there(bits, width() * scale(), height() * scale(), stride, QImage::Format_RGB32);
    there.setDevicePixelRatio(scale());
    adopt(std::move(there));
    holds_ = std::move(holds);
    setEveryWriteChanges(true);
}

void Canvas::drop() {
    // With holds_ gone, placed() is false, and prepare() keeps the image it makes next.
    holds_ = nullptr;
    setEveryWriteChanges(false);
    adopt(QImage());
}

void Canvas::prepare() {
    if (placed() && !holds_()) drop();
    if (image_.isNull()) {
        const int scale = wantedScale();
        QImage own(size() * scale, QImage::Format_RGB32);
        // Painters on it then work in picture pixels.
        own.setDevicePixelRatio(scale);
        own.fill(clWhite);
        adopt(std::move(own));
    }
    // The flag is set before the call, so drawing from within the callback does not call it again.
    if (!changeReported_) {
        changeReported_ = true;
        if (onChange_) onChange_();
    }
}

Canvas::Changes Canvas::takeChanges(int slack) {
    changeReported_ = false;
    // Handed over in a region's form: united one by one, a few dozen rectangles cost a change
    // about as much as drawing the three rays.
    const auto handOver = [this](QRegion& region, const auto& forEach) {
        rects_.clear();
        forEach([&](const core::Rect& r) {
            rects_.emplace_back(r.left, r.top, r.right - r.left, r.bottom - r.top);
        });
        // setRects() needs disjoint rectangles sorted in bands, hence the banded form of both
        // lists.
        region.setRects(rects_.data(), int(rects_.size()));
    };
    Changes out;
    handOver(out.exact, [&](const auto& f) { changes().forEachBandedRect(f); });
    handOver(out.joined, [&](const auto& f) {
        for (const core::Rect& r : core::bandedUnion(changes().joinedRects(slack)))
            f(r);
    });
    clearChanges();
    return out;
}

const QImage& Canvas::image() {
    if (placed() && !holds_()) drop();
    if (painter_.isActive()) painter_.end();
    return image_;
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
    // Widened to 64 bits, as the difference of two distant ints may overflow.
    if (std::abs(std::int64_t(x2) - x1) == std::abs(std::int64_t(y2) - y1))
        return core::RasterCanvas::ellipse(x1, y1, x2, y2);
    // The program draws only circles; any other ellipse is left to Qt.
    prepare();
    const int w = pen.width;
    // Qt's painting bypasses the core, so its box is reported by hand: x from 10 to 20 with pen
    // width 3 gives 7 to 24, the end exclusive.
    changed(std::int64_t(std::min(x1, x2)) - w, std::int64_t(std::min(y1, y2)) - w,
            std::int64_t(std::max(x1, x2)) + w + 1, std::int64_t(std::max(y1, y2)) + w + 1);
    if (!painter_.isActive()) {
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    painter_.setPen(QPen(QColor(pen.color), std::max(1, pen.width)));
    painter_.setBrush(QColor(brush.color));
    painter_.drawEllipse(QRectF(x1 + 0.5, y1 + 0.5, x2 - x1, y2 - y1));
}

int Canvas::textWidth(std::string_view text) const {
    return core::textWidth(font.height, text);
}

// The reference points into fonts_; asking for a height not yet cached may move the fonts and
// invalidate it.
const QFont& Canvas::qfont(int height) {
    for (const CachedFont& f : fonts_)
        if (f.height == height) return f.font;
    loadFonts();
    // The pixel size the core's rasteriser draws the height with.
    fonts_.push_back({height, pixelFont(core::pixelSize(height))});
    return fonts_.back().font;
}

} // namespace platform
