#pragma once

#include "core/picture/picture.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPainter>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QPdfWriter;
class QPrinter;

namespace platform {

// The drawing calls on any QPainter (a PDF, a printer), in picture pixels: the same geometry,
// colours, dash patterns and faces as the bitmap, as vectors, with the texts as text. Lines run
// through the centres of the pixels the bitmap sets; the picture is clipped to its size.
class PainterCanvas : public core::Canvas {
public:
    explicit PainterCanvas(QPainter& painter);

    void fillRect(int left, int top, int right, int bottom) override;
    void lineTo(int x, int y) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, std::string_view text) override;

private:
    QPainter& p_;
};

// A PDF of pages of that layout at `dpi` device units an inch, drawn by `draw` on a painter over
// it (which calls `newPage` between pages; false for a failure), with the program's faces
// embedded. Empty if the PDF could not be made.
QByteArray pdfOf(const QString& title, const QPageLayout& layout, int dpi,
                 const std::function<bool(QPainter&, QPdfWriter&)>& draw);

// A picture's calls as a one-page PDF, the picture as large as an A4 landscape page allows
// within 10 pt margins, centred, with the faces embedded. Empty if the PDF could not be made.
QByteArray picturePdf(const std::vector<core::Op>& ops, const QString& title);

// The picture on the printer's page: landscape, as large as the page allows, centred.
bool printPicture(const std::vector<core::Op>& ops, QPrinter& printer);

} // namespace platform
