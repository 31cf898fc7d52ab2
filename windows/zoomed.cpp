/*
 * Scales a window by giving it an enlarged application font and giving it and its present children
 * one shared style, owned by the window.
 */
#include "windows/zoomed.h"

#include "platform/zoomstyle.h"

#include <QApplication>
#include <QWidget>

void zoomWindow(QWidget* window, double zoom) {
    QFont f = QApplication::font();
    if (zoom != 1.0) {
        if (f.pixelSize() > 0)
            f.setPixelSize(int(f.pixelSize() * zoom + 0.5));
        else
            f.setPointSizeF(f.pointSizeF() * zoom);
    }
    window->setFont(f);
    // The style the window had at its last zoom goes once no control uses it.
    auto* old = window->findChild<platform::ZoomStyle*>(QString(), Qt::FindDirectChildrenOnly);
    platform::ZoomStyle* style = nullptr;
    if (zoom != 1.0) {
        style = new platform::ZoomStyle(zoom);
        style->setParent(window);
    }
    window->setStyle(style);
    for (QWidget* w : window->findChildren<QWidget*>())
        w->setStyle(style);
    // Deleted last, after the window and its children have moved to the new style or back to the
    // application's.
    delete old;
}
