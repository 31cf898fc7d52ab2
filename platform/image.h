#pragma once

#include "platform/canvas.h"

#include <QWidget>

#include <functional>

namespace platform {

// A picture control: shows its canvas's bitmap at its top-left corner, one bitmap pixel to one
// device pixel of the window, and repaints once after each change of it.
class Image : public QWidget {
    Q_OBJECT
public:
    Image(QWidget* parent, QRect geometry);
    platform::Canvas* canvas() { return &canvas_; }
    // A copy of the picture as the window shows it, at the device resolution it was drawn at
    // (with that devicePixelRatio; null before the first drawing).
    QImage picture();
    // Asks for a repaint of what the drawing since the last call changed. A handler calls it
    // once it has drawn, so that the picture goes out with the control's own repaint; a drawing
    // outside a handler has it called when control returns to the event loop.
    void showChanges();
    // Puts the picture on the clipboard, tagged with its resolution (Ctrl+C).
    void copyPicture();

    // What the pointer can take hold of in the picture, asked in picture pixels (the pointer's
    // position divided by the zoom, truncated). `shapeAt` gives the pointer shape over a point,
    // `press` takes hold of what is there (false: nothing), `drag` moves it, `release` lets go.
    struct Pointer {
        std::function<Qt::CursorShape(QPoint)> shapeAt;
        std::function<bool(QPoint)> press;
        std::function<void(QPoint)> drag;
        std::function<void()> release;
    };
    void setPointer(Pointer pointer);
    // Window pixels per picture pixel: the zoom of the window the picture is in.
    double zoom() const;

    // Draws the picture anew, for when the window system took back the pixels it was drawn in.
    void setRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
    // Whether the picture may be drawn straight in the window's backing store where the window
    // system keeps it (X11 and the offscreen platform, one image pixel a window pixel), rather
    // than copied there after each change; for tests of either way.
    static void setDrawingInPlace(bool allowed);

    // Says in words what the picture shows; asked only when an assistive tool reads it.
    void setDescriber(std::function<QString()> describer) { describer_ = std::move(describer); }
    QString description() const { return describer_ ? describer_() : QString(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool copyInto(QPainter& p, const QRegion& region);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pictureChanged();
    // The backing store image, if the picture can be drawn in it; and where the picture starts.
    QImage* placeableStore() const;
    void placeInStore(QImage* store, uchar* at);
    QPoint picturePoint(QMouseEvent* event) const;

    platform::Canvas canvas_;
    std::function<QString()> describer_;
    std::function<void()> redraw_;
    // At a fractional zoom: the picture reduced to the window's device pixels.
    QImage reduced_;
    // Each rectangle asked of the window system costs it and the program a request; a few
    // thousand pixels more cost less.
    static constexpr int joinSlack = 2000;
    // Asked to be repainted since the last paint, and the part of it that really changed.
    QRegion asked_, toCopy_;
    Pointer pointer_;
    bool holding_ = false;
};

} // namespace platform
