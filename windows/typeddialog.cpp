/*
 * Lets the user type the three values of a lens scene and shows at once what they lead to. Each
 * edit runs check, which has typed() parse the fields through core::typedScene, then shows the
 * nearest scene or the error and switches OK accordingly. No parsed scene is stored: scene()
 * parses the texts again when asked. cm_ records the unit the texts are written in, and
 * unitChanged rewrites them when the radio buttons no longer agree with it.
 */
#include "windows/typeddialog.h"

#include "platform/form.h"
#include "platform/texts.h"
#include "platform/zoomstyle.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

using namespace platform;

TypedDialog::TypedDialog(core::LensKind lens, const core::Scene& from, QWidget* parent)
    : QDialog(parent), lens_(lens), from_(from) {
    setWindowTitle(qtText("typed.title"));
    // As large as the window it comes from, on a projector too.
    const auto* window = qobject_cast<platform::Form*>(parent);
    const double zoom = window ? window->zoom() : 1.0;
    if (zoom != 1.0) {
        QFont f = QApplication::font();
        // pixelSize() is -1 for a font set in points, so the unit in use is the one scaled. At
        // zoom 1.5, 13 pixels become int(19.5 + 0.5) = 20.
        if (f.pixelSize() > 0)
            f.setPixelSize(int(f.pixelSize() * zoom + 0.5));
        else
            f.setPointSizeF(f.pointSizeF() * zoom);
        // Set before any control is made, because the widths below are measured with the dialog's
        // fontMetrics().
        setFont(f);
    }

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const core::TextKey labels[] = {"typed.a", "typed.f", "typed.y"};
    const int fieldWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000000000"));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto* label = new QLabel(qtText(labels[i]));
        fields[i] = new QLineEdit;
        fields[i]->setAccessibleName(fieldName(label->text()));
        fields[i]->setMinimumWidth(fieldWidth);
        label->setBuddy(fields[i]);
        form->addRow(label, fields[i]);
    }
    inCm = new QRadioButton(qtText("typed.cm"));
    inPx = new QRadioButton(qtText("typed.px"));
    // Matches the initial cm_, and comes before the toggled connection, so unitChanged does not
    // run while the dialog is being built.
    inCm->setChecked(true);
    auto* units = new QButtonGroup(this);
    units->addButton(inCm);
    units->addButton(inPx);
    // One group, named for screen readers.
    auto* unitGroup = new QWidget;
    unitGroup->setAccessibleName(qtText("typed.unit"));
    auto* unitRow = new QHBoxLayout(unitGroup);
    unitRow->setContentsMargins(0, 0, 0, 0);
    unitRow->addWidget(inCm);
    unitRow->addWidget(inPx);
    unitRow->addStretch();
    form->addRow(QString(), unitGroup);

    // Wide enough for the usual lines; a longer one wraps instead of widening the dialog.
    outcome = new QLabel;
    outcome->setWordWrap(true);
    outcome->setMinimumWidth(fontMetrics().horizontalAdvance(
        qtString(core::formatText("typed.nearest", "100 cm", "100 cm", "100 cm"))));

    auto* buttons = new QDialogButtonBox;
    ok = buttons->addButton(qtText("typed.ok"), QDialogButtonBox::AcceptRole);
    cancel = buttons->addButton(qtText("typed.cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(outcome);
    all->addSpacing(fontMetrics().height() / 2);
    all->addWidget(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);

    const std::array<std::string, 3> start = core::typedValues(lens_, from_, cm_);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The text is set before its signal is connected, so check does not run on half-filled
        // fields; the call near the end covers them all.
        fields[i]->setText(QString::fromStdString(start[i]));
        connect(fields[i], &QLineEdit::textChanged, this, &TypedDialog::check);
    }
    // The two buttons exclude each other, so any switch toggles inCm and one connection is enough.
    connect(inCm, &QRadioButton::toggled, this, &TypedDialog::unitChanged);
    if (zoom != 1.0) {
        // Margins, spacing and indicators grow with the text.
        auto* style = new platform::ZoomStyle(zoom);
        // setStyle does not take ownership; the dialog as parent deletes the style.
        style->setParent(this);
        setStyle(style);
        // A widget's style does not pass to its children, so each gets it, and this must follow
        // the creation of all controls.
        for (QWidget* w : findChildren<QWidget*>())
            w->setStyle(style);
    }
    check();
    fields[0]->setFocus();
    fields[0]->selectAll();
}

core::TypedScene TypedDialog::typed() const {
    const std::string a = fields[0]->text().toStdString(), f = fields[1]->text().toStdString(),
                      y = fields[2]->text().toStdString();
    return core::typedScene(lens_, from_, {a, f, y, cm_});
}

void TypedDialog::unitChanged() {
    if (inCm->isChecked() == cm_) return;
    // What was typed, if it is good, in the other unit; else the window's scene.
    const core::Scene scene = typed().scene.value_or(from_);
    // Changed only after typed() has read the old texts: switched earlier, a 10 typed as
    // centimetres would be parsed as 10 pixels.
    cm_ = inCm->isChecked();
    const std::array<std::string, 3> values = core::typedValues(lens_, scene, cm_);
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText(QString::fromStdString(values[i]));
    // The setText calls run check on a mix of old and new values, and not at all where a text
    // stays the same. This last call judges the complete set.
    check();
}

void TypedDialog::check() {
    const core::TypedScene t = typed();
    const bool good = t.scene.has_value();
    outcome->setText(QString::fromStdString(good ? t.nearest : t.error));
    // Starts from the dialog's own palette each time, so the red goes away once the values are
    // good.
    QPalette p = palette();
    if (!good) p.setColor(QPalette::WindowText, QColor(0xa0, 0, 0));
    outcome->setPalette(p);
    // While the default button is disabled, Enter in a field does not accept the dialog.
    ok->setEnabled(good);
}
