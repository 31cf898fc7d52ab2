#pragma once

#include "core/picture/picture.h"

#include <QPainter>

#include <string>
#include <vector>

class QPrinter;

namespace platform {

// The drawing calls on any QPainter (an SVG, a PDF, a printer), in picture pixels: the same
// geometry, colours, dash patterns and faces as the bitmap, as vectors. Lines run through the
// centres of the pixels the bitmap sets; the picture is clipped to its size.
class PainterCanvas : public core::Canvas {
public:
    enum class Text { AsText, AsPaths };
    PainterCanvas(QPainter& painter, Text text);

    void fillRect(int left, int top, int right, int bottom) override;
    void lineTo(int x, int y) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, std::string_view text) override;

private:
    QPainter& p_;
    Text text_;
};

// A recorded redraw (core::Recorder's listing) as a picture of its own, 977 x 585 pixels at
// 96 dpi. SVG draws the texts as outlines, so that every viewer shows the program's face; PDF
// keeps them as text with the face embedded. Empty on a listing it cannot read.
QByteArray pictureSvg(const std::vector<std::string>& ops, const QString& title);
QByteArray picturePdf(const std::vector<std::string>& ops, const QString& title);

// The redraw on the printer's page: landscape, as large as the page allows, centred.
bool printPicture(const std::vector<std::string>& ops, QPrinter& printer);

} // namespace platform
