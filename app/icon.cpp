/*
 * Sets the application-wide window icon, from a Qt resource, and the desktop file name.
 */
#include "app/icon.h"

#include <QGuiApplication>
#include <QIcon>

void setProgramIcon() {
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/cz.vireska.Vireska.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.vireska.Vireska"));
}
