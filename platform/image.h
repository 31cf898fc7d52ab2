#pragma once

#include "core/picture/picture.h"
#include "core/picture/renderer.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

namespace platform {

// A picture control: shows the frame its pictures are rendered into at its top-left corner,
// as many device pixels a picture pixel as the window's zoom and screen give, and asks for a
// repaint of what each new picture changed.
class Image : public QWidget {
    Q_OBJECT
public:
    Image(QWidget* parent, QRect geometry);

    // Renders the picture's calls over the last frame and asks for a repaint of what changed.
    void setPicture(const std::vector<core::Op>& ops) { setPicture(ops, wantedScale()); }
    // The same at `scale` device pixels per picture pixel, whatever the screen and the zoom.
    void setPicture(const std::vector<core::Op>& ops, int scale);
    bool hasPicture() const { return renderer_.frame().pixels.bits != nullptr; }
    // Device pixels per picture pixel the next picture is rendered at (1 to 4): the zoom times
    // the screen's pixel ratio, rounded up.
    int wantedScale() const;
    int scale() const { return renderer_.frame().scale; }
    // The frame's device pixels (null bits before the first picture).
    const core::PixelBuffer& pixels() const { return renderer_.frame().pixels; }
    // A copy of the picture as the window shows it, at the device resolution it was drawn at
    // (with that devicePixelRatio; null before the first picture).
    QImage picture() const;
    // Puts the picture on the clipboard, tagged with its resolution (Ctrl+C).
    void copyPicture();
    // Window pixels per picture pixel: the zoom of the window the picture is in.
    double zoom() const;

    // Says in words what the picture shows; asked only when an assistive tool reads it.
    void setDescriber(std::function<QString()> describer) { describer_ = std::move(describer); }
    QString description() const { return describer_ ? describer_() : QString(); }

signals:
    // The left button went down, moved (held: since a press here) or went up over the picture,
    // at a point in picture pixels (the pointer's position divided by the zoom, truncated).
    void pointerPressed(QPoint at);
    void pointerMoved(QPoint at, bool held);
    void pointerReleased(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The frame's pixels as an image, without a copy.
    QImage frameImage() const;
    QPoint picturePoint(QMouseEvent* event) const;

    core::Renderer renderer_;
    std::function<QString()> describer_;
    // At a fractional zoom: the picture reduced to the window's device pixels.
    QImage reduced_;
    // Each rectangle asked of the window system costs it and the program a request; a few
    // thousand pixels more cost less.
    static constexpr int joinSlack = 2000;
    std::vector<QRect> rects_; // kept: handing changes over allocates nothing
    bool held_ = false;
};

} // namespace platform
