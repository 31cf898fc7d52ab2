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
    // Puts the picture on the clipboard, tagged with its resolution (Ctrl+C).
    void copyPicture();

    // Says in words what the picture shows; asked only when an assistive tool reads it.
    void setDescriber(std::function<QString()> describer) { describer_ = std::move(describer); }
    QString description() const { return describer_ ? describer_() : QString(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void pictureChanged();

    platform::Canvas canvas_;
    std::function<QString()> describer_;
};

} // namespace platform
