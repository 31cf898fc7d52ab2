#pragma once

#include "core/optics/scene.h"
#include "core/optics/typed.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// A scene typed as a textbook problem gives it: a, f and y in centimetres or pixels. The line
// under the fields says what will be set, or what is wrong; OK is taken only when nothing is.
class TypedDialog : public QDialog {
    Q_OBJECT
public:
    // Starts with the values of `from`, the window's scene, whose boxes the typed scene keeps.
    TypedDialog(core::LensKind lens, const core::Scene& from, QWidget* parent);

    // The nearest scene the scroll bars can hold; nothing while a value is not good.
    std::optional<core::Scene> scene() const { return typed().scene; }

    std::array<QLineEdit*, 3> fields{}; // a, f, y
    QRadioButton* inCm = nullptr;
    QRadioButton* inPx = nullptr;
    QLabel* outcome = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;

private:
    core::TypedScene typed() const;
    // The fields in the unit now chosen, from what they held in the other.
    void unitChanged();
    void check();

    core::LensKind lens_;
    core::Scene from_;
    bool cm_ = true; // the unit the fields hold
};
