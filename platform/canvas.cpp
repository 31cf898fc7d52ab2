#include "platform/canvas.h"

#include "core/wideraster.h"
#include "platform/fonts.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

using core::drawCircle;
using core::drawScaledThinLine;
using core::drawThinLine;
using core::drawWideLine;

Canvas::Canvas(QSize size) : size_(size), changed_(size), drawn_(size) {}

void Canvas::setScale(int scale) {
    scaleSource_ = [scale] { return scale; };
}

bool Canvas::rescale() {
    if (image_.isNull() || !scaleSource_ || std::clamp(scaleSource_(), 1, 4) == scale_)
        return false;
    if (painter_.isActive()) painter_.end();
    image_ = QImage();
    pixels_ = {};
    drawn_.clear();
    cleared_ = false;
    return true;
}

void Canvas::touch() {
    if (image_.isNull()) {
        if (scaleSource_) scale_ = std::clamp(scaleSource_(), 1, 4);
        image_ = QImage(size_ * scale_, QImage::Format_RGB32);
        // Painters on it then work in picture pixels.
        image_.setDevicePixelRatio(scale_);
        image_.fill(clWhite);
        pixels_ = {reinterpret_cast<std::uint32_t*>(image_.bits()), image_.bytesPerLine(),
                   image_.width(), image_.height()};
        changed_.addAll();
    }
    if (!changeReported_) {
        changeReported_ = true;
        if (onChange_) onChange_();
    }
}

void Canvas::changed(const QRect& rect) {
    changed_.add(rect);
    drawn_.add(rect);
}

void Canvas::changedSegment(QPoint from, QPoint to, int reach) {
    changed_.addSegment(from.x(), from.y(), to.x(), to.y(), reach);
    drawn_.addSegment(from.x(), from.y(), to.x(), to.y(), reach);
}

QRegion Canvas::takeChanges() {
    changeReported_ = false;
    const QRegion r = changed_.region();
    changed_.clear();
    return r;
}

QPainter& Canvas::painter() {
    if (!painter_.isActive()) {
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    return painter_;
}

const QImage& Canvas::image() {
    if (painter_.isActive()) painter_.end();
    return image_;
}

void Canvas::fillRect(int left, int top, int right, int bottom) {
    touch();
    const QRect whole(QPoint(0, 0), size_);
    const QRect r = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & whole;
    if (r.isEmpty()) return;
    if (r == whole) {
        if (painter_.isActive()) painter_.end();
        image_.fill(brush.color);
        if (cleared_ && clearColor_ == brush.color)
            changed_.add(drawn_);
        else
            changed_.addAll();
        drawn_.clear();
        cleared_ = true;
        clearColor_ = brush.color;
        return;
    }
    changed(r);
    fillDevice(r, brush.color);
}

// The device pixels of a rectangle of picture pixels inside the picture.
void Canvas::fillDevice(const QRect& r, QRgb color) {
    const int s = scale_;
    const std::uint32_t pixel = 0xff000000u | color;
    for (int y = r.top() * s, bottom = (r.bottom() + 1) * s; y < bottom; ++y) {
        std::uint32_t* line = reinterpret_cast<std::uint32_t*>(
            reinterpret_cast<char*>(pixels_.bits) + std::ptrdiff_t(y) * pixels_.strideBytes);
        std::fill(line + r.left() * s, line + (r.right() + 1) * s, pixel);
    }
}

void Canvas::lineTo(int x, int y) {
    const QPoint from(penPos().x, penPos().y), to(x, y);
    touch();
    current() = {x, y};
    changedSegment(from, to, pen.width / 2 + 1);
    if (pen.width <= 1) {
        if (scale_ == 1)
            drawThinLine(pixels_, from.x(), from.y(), x, y, pen.color, brush.color, pen.style);
        else
            drawScaledThinLine(pixels_, from.x(), from.y(), x, y, scale_, pen.color, brush.color,
                               pen.style);
        return;
    }
    drawWideLine(pixels_, from.x(), from.y(), x, y, pen.width, pen.color, scale_);
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
    touch();
    const QRect box = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                            QPoint(std::max(x1, x2), std::max(y1, y2)));
    const QRect reach = box.adjusted(-pen.width, -pen.width, pen.width, pen.width);
    if (!reach.intersects(QRect(QPoint(0, 0), size_))) return;
    changed(reach);
    if (drawCircle(pixels_, x1, y1, x2, y2, std::max(1, pen.width), pen.color, brush.color, scale_))
        return;
    QPainter& p = painter();
    p.setPen(QPen(QColor(pen.color), std::max(1, pen.width)));
    p.setBrush(QColor(brush.color));
    p.drawEllipse(QRectF(x1 + 0.5, y1 + 0.5, x2 - x1, y2 - y1));
}

const Canvas::CachedFont& Canvas::cachedFont(int height) {
    for (const CachedFont& f : fonts_)
        if (f.height == height) return f;
    loadFonts();
    QFont qf;
    if (height < 0) {
        qf = pixelFont(-height);
    } else {
        // The largest pixel size whose character cell is no taller than the height asked for.
        int px = std::max(1, height * 9 / 10);
        qf = pixelFont(px);
        while (px > 1 && QFontMetrics(qf).height() > height)
            qf = pixelFont(--px);
        while (QFontMetrics(pixelFont(px + 1)).height() <= height)
            qf = pixelFont(++px);
    }
    const QFontMetrics fm(qf);
    fonts_.push_back({height, qf, fm.ascent(), height > 0 ? height : fm.height()});
    return fonts_.back();
}

const QFont& Canvas::qfont(int height) {
    return cachedFont(height).font;
}

const Canvas::ShapedText& Canvas::shaped(int height, std::string_view utf8) {
    std::string key = std::to_string(height);
    key += ' ';
    key += utf8;
    if (auto it = shapedTexts_.find(key); it != shapedTexts_.end()) return it->second;
    // Shaping is the costly part of drawing a text; the same few texts come back at every
    // redraw. The numbers of the panel vary with the scene, so the cache is bounded.
    if (shapedTexts_.size() >= 1024) shapedTexts_.clear();
    const QFont& qf = cachedFont(height).font;
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    ShapedText st{QFontMetrics(qf).horizontalAdvance(text), {}};
    QTextLayout layout(text, qf);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        for (QGlyphRun run : layout.glyphRuns()) {
            QList<QPointF> positions = run.positions();
            for (QPointF& p : positions)
                p.setY(p.y() - line.ascent());
            run.setPositions(positions);
            st.runs.append(run);
        }
    }
    return shapedTexts_.emplace(std::move(key), std::move(st)).first->second;
}

int Canvas::textWidth(std::string_view text) {
    return shaped(font.height, text).width;
}

void Canvas::textOut(int x, int y, std::string_view text) {
    touch();
    const ShapedText& st = shaped(font.height, text);
    current() = {x + st.width, y};
    if (text.empty()) return;
    const CachedFont& cf = cachedFont(font.height);
    const QRect box(x, y, st.width, cf.cell);
    const QRect cell = box & QRect(QPoint(0, 0), size_);
    if (cell.isEmpty()) return;
    // Glyphs may reach a little outside their cells.
    changed(box.adjusted(-2, -2, 2, 2));
    fillDevice(cell, brush.color);
    QPainter& p = painter();
    p.setPen(QColor(font.color));
    for (const QGlyphRun& run : st.runs)
        p.drawGlyphRun(QPointF(x, y + cf.ascent), run);
}

} // namespace platform
