/*
 * Wraps a second instance of the application's current style and enlarges what it reports and
 * paints. Sizes asked of pixelMetric() are the base style's values times the factor. Check box and
 * arrow glyphs go through drawPrimitive() instead, where the base style paints a shrunken copy
 * under a scaled painter.
 */
#include "platform/zoomstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace platform {

// QProxyStyle takes ownership of its base style, so it gets a new one by name, not the
// application's own object.
ZoomStyle::ZoomStyle(double factor)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), factor_(factor) {}

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
    // Halves round away from zero: 13 at a factor of 1.5 is 19.5 and gives 20.
    return int(std::lround(QProxyStyle::pixelMetric(metric, option, widget) * factor_));
}

void ZoomStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    switch (element) {
    case PE_IndicatorCheckBox:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
    case PE_IndicatorArrowUp:
    case PE_IndicatorArrowDown: {
        // Drawn at the unzoomed size in a magnified painter.
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (!option || (element == PE_IndicatorCheckBox && !button)) break;
        // On the stack: QStyleOption has no virtual destructor.
        QStyleOptionButton unzoomedButton;
        QStyleOption unzoomedPlain;
        QStyleOption* unzoomed = &unzoomedPlain;
        if (button) {
            unzoomedButton = *button;
            unzoomed = &unzoomedButton;
        } else {
            unzoomedPlain = *option;
        }
        const QRect r = option->rect;
        // At a factor of 2 a 26-pixel box is drawn as 13 and magnified back to 26.
        unzoomed->rect = QRect(0, 0, int(std::lround(r.width() / factor_)),
                               int(std::lround(r.height() / factor_)));
        painter->save();
        // Moved before scaling: the other way round, the offset would be magnified too.
        painter->translate(r.topLeft());
        painter->scale(factor_, factor_);
        QProxyStyle::drawPrimitive(element, unzoomed, painter, widget);
        painter->restore();
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace platform
