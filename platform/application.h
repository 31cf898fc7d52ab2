#pragma once

#include <QApplication>

#include <functional>

namespace platform {

// The program's title: the task bar's and the error boxes'.
QString applicationTitle();

// The application object: loads the bundled fonts and Qt's texts in the program's language,
// keeps the layout left to right, reads the decimal separator, and shows an error escaping any
// event handler in a message box before going on with the next event.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;
};

// Installs Qt's own texts (menus of the scroll bars, buttons of the message boxes, file dialogs)
// in the program's language, in place of those installed before.
void loadQtTexts();

// Places a quit request in the event queue; the event loop that fetches it ends the program.
void requestQuit();

// What a fetched quit request does: QCoreApplication::quit unless replaced (tests observe the
// request here without ending their process). An empty handler restores the default.
void setQuitHandler(std::function<void()> handler);

// Runs a handler; an exception abandons the rest of it and is reported, and the program goes on.
void guarded(const std::function<void()>& handler);

// Shows the error box: titled with the application title, an error icon and an OK button; the
// message, and below it the detail if there is one.
void showError(const QString& message, const QString& detail = {});

} // namespace platform
