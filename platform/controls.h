#pragma once

#include "core/ui/button.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace platform {

class Form;

// A horizontal scroll bar that is a tab stop and steps by one in the classic key directions:
// Left/Up and Page Up back, Right/Down and Page Down on, Home and End to the ends.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    ScrollBar(QWidget* parent, QRect geometry, int min, int max, int position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A two-state check box, box left of its caption, caption in its own colour.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(QWidget* parent, QRect geometry, const QString& caption, const QFont& font,
             QRgb color);
    bool Checked() const { return isChecked(); }
};

// A label of the size its layout gives it, never too small for its caption, on the window colour.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, QRect geometry, const QString& caption, const QFont& font, QRgb color);
};

// A raised box frame.
class Bevel : public QFrame {
    Q_OBJECT
public:
    Bevel(QWidget* parent, QRect geometry);
};

// A push button with a kind. Pressing it (mouse, space, Enter while focused, Esc for a Cancel
// button anywhere in its window) first stores its modal result in its window, then clicks.
class BitBtn : public QPushButton {
    Q_OBJECT
public:
    BitBtn(Form* form, QRect geometry, const QString& caption, const QFont& font,
           core::ButtonKind kind);
    core::ButtonKind Kind() const { return kind_; }
    int ModalResult() const { return modalResult_; }
    bool Cancel() const { return kind_ == core::ButtonKind::Cancel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    core::ButtonKind kind_;
    int modalResult_;
};

} // namespace platform
