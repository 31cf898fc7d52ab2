#include "platform/paintercanvas.h"

#include "core/optics/scene.h"
#include "core/picture/textraster.h"
#include "platform/fonts.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

constexpr QRect picture(0, 0, core::pictureWidth, core::pictureHeight);

// The pixel centre of picture pixel (x, y).
QPointF centre(int x, int y) {
    return {x + 0.5, y + 0.5};
}

// The face at the pixel size the core's rasteriser draws a canvas font height with.
const QFont& faceFor(int height) {
    struct Cached {
        int height;
        QFont font;
    };
    static std::vector<Cached> fonts;
    for (const Cached& f : fonts)
        if (f.height == height) return f.font;
    loadFonts();
    fonts.push_back({height, pixelFont(core::pixelSize(height))});
    return fonts.back().font;
}

} // namespace

PainterCanvas::PainterCanvas(QPainter& painter) : p_(painter) {
    p_.setClipRect(picture);
    p_.setRenderHint(QPainter::Antialiasing, true);
}

void PainterCanvas::fillRect(int left, int top, int right, int bottom) {
    p_.fillRect(QRectF(QPointF(left, top), QPointF(right, bottom)), QColor(brush.color));
}

void PainterCanvas::lineTo(int x, int y) {
    const core::Point from = penPos();
    moveTo(x, y);
    QPen qpen(QColor(pen.color), std::max(1, pen.width));
    if (pen.width <= 1) {
        qpen.setCapStyle(Qt::FlatCap);
        // The bitmap's patterns, 18 on, 6 off and 9 on, 6 off, 3 on, 6 off, count steps along
        // the line's major axis: a slanted line's dashes are that much longer.
        const double dx = x - from.x, dy = y - from.y;
        const double steps = std::max(std::abs(dx), std::abs(dy));
        const double k = steps > 0 ? std::hypot(dx, dy) / steps : 1;
        if (pen.style == core::psDash)
            qpen.setDashPattern({18 * k, 6 * k});
        else if (pen.style == core::psDashDot)
            qpen.setDashPattern({9 * k, 6 * k, 3 * k, 6 * k});
    } else {
        qpen.setCapStyle(Qt::RoundCap);
    }
    p_.setPen(qpen);
    p_.setBrush(Qt::NoBrush);
    p_.drawLine(centre(from.x, from.y), centre(x, y));
}

void PainterCanvas::ellipse(int x1, int y1, int x2, int y2) {
    p_.setPen(QPen(QColor(pen.color), std::max(1, pen.width)));
    p_.setBrush(QColor(brush.color));
    // Right and bottom edges are outside the box, as for a fill.
    p_.drawEllipse(QRectF(centre(x1, y1), centre(x2 - 1, y2 - 1)));
}

void PainterCanvas::textOut(int x, int y, std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    const QFont& face = faceFor(font.height);
    const QFontMetrics fm(face);
    const int width = fm.horizontalAdvance(text);
    moveTo(x + width, y);
    if (text.isEmpty()) return;
    const int cell = font.height > 0 ? font.height : fm.height();
    p_.fillRect(QRect(x, y, width, cell), QColor(brush.color));
    p_.setFont(face);
    p_.setPen(QColor(font.color));
    p_.drawText(QPointF(x, y + fm.ascent()), text);
}

namespace {

// The picture on a painter's page of `page` device pixels: as large as it fits, centred.
void drawFitted(const std::vector<core::Op>& ops, QPainter& painter, QSizeF page) {
    const double scale = std::min(page.width() / picture.width(), page.height() / picture.height());
    painter.translate((page.width() - picture.width() * scale) / 2,
                      (page.height() - picture.height() * scale) / 2);
    painter.scale(scale, scale);
    PainterCanvas canvas(painter);
    core::drawOn(ops, canvas);
}

} // namespace

QByteArray pdfOf(const QString& title, const QPageLayout& layout, int dpi,
                 const std::function<bool(QPainter&, QPdfWriter&)>& draw) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Vireska"));
        pdf.setResolution(dpi);
        if (!pdf.setPageLayout(layout)) return {};
        QPainter painter;
        if (!painter.begin(&pdf)) return {};
        if (!draw(painter, pdf)) return {};
        if (!painter.end()) return {};
    }
    return bytes;
}

QByteArray picturePdf(const std::vector<core::Op>& ops, const QString& title) {
    constexpr int dpi = 96;
    // A page that prints as it is; the margins of a PDF printed from the program.
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                             QMarginsF(10, 10, 10, 10), QPageLayout::Point);
    return pdfOf(title, layout, dpi, [&](QPainter& painter, QPdfWriter&) {
        drawFitted(ops, painter, layout.paintRect(QPageLayout::Inch).size() * dpi);
        return true;
    });
}

bool printPicture(const std::vector<core::Op>& ops, QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    drawFitted(ops, painter, printer.pageRect(QPrinter::DevicePixel).size());
    return painter.end();
}

} // namespace platform
