#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QEventLoop;
class QStyle;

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

    bool isShowingModal() const { return modalLoop_ != nullptr; }

    // The zoom of the whole content (controls, captions, fonts and picture), in percent: one of
    // zoomSteps. Ctrl+Plus, Ctrl+Minus and Ctrl+0 step it (Ctrl+Plus only up to the largest
    // step whose window fits the screen's available area); F11 toggles full screen at the
    // largest step that fits the screen, the content centred.
    static constexpr std::array<int, 6> zoomSteps{100, 125, 150, 200, 250, 300};
    int zoomPercent() const { return zoom_; }
    double zoom() const { return zoom_ / 100.0; }
    void setZoom(int percent);
    void toggleFullScreen();
    bool isZoomedFullScreen() const { return fullScreen_; }

signals:
    // The window became active as described by its Activation; never while it is being built.
    void activated();

protected:
    // After the zoom changed: the content is already laid out at the new zoom.
    virtual void zoomChanged() {}
    void resizeEvent(QResizeEvent* event) override;

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void activate();
    void placeOverMainWindow();
    void stepZoom(int direction);
    void layOut();

    int modalResult_ = mrNone;
    Activation activation_;
    bool activatedOnce_ = false;
    bool shownBefore_ = false;
    QEventLoop* modalLoop_ = nullptr;
    QPointer<QWidget> lastFocus_;

    QSize clientSize_;
    int zoom_ = 100;
    int zoomBeforeFullScreen_ = 100;
    bool fullScreen_ = false;
    // Each control as laid out at 100 %, taken at the first zoom.
    struct Unzoomed {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
    };
    std::vector<Unzoomed> unzoomed_;
    QFont unzoomedFont_;
    QStyle* style_ = nullptr; // the controls' style at a zoom other than 100 %
};

// The main window: the first Form created.
Form* mainForm();

} // namespace platform
