#pragma once

#include "core/picture/rastercanvas.h"
#include "platform/colors.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

#include <functional>
#include <string_view>
#include <vector>

namespace platform {

using core::psDash;
using core::psDashDot;
using core::psSolid;

// The drawing surface of a picture on a QImage made at the first drawing (white, of the
// picture's size): the core's raster canvas, which draws with the program's own rasterisers
// and bundled faces, plus what a window needs to show it.
class Canvas : public core::RasterCanvas {
public:
    explicit Canvas(QSize size);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void ellipse(int x1, int y1, int x2, int y2) override;
    int textWidth(std::string_view text) const;
    // In picture pixels, the coordinates of every operation.
    QSize size() const { return {width(), height()}; }
    bool hasImage() const { return !image_.isNull() && (!placed() || holds_()); }
    // The finished picture, `scale()` device pixels per picture pixel (its devicePixelRatio);
    // ends any painting in progress. Null before the first drawing.
    const QImage& image();

    // Device pixels per picture pixel of the bitmap, 1 to 4, asked for when the bitmap is made;
    // a bitmap already made keeps its own.
    void setScale(int scale);
    void setScale(std::function<int()> scaleWhenMade) { scaleSource_ = std::move(scaleWhenMade); }
    // Drops the bitmap if the scale source now asks for another scale (the zoom changed), so
    // that the next drawing makes it anew; returns whether it did: the picture must be drawn
    // again.
    bool rescale();

    // Draws from now on in pixels someone else owns, `stride` bytes a row, that hold the
    // picture as it stands: a window's backing store, where the window system reads them. Every
    // pixel written then counts as changed. `holds` tells, before each drawing, whether they are
    // still there; once they are not, the canvas makes a bitmap of its own, blank.
    void placeIn(uchar* bits, qsizetype stride, std::function<bool()> holds);
    bool placed() const { return bool(holds_); }
    // Lets the bitmap go (gone from under it, or of another scale): the next drawing starts on
    // a blank bitmap of the canvas's own.
    void drop();

    // Called once when the picture changes after the last takeChanges().
    void setOnChange(std::function<void()> callback) { onChange_ = std::move(callback); }
    // Whether anything was drawn since the last takeChanges().
    bool hasChanges() const { return changeReported_; }
    // The part of the picture that changed since the last call, in picture pixels: `exact`, the
    // rows the drawing reached, and `joined`, the same in a few rectangles that cover up to
    // `slack` more pixels for each one saved.
    struct Changes {
        QRegion exact, joined;
    };
    Changes takeChanges(int slack);

    // The QFont of a canvas font height, for drawing the texts on other devices (cached).
    const QFont& qfont(int height);

protected:
    void prepare() override;

private:
    int wantedScale() const;

    void adopt(QImage image);

    std::function<int()> scaleSource_;
    std::function<bool()> holds_; // while placed in someone else's pixels
    QImage image_;
    QPainter painter_; // only for what the core does not draw
    std::function<void()> onChange_;
    bool changeReported_ = false;
    std::vector<QRect> rects_; // kept: handing changes over allocates nothing
    struct CachedFont {
        int height;
        QFont font;
    };
    std::vector<CachedFont> fonts_;
};

} // namespace platform
