#include "platform/form.h"

#include "platform/application.h"
#include "platform/fonts.h"
#include "platform/numfmt.h"
#include "platform/zoomstyle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

namespace platform {

namespace {
Form* theMainForm = nullptr;

// Platforms without a window stack (offscreen, minimal) only log a warning when asked to raise.
bool windowsStack() {
    const QString p = QGuiApplication::platformName();
    return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}
} // namespace

Form* mainForm() {
    return theMainForm;
}

namespace {

// The main window is a plain window; the others are dialogs, the kind of window for which the
// window system records a transient-for link to the main window.
Qt::WindowFlags formFlags(bool main) {
    return (main ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
           Qt::WindowCloseButtonHint;
}

} // namespace

Form::Form(const QString& caption, QSize clientSize, Activation activation)
    : QWidget(nullptr, formFlags(theMainForm == nullptr)), activation_(activation),
      clientSize_(clientSize) {
    if (!theMainForm) theMainForm = this;
    loadFonts();
    setWindowTitle(caption);
    // Never smaller than the layout, but a window manager may maximize it: the controls and the
    // picture keep their places, and the window colour fills the rest.
    setMinimumSize(clientSize);
    resize(clientSize);
    setFont(pixelFont(11));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    auto shortcut = [this](const QKeySequence& keys, auto action) {
        auto* s = new QShortcut(keys, this, nullptr, nullptr, Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, action);
    };
    // Plus is shifted on many keyboards; Ctrl+= is the same key unshifted.
    for (const QKeySequence& in :
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        shortcut(in, [this] { stepZoom(+1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { stepZoom(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] {
        if (!fullScreen_) setZoom(100);
    });
    shortcut(QKeySequence(Qt::Key_F11), [this] { toggleFullScreen(); });
}

void Form::stepZoom(int direction) {
    // Full screen keeps the zoom that fits.
    if (fullScreen_) return;
    const auto at = std::find(zoomSteps.begin(), zoomSteps.end(), zoom_);
    const auto i =
        std::clamp(int(at - zoomSteps.begin()) + direction, 0, int(zoomSteps.size()) - 1);
    // Larger only while the whole window, frame included, stays on its screen's usable area:
    // beyond it the controls would be out of reach.
    if (direction > 0) {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QSize frame = frameGeometry().size() - geometry().size();
        const QSize window = clientSize_ * (zoomSteps[size_t(i)] / 100.0) + frame;
        if (s && window.boundedTo(s->availableGeometry().size()) != window) return;
    }
    setZoom(zoomSteps[size_t(i)]);
}

void Form::setZoom(int percent) {
    if (std::find(zoomSteps.begin(), zoomSteps.end(), percent) == zoomSteps.end() ||
        percent == zoom_)
        return;
    if (unzoomed_.empty()) {
        unzoomedFont_ = font();
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            // A tool window beside this one is no control in it: it follows the zoom itself.
            if (w->windowType() != Qt::Tool) unzoomed_.push_back({w, w->geometry(), w->font()});
    }
    zoom_ = percent;
    if (!fullScreen_) {
        const QSize size = clientSize_ * zoom();
        setMinimumSize(size);
        if (!isMaximized()) resize(size);
    }
    layOut();
    zoomChanged();
}

namespace {

QFont zoomed(QFont font, double z) {
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * z))));
    else
        font.setPointSizeF(font.pointSizeF() * z);
    return font;
}

} // namespace

void Form::layOut() {
    if (unzoomed_.empty()) return;
    const double z = zoom();
    // Full screen centres the content; otherwise it keeps the top-left corner.
    QPoint offset(0, 0);
    if (fullScreen_) {
        const QSize content = clientSize_ * z;
        offset = {std::max(0, (width() - content.width()) / 2),
                  std::max(0, (height() - content.height()) / 2)};
    }
    setFont(zoomed(unzoomedFont_, z));
    // At 100 % the application's own style, as designed.
    if (!style_ || style_->objectName() != QString::number(zoom_)) {
        QStyle* old = style_;
        style_ = zoom_ == 100 ? nullptr : new ZoomStyle(z);
        if (style_) {
            style_->setObjectName(QString::number(zoom_));
            style_->setParent(this); // deleted after the controls that use it
        }
        for (const Unzoomed& u : unzoomed_)
            if (u.widget) u.widget->setStyle(style_);
        delete old;
    }
    for (const Unzoomed& u : unzoomed_) {
        if (!u.widget) continue;
        u.widget->setFont(zoomed(u.font, z));
        const QRect& g = u.geometry;
        const QPoint topLeft(int(std::lround(g.left() * z)), int(std::lround(g.top() * z)));
        QSize size(int(std::lround(g.width() * z)), int(std::lround(g.height() * z)));
        // A label is never too small for its caption, at any zoom.
        if (qobject_cast<QLabel*>(u.widget)) size = size.expandedTo(u.widget->sizeHint());
        u.widget->setGeometry(QRect(offset + topLeft, size));
    }
}

void Form::toggleFullScreen() {
    if (!fullScreen_) {
        zoomBeforeFullScreen_ = zoom_;
        fullScreen_ = true;
        // The largest step whose content fits the screen; 100 % if none does.
        const QSize screenSize = (screen() ? screen() : QGuiApplication::primaryScreen())->size();
        int fit = zoomSteps.front();
        for (int step : zoomSteps)
            if ((clientSize_ * (step / 100.0)).boundedTo(screenSize) ==
                clientSize_ * (step / 100.0))
                fit = step;
        setMinimumSize(clientSize_);
        showFullScreen();
        if (fit != zoom_)
            setZoom(fit);
        else
            layOut();
        return;
    }
    fullScreen_ = false;
    showNormal();
    const int back = zoomBeforeFullScreen_;
    if (back != zoom_) {
        setZoom(back);
    } else {
        setMinimumSize(clientSize_ * zoom());
        resize(clientSize_ * zoom());
        layOut();
    }
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (fullScreen_) layOut();
}

Form::~Form() {
    // The next window built after the main one is gone becomes the main window.
    if (theMainForm == this) theMainForm = nullptr;
}

void Form::setModalResult(int result) {
    modalResult_ = result;
    if (modalLoop_ && result != mrNone) modalLoop_->exit();
}

void Form::activate() {
    emit activated();
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The main window's first activation normally comes with the window manager's focus; if
    // none comes (no window manager, focus refused) the first picture must not wait for a click.
    if (activation_ == Activation::OncePerRun && !activatedOnce_)
        QTimer::singleShot(0, this, [this] {
            if (!activatedOnce_ && isVisible()) {
                activatedOnce_ = true;
                activate();
            }
        });
}

bool Form::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (activation_ == Activation::OncePerRun && !activatedOnce_) {
            activatedOnce_ = true;
            const bool handled = QWidget::event(event);
            activate();
            return handled;
        }
        break;
    case QEvent::LocaleChange:
        readDecimalSeparator();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Form::closeEvent(QCloseEvent* event) {
    if (modalLoop_) {
        event->ignore();
        setModalResult(mrCancel);
        return;
    }
    if (this == theMainForm) requestQuit();
    event->accept();
}

void Form::placeOverMainWindow() {
    Form* main = theMainForm;
    if (!main || main == this) return;
    // Centred over the main window; before the first showing this window has no frame yet, so
    // it is taken to have the main window's.
    const QRect mf = main->frameGeometry();
    const QSize frame = mf.size() - main->size();
    const QSize outer = size() + frame;
    const int left = std::max(0, mf.left() + (mf.width() - outer.width()) / 2);
    const int top = std::max(0, mf.top() + (mf.height() - outer.height()) / 2);
    move(left, top);
}

int Form::ShowModal() {
    // The window to come back to: the active one, or the main window if none is active (a
    // window manager may have given the focus elsewhere).
    QWidget* active = QApplication::activeWindow();
    if (!active && theMainForm != this) active = theMainForm;
    QPointer<QWidget> returnFocus = active ? active->focusWidget() : nullptr;
    // Each opening starts at the main window's zoom.
    if (theMainForm && theMainForm != this && !fullScreen_) setZoom(theMainForm->zoomPercent());
    if (!shownBefore_) {
        placeOverMainWindow();
        shownBefore_ = true;
    }
    setWindowModality(Qt::ApplicationModal);
    // Transient for the main window: a window manager keeps it above that window and gives it
    // no task bar entry of its own.
    if (theMainForm && theMainForm != this) {
        if (!windowHandle()) create();
        if (!theMainForm->windowHandle()) theMainForm->create();
        windowHandle()->setTransientParent(theMainForm->windowHandle());
    }
    show();
    if (windowsStack()) raise();
    activateWindow();
    // Back on the control that had the focus when the window was last closed.
    if (QWidget* target = lastFocus_ ? lastFocus_.data() : focusWidget())
        target->setFocus(Qt::ActiveWindowFocusReason);

    QEventLoop loop;
    modalLoop_ = &loop;
    activate();
    modalResult_ = mrNone;
    loop.exec();
    modalLoop_ = nullptr;
    // The loop also ends when a quit request reaches it.
    if (modalResult_ == mrNone) modalResult_ = mrCancel;

    lastFocus_ = focusWidget();
    hide();
    if (active) {
        active->activateWindow();
        if (returnFocus) returnFocus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return modalResult_;
}

} // namespace platform
