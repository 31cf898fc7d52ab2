#pragma once

#include "platform/canvas.h"

#include <QWidget>

namespace platform {

// A picture control: shows its canvas's bitmap unscaled at its top-left corner, and repaints
// once after each change of it.
class Image : public QWidget {
    Q_OBJECT
public:
    Image(QWidget* parent, QRect geometry);
    platform::Canvas* canvas() { return &canvas_; }
    // A copy of the picture as the window shows it (null before the first drawing).
    QImage picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::Canvas canvas_;
};

} // namespace platform
