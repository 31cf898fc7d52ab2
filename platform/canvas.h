#pragma once

#include "platform/colors.h"
#include "platform/damage.h"
#include "core/linerast.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

using core::psDash;
using core::psDashDot;
using core::psSolid;

// The drawing surface of a picture on a bitmap made at the first drawing (white, of the
// picture's size), drawn with the program's own rasterisers and bundled faces.
class Canvas : public core::Canvas {
public:
    explicit Canvas(QSize size);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void fillRect(int left, int top, int right, int bottom) override;
    void lineTo(int x, int y) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, std::string_view text) override;
    int textWidth(std::string_view text);
    // In picture pixels, the coordinates of every operation.
    QSize size() const { return size_; }
    bool hasImage() const { return !image_.isNull(); }
    // The finished picture, `scale()` device pixels per picture pixel (its devicePixelRatio);
    // ends any painting in progress. Null before the first drawing.
    const QImage& image();

    // Device pixels per picture pixel of the bitmap, 1 to 4, asked for when the bitmap is made;
    // a bitmap already made keeps its own.
    void setScale(int scale);
    void setScale(std::function<int()> scaleWhenMade) { scaleSource_ = std::move(scaleWhenMade); }
    int scale() const { return scale_; }
    // Drops the bitmap if the scale source now asks for another scale (the zoom changed), so
    // that the next drawing makes it anew; returns whether it did: the picture must be drawn
    // again.
    bool rescale();

    // Called once when the picture changes after the last takeChanges().
    void setOnChange(std::function<void()> callback) { onChange_ = std::move(callback); }
    // The part of the picture that changed since the last call, in picture pixels.
    QRegion takeChanges();

    // The QFont drawn for a canvas font height (cached).
    const QFont& qfont(int height);

private:
    void touch();
    void changed(const QRect& rect);
    void changedSegment(QPoint from, QPoint to, int reach);
    void fillDevice(const QRect& rect, QRgb color);
    QPainter& painter();

    QSize size_;
    int scale_ = 1; // of the bitmap made, or to be made
    std::function<int()> scaleSource_;
    QImage image_;
    core::PixelBuffer pixels_{};
    QPainter painter_;
    std::function<void()> onChange_;
    bool changeReported_ = false;
    // What changed since last shown, and what was drawn since the picture was last cleared to
    // one colour: clearing it again to the same colour changes only that.
    Damage changed_, drawn_;
    bool cleared_ = false;
    QRgb clearColor_ = 0;
    struct CachedFont {
        int height;
        QFont font;
        int ascent;
        int cell; // the height of the character cell
    };
    const CachedFont& cachedFont(int height);
    std::vector<CachedFont> fonts_;

    // A text shaped once: its width and its glyphs on a baseline at y = 0.
    struct ShapedText {
        int width;
        QList<QGlyphRun> runs;
    };
    const ShapedText& shaped(int height, std::string_view text);
    // Keyed by the height and the UTF-8 text.
    std::unordered_map<std::string, ShapedText> shapedTexts_;
};

} // namespace platform
