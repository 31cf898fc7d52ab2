#pragma once

#include "platform/colors.h"
#include "platform/damage.h"
#include "platform/linerast.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace platform {

inline constexpr PenStyle psSolid = PenStyle::Solid;
inline constexpr PenStyle psDash = PenStyle::Dash;
inline constexpr PenStyle psDashDot = PenStyle::DashDot;

struct Pen {
    QRgb color = clBlack;
    int width = 1;
    PenStyle style = psSolid;
};

struct Brush {
    QRgb color = clWhite;
};

// Only colour and height change; the face is the program's own. A positive height is the full
// character cell in pixels, a negative one the character height without internal leading.
struct CanvasFont {
    QRgb color = clWindowText;
    int height = -11;
};

// The drawing surface of a picture: a bitmap made at the first drawing (white, of the picture's
// size) and the classic immediate-mode operations on it. Pen, brush and font are plain members
// that persist from call to call and from one picture to the next.
class Canvas {
public:
    explicit Canvas(QSize size);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Pen pen;
    Brush brush;
    CanvasFont font;

    // Right and bottom edges excluded.
    void fillRect(int left, int top, int right, int bottom);
    void moveTo(int x, int y);
    // A 1-pixel pen leaves out the end point; wider pens stroke with round ends.
    void lineTo(int x, int y);
    // Inscribed in the box with corners (x1, y1) and (x2, y2); the current point is kept.
    void ellipse(int x1, int y1, int x2, int y2);
    // Top-left of the first character cell at (x, y), cells filled with the brush first.
    void textOut(int x, int y, const QString& text);
    int textWidth(const QString& text);

    QPoint penPos() const { return current_; }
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

    // Every call is listed here as one line while a recorder is set (see formatting in .cpp).
    void setRecorder(QStringList* ops) { recorder_ = ops; }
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
    PixelBuffer pixels_{};
    QPainter painter_;
    QPoint current_{0, 0};
    QStringList* recorder_ = nullptr;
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
    const ShapedText& shaped(int height, const QString& text);
    QHash<std::pair<int, QString>, ShapedText> shapedTexts_;
};

} // namespace platform
