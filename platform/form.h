#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QEventLoop;

namespace platform {

// Modal results of a window.
inline constexpr int mrNone = 0;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;

// A top-level window in the classic desktop manner, laid out for one size (larger only when
// maximized): shown modally, transient for the main window, in a nested event loop that ends when
// the window's modal result becomes non-zero, hidden (never destroyed) between showings,
// remembering its place and its focused control.
class Form : public QWidget {
    Q_OBJECT
public:
    enum class Activation { OncePerRun, OncePerShowing };

    Form(const QString& caption, QSize clientSize, Activation activation);
    ~Form() override;

    int ModalResult() const { return modalResult_; }
    void setModalResult(int result);

    // Shows the window modally over the program's other windows and returns its modal result.
    int ShowModal();
    // Closing: while shown modally this only sets the modal result to mrCancel; the main
    // window places a quit request instead.
    void Close() { close(); }

    // Runs when the window becomes active as described by its Activation, never while it is
    // being built.
    void setOnActivate(std::function<void()> handler) { onActivate_ = std::move(handler); }

    bool isShowingModal() const { return modalLoop_ != nullptr; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void activate();
    void placeOverMainWindow();

    int modalResult_ = mrNone;
    Activation activation_;
    bool activatedOnce_ = false;
    bool shownBefore_ = false;
    QEventLoop* modalLoop_ = nullptr;
    QPointer<QWidget> lastFocus_;
    std::function<void()> onActivate_;
};

// The main window: the first Form created.
Form* mainForm();

} // namespace platform
