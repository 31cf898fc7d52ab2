#include "platform/application.h"

#include "platform/fonts.h"
#include "platform/numfmt.h"

#include <QMessageBox>

#include <exception>

namespace platform {

QString applicationTitle() {
    return QStringLiteral("Vireska");
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(applicationTitle());
    setQuitOnLastWindowClosed(false);
    loadFonts();
    readDecimalSeparator();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showError(QStringLiteral("Neočekávaná chyba."));
    }
    return false;
}

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) readDecimalSeparator();
    return QApplication::event(event);
}

void requestQuit() {
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    } catch (...) {
        showError(QStringLiteral("Neočekávaná chyba."));
    }
}

void showError(const QString& message) {
    QMessageBox box(QMessageBox::Critical, applicationTitle(), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace platform
