#pragma once

#include "core/formats/worksheet.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Pracovní list…": what a worksheet holds, chosen in a modal dialog; "Uložit PDF…" reports
// the choice and the window saves it.
class WorksheetDialog : public QDialog {
    Q_OBJECT
public:
    // `shown` is the task of the scene the window shows; `seed` starts the seed field.
    WorksheetDialog(const core::SheetTask& shown, std::uint32_t seed, double zoom, QWidget* parent);

    // The worksheet as the fields say; nothing while the seed it needs is not a good one.
    std::optional<core::Worksheet> worksheet() const;

    QLineEdit* title = nullptr;
    QCheckBox* nameLine = nullptr;
    QSpinBox* count = nullptr;
    QRadioButton* cases = nullptr;
    QRadioButton* current = nullptr;
    QRadioButton* random = nullptr;
    QLineEdit* seed = nullptr;
    QPushButton* save = nullptr;

signals:
    void saveAsked();

private:
    void check();

    core::SheetTask current_;
};
