/*
 * Adapts Qt widgets to layouts with fixed pixel positions: each constructor applies the geometry
 * and settles fonts, colours or focus as its control needs. The scroll bar turns keys into slider
 * actions itself and leaves the others to its parent. In the buttons, Enter and Escape both go
 * through click(), so they take the same path as the mouse: the clicked signal stores the modal
 * result in the form, then reaches handlers connected later.
 */
#include "platform/controls.h"

#include "platform/form.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>

namespace platform {

namespace {

// Works on a copy of the widget's palette, so its other colours stay as they are.
void setTextColor(QWidget* w, QRgb color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, QColor(color));
    pal.setColor(QPalette::ButtonText, QColor(color));
    w->setPalette(pal);
}

// The red diagonal cross of the Cancel and Abort buttons.
QIcon crossGlyph() {
    QPixmap pm(18, 18);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(14, 14));
    p.drawLine(QPointF(14, 4), QPointF(4, 14));
    // The painter must let go of the pixmap before the icon takes it.
    p.end();
    return QIcon(pm);
}

} // namespace

ScrollBar::ScrollBar(QWidget* parent, QRect geometry, int min, int max, int position)
    : QScrollBar(Qt::Horizontal, parent) {
    setGeometry(geometry);
    // The range goes before the value, which is clamped to it: under Qt's default range of 0 to
    // 99, a position of 500 would become 99.
    setRange(min, max);
    setValue(position);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
    // Ignored events travel on to the parent, so key combinations keep their meaning there; Shift
    // alone does not stop the bar from moving.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

CheckBox::CheckBox(QWidget* parent, QRect geometry, const QString& caption, const QFont& font,
                   QRgb color)
    : QCheckBox(caption, parent) {
    setGeometry(geometry);
    setFont(font);
    setTextColor(this, color);
    setFocusPolicy(Qt::StrongFocus);
}

Label::Label(QWidget* parent, QRect geometry, const QString& caption, const QFont& font, QRgb color)
    : QLabel(caption, parent) {
    // The font goes first because sizeHint() below measures the caption with it. A layout size of
    // 60 by 13 and a hint of 72 by 12 give 72 by 13.
    setFont(font);
    setTextColor(this, color);
    // The caption at the top-left, as the classic label draws it.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The layout's size; a wider substitute face would grow it to fit the caption.
    setGeometry(QRect(geometry.topLeft(), geometry.size().expandedTo(sizeHint())));
}

Bevel::Bevel(QWidget* parent, QRect geometry) : QFrame(parent) {
    setGeometry(geometry);
    setFrameStyle(QFrame::Box | QFrame::Raised);
    setLineWidth(1);
    setMidLineWidth(0);
    // A frame only: it must not take clicks meant for the controls it surrounds.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Below the siblings that already exist, so that the frame does not paint over them.
    lower();
}

BitBtn::BitBtn(Form* form, QRect geometry, const QString& caption, const QFont& font,
               core::ButtonKind kind)
    : QPushButton(caption, form), kind_(kind),
      modalResult_(kind == core::ButtonKind::Cancel  ? mrCancel
                   : kind == core::ButtonKind::Abort ? mrAbort
                                                     : mrNone) {
    setGeometry(geometry);
    setFont(font);
    // In a dialog, an auto-default button would also be pressed by Enter in another control; here
    // Enter works through keyPressEvent(), on the focused button.
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    if (kind != core::ButtonKind::Custom) {
        setIcon(crossGlyph());
        setIconSize(QSize(18, 18));
    }
    // The result is stored before any handler connected later runs.
    connect(this, &QPushButton::clicked, form,
            [this, form] { form->setModalResult(modalResult_); });
    if (kind == core::ButtonKind::Cancel) {
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), form);
        esc->setContext(Qt::WindowShortcut);
        // The shortcut belongs to the form, but the button is the connection's context, so the
        // connection ends with the button. A hidden or disabled button does not react to Escape.
        connect(esc, &QShortcut::activated, this, [this] {
            if (isVisible() && isEnabled()) click();
        });
    }
}

void BitBtn::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        click();
        event->accept();
        return;
    }
    // Space, and Enter with one of those modifiers, are left to Qt.
    QPushButton::keyPressEvent(event);
}

} // namespace platform
