#include "platform/application.h"

#include "platform/fonts.h"
#include "platform/numfmt.h"
#include "platform/texts.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QStyleFactory>
#include <QTranslator>

#include <exception>
#include <new>

namespace platform {

namespace {

// The translator of Qt's own texts now installed; replaced when the language changes.
QPointer<QTranslator> qtTranslator;

// Reports the exception being handled: a sentence of the program's, and what the exception says
// (often English, such as "std::bad_alloc") on a line of its own.
void reportCurrentException() {
    try {
        throw;
    } catch (const std::bad_alloc& e) {
        showError(qtText("error.outOfMemory"), QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        showError(qtText("error.internal"), QString::fromUtf8(e.what()));
    } catch (...) {
        showError(qtText("error.internal"));
    }
}

} // namespace

void loadQtTexts() {
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_") + qtString(core::languageCode()),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Qt's own English then, rather than another language's words.
        delete translator;
        translator = nullptr;
    }
    if (qtTranslator) {
        QCoreApplication::removeTranslator(qtTranslator);
        delete qtTranslator;
    }
    qtTranslator = translator;
    if (translator) QCoreApplication::installTranslator(translator);
}

QString applicationTitle() {
    return qtText("app.title");
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(applicationTitle());
    setQuitOnLastWindowClosed(false);
    // The classic flat look the layouts were designed for; it also draws a scroll bar several
    // times faster than the gradients of the default style, which a thumb drag repeats at
    // every step.
    setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    // The layouts are laid out left to right in pixels; nothing may mirror them.
    setLayoutDirection(Qt::LeftToRight);
    loadQtTexts();
    loadFonts();
    readDecimalSeparator();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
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
    } catch (...) {
        reportCurrentException();
    }
}

void showError(const QString& message, const QString& detail) {
    const QPointer<QWidget> window = QApplication::activeWindow();
    const QPointer<QWidget> focus = window ? window->focusWidget() : nullptr;
    const QString text = detail.isEmpty() ? message : message + u'\n' + detail;
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // Back to the window and control the error interrupted; without a window manager nothing
    // else would give them the keyboard again.
    if (window && window->isVisible()) {
        window->activateWindow();
        if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace platform
