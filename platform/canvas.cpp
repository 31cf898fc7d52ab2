#include "platform/canvas.h"

#include "platform/fonts.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

QString hex(QRgb c) {
    return QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
}

const char* styleName(PenStyle s) {
    switch (s) {
    case PenStyle::Dash:
        return "dash";
    case PenStyle::DashDot:
        return "dashdot";
    default:
        return "solid";
    }
}

// Cuts the segment to the rectangle (Liang-Barsky); false when nothing of it is inside.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, const QRectF& r) {
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - r.left(), r.right() - x1, y1 - r.top(), r.bottom() - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

} // namespace

Canvas::Canvas(QSize size) : size_(size) {}

void Canvas::touch() {
    if (image_.isNull()) {
        image_ = QImage(size_, QImage::Format_RGB32);
        image_.fill(clWhite);
        pixels_ = {reinterpret_cast<std::uint32_t*>(image_.bits()), image_.bytesPerLine(),
                   image_.width(), image_.height()};
    }
    if (!changed_) {
        changed_ = true;
        if (onChange_) onChange_();
    }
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
    if (recorder_)
        recorder_->append(QStringLiteral("fill %1 %2 %3 %4 %5")
                              .arg(left)
                              .arg(top)
                              .arg(right)
                              .arg(bottom)
                              .arg(hex(brush.color)));
    touch();
    const QRect r = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & image_.rect();
    if (r.isEmpty()) return;
    if (r == image_.rect()) {
        if (painter_.isActive()) painter_.end();
        image_.fill(brush.color);
        return;
    }
    painter().fillRect(r, QColor(brush.color));
}

void Canvas::moveTo(int x, int y) {
    current_ = {x, y};
}

void Canvas::lineTo(int x, int y) {
    const QPoint from = current_, to(x, y);
    if (recorder_)
        recorder_->append(QStringLiteral("line %1 %2 %3 %4 %5 %6 %7")
                              .arg(from.x())
                              .arg(from.y())
                              .arg(x)
                              .arg(y)
                              .arg(hex(pen.color))
                              .arg(pen.width)
                              .arg(QLatin1String(styleName(pen.style))));
    touch();
    current_ = to;
    if (pen.width <= 1) {
        drawThinLine(pixels_, from.x(), from.y(), x, y, pen.color, brush.color, pen.style);
        return;
    }
    strokeWide(from, to);
}

void Canvas::strokeWide(QPoint from, QPoint to) {
    if (from == to) return;
    // Cut far-off ends first: the stroke costs what its visible part costs, and the round cap
    // at a cut end lies outside the picture.
    const double margin = pen.width + 2.0;
    double x1 = from.x(), y1 = from.y(), x2 = to.x(), y2 = to.y();
    if (!clipSegment(
            x1, y1, x2, y2,
            QRectF(-margin, -margin, size_.width() + 2 * margin, size_.height() + 2 * margin)))
        return;
    QPainter& p = painter();
    QPen qpen(QColor(pen.color), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(qpen);
    p.setBrush(Qt::NoBrush);
    // The half-pixel shift centres Qt's aliased stroke on the pixel centres.
    p.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
    if (recorder_)
        recorder_->append(QStringLiteral("ellipse %1 %2 %3 %4 %5 %6 %7")
                              .arg(x1)
                              .arg(y1)
                              .arg(x2)
                              .arg(y2)
                              .arg(hex(pen.color))
                              .arg(pen.width)
                              .arg(hex(brush.color)));
    touch();
    const QRect box = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                            QPoint(std::max(x1, x2), std::max(y1, y2)));
    if (!box.adjusted(-pen.width, -pen.width, pen.width, pen.width).intersects(image_.rect()))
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
    fonts_.push_back({height, qf, QFontMetrics(qf).ascent()});
    return fonts_.back();
}

const QFont& Canvas::qfont(int height) {
    return cachedFont(height).font;
}

int Canvas::textWidth(const QString& text) {
    return QFontMetrics(cachedFont(font.height).font).horizontalAdvance(text);
}

void Canvas::textOut(int x, int y, const QString& text) {
    if (recorder_)
        recorder_->append(QStringLiteral("text %1 %2 %3 %4 %5")
                              .arg(x)
                              .arg(y)
                              .arg(hex(font.color))
                              .arg(font.height)
                              .arg(text));
    touch();
    const CachedFont& cf = cachedFont(font.height);
    const QFontMetrics fm(cf.font);
    const int width = fm.horizontalAdvance(text);
    current_ = {x + width, y};
    if (text.isEmpty()) return;
    const int cell = font.height > 0 ? font.height : fm.height();
    const QRect box(x, y, width, cell);
    if (!box.intersects(image_.rect())) return;
    QPainter& p = painter();
    p.fillRect(box, QColor(brush.color));
    p.setFont(cf.font);
    p.setPen(QColor(font.color));
    p.drawText(QPoint(x, y + cf.ascent), text);
}

} // namespace platform
