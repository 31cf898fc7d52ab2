/*
 * Collects the settings of a worksheet and hands them out as a core::Worksheet. Changes of the
 * task source or the seed run check, which calls worksheet() and enables saving only if that
 * yields a result. Saving emits saveAsked and leaves the dialog open; worksheet() then gives the
 * choice as the fields stand. The task passed to the constructor is kept in current_, as one of
 * the sources to build from.
 */
#include "windows/worksheetdialog.h"

#include "core/optics/challenge.h"
#include "platform/texts.h"
#include "windows/zoomed.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace platform;

WorksheetDialog::WorksheetDialog(const core::SheetTask& shown, std::uint32_t seedValue, double zoom,
                                 QWidget* parent)
    : QDialog(parent), current_(shown) {
    setWindowTitle(qtText("worksheet.dialog"));
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const auto row = [&](core::TextKey key, QWidget* field) {
        auto* label = new QLabel(qtText(key));
        label->setBuddy(field);
        field->setAccessibleName(fieldName(label->text()));
        form->addRow(label, field);
    };

    title = new QLineEdit(qtText("worksheet.defaultTitle"));
    // Half as wide again as the default title: a text of 200 pixels gives a field of at least 300.
    title->setMinimumWidth(title->fontMetrics().horizontalAdvance(title->text()) * 3 / 2);
    row("worksheet.titleLabel", title);
    nameLine = new QCheckBox(qtText("worksheet.nameLine"));
    nameLine->setChecked(true);
    form->addRow(QString(), nameLine);
    count = new QSpinBox;
    count->setRange(core::sheetMinTasks, core::sheetMaxTasks);
    count->setValue(4);
    row("worksheet.count", count);

    cases = new QRadioButton(qtText("worksheet.cases"));
    current = new QRadioButton(qtText("worksheet.current"));
    random = new QRadioButton(qtText("worksheet.random"));
    // Checked before the signals are connected: check uses seed and save, which are still null
    // here.
    cases->setChecked(true);
    auto* sources = new QButtonGroup(this);
    auto* sourceGroup = new QWidget;
    auto* column = new QVBoxLayout(sourceGroup);
    column->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* b : {cases, current, random}) {
        sources->addButton(b);
        column->addWidget(b);
        connect(b, &QRadioButton::toggled, this, &WorksheetDialog::check);
    }
    row("worksheet.source", sourceGroup);

    // Any seed, 0 to 4294967295: more than a spin box holds.
    seed = new QLineEdit(QString::number(seedValue));
    seed->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,10}")), seed));
    seed->setMinimumWidth(seed->fontMetrics().horizontalAdvance(QStringLiteral("00000000000000")));
    connect(seed, &QLineEdit::textChanged, this, &WorksheetDialog::check);
    row("worksheet.seed", seed);

    auto* buttons = new QDialogButtonBox;
    // ActionRole neither accepts nor rejects, so a click does not close the dialog. The Close
    // button carries the reject role and does.
    save = buttons->addButton(qtText("worksheet.save"), QDialogButtonBox::ActionRole);
    save->setDefault(true);
    buttons->addButton(QDialogButtonBox::Close);
    connect(save, &QPushButton::clicked, this, &WorksheetDialog::saveAsked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addSpacing(fontMetrics().height() / 2);
    all->addWidget(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);
    // Comes after all controls are in place, because zoomWindow sets the style on the children it
    // finds.
    if (zoom != 1.0) zoomWindow(this, zoom);
    check();
    title->setFocus();
    title->selectAll();
}

std::optional<core::Worksheet> WorksheetDialog::worksheet() const {
    const core::SheetSource source = cases->isChecked()     ? core::SheetSource::Cases
                                     : current->isChecked() ? core::SheetSource::Current
                                                            : core::SheetSource::Seed;
    const std::optional<std::uint32_t> s = core::parseSeed(seed->text().toStdString());
    // Cases works without a seed; the other two sources give nothing until the seed parses.
    if (source != core::SheetSource::Cases && !s) return std::nullopt;
    return core::Worksheet{title->text().toStdString(), nameLine->isChecked(),
                           core::sheetTasks(source, count->value(), s.value_or(0), current_)};
}

void WorksheetDialog::check() {
    seed->setEnabled(!cases->isChecked());
    // Asks the same function that delivers the result, so the button and the result cannot
    // disagree.
    save->setEnabled(worksheet().has_value());
}
