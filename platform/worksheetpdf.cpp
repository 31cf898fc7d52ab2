#include "platform/worksheetpdf.h"

#include "platform/fonts.h"
#include "platform/paintercanvas.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace platform {

namespace {

constexpr int dpi = 1200;
constexpr double perMm = dpi / 25.4; // device units a millimetre
// Texts are drawn at this pixel size and scaled to their em, so that any size in mm is exact.
constexpr int textPixels = 1000;

void drawPage(QPainter& painter, const core::SheetPage& page) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen rule(Qt::black, core::ruleWidth * perMm);
    rule.setCapStyle(Qt::FlatCap);
    painter.setPen(rule);
    for (const core::SheetRule& r : page.rules)
        painter.drawLine(QPointF(r.x1, r.y1) * perMm, QPointF(r.x2, r.y2) * perMm);

    static const QFont regular = pixelFont(textPixels), bold = pixelFont(textPixels, true);
    painter.setPen(Qt::black);
    for (const core::SheetText& t : page.texts) {
        painter.save();
        painter.translate(t.x * perMm, t.y * perMm);
        const double k = t.size * perMm / textPixels;
        painter.scale(k, k);
        painter.setFont(t.bold ? bold : regular);
        painter.drawText(QPointF(0, 0), QString::fromStdString(t.text));
        painter.restore();
    }

    for (const core::SheetPicture& p : page.pictures) {
        painter.save();
        painter.translate(p.x * perMm, p.y * perMm);
        const double k = p.width * perMm / core::pictureWidth;
        painter.scale(k, k);
        // The canvas clips to the picture's own size, which is the rectangle here.
        PainterCanvas canvas(painter);
        core::drawOn(p.ops, canvas);
        painter.restore();
    }
}

} // namespace

QByteArray worksheetPdf(const std::vector<core::SheetPage>& pages, const QString& title) {
    if (pages.empty()) return {};
    loadFonts();
    // The layout's millimetres are from the sheet's corner: no margins of the writer's.
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                             QPageLayout::Millimeter);
    return pdfOf(title, layout, dpi, [&](QPainter& painter, QPdfWriter& pdf) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0 && !pdf.newPage()) return false;
            drawPage(painter, pages[i]);
        }
        return true;
    });
}

} // namespace platform
