#pragma once

#include <QProxyStyle>

namespace platform {

// The application's style at a zoom: every measure grows by the factor, and the small glyphs
// the style draws at a fixed size (check marks, arrows) are drawn magnified.
class ZoomStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit ZoomStyle(double factor);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    double factor_;
};

} // namespace platform
