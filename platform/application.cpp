#include "platform/application.h"

#include "platform/fonts.h"
#include "platform/numfmt.h"

#include <QMessageBox>
#include <QPointer>
#include <QStyleFactory>

#include <exception>

namespace platform {

QString applicationTitle() {
    return QStringLiteral("Vireska");
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(applicationTitle());
    setQuitOnLastWindowClosed(false);
    // The classic flat look the layouts were designed for; it also draws a scroll bar several
    // times faster than the gradients of the default style, which a thumb drag repeats at
    // every step.
    setStyle(QStyleFactory::create(QStringLiteral("Windows")));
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

namespace {
std::function<void()> quitHandler;
}

void setQuitHandler(std::function<void()> handler) {
    quitHandler = std::move(handler);
}

void requestQuit() {
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (quitHandler)
                quitHandler();
            else
                QCoreApplication::quit();
        },
        Qt::QueuedConnection);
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
    const QPointer<QWidget> window = QApplication::activeWindow();
    const QPointer<QWidget> focus = window ? window->focusWidget() : nullptr;
    QMessageBox box(QMessageBox::Critical, applicationTitle(), message, QMessageBox::Ok, window);
    box.exec();
    // Back to the window and control the error interrupted; without a window manager nothing
    // else would give them the keyboard again.
    if (window && window->isVisible()) {
        window->activateWindow();
        if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace platform
