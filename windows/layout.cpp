/*
 * Turns the core's table for a lens into widgets on a form, and later rewrites their texts in
 * place. Building makes one widget per table row and files it by name in a map, from which the
 * typed fields and the tab order are then filled. It ends with a translation at zoom 1, and that
 * step finds its widgets through the same map, so a form must be built before it can be
 * translated.
 */
#include "windows/layout.h"

#include "platform/fonts.h"
#include "platform/texts.h"

#include <QApplication>

#include <cmath>
#include <map>

using namespace platform;

namespace {

QRect rectOf(const core::ControlSpec& c) {
    return {c.left, c.top, c.width, c.height};
}

QString captionOf(const core::ControlSpec& c) {
    return QString::fromStdString(c.caption);
}

} // namespace

// The map's std::less<> lets find compare a string_view directly, with no temporary string.
QWidget* FormLayout::control(std::string_view name) const {
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

void FormLayout::build(Form* form, core::LensKind lens) {
    const core::FormTable& table = core::formTable(lens);
    auto& made = controls_;
    for (const core::ControlSpec& c : table.controls) {
        // A font size of 0 in the table stands for the default of 11 pixels.
        const QFont font = pixelFont(c.fontPixels ? c.fontPixels : 11, c.bold);
        QWidget* w = nullptr;
        switch (c.kind) {
        case core::ControlKind::Bevel:
            w = new Bevel(form, rectOf(c));
            break;
        case core::ControlKind::Label:
            w = new Label(form, rectOf(c), captionOf(c), font, c.color);
            break;
        case core::ControlKind::ScrollBar:
            w = new ScrollBar(form, rectOf(c), c.range.min, c.range.max, c.position);
            break;
        case core::ControlKind::CheckBox:
            w = new CheckBox(form, rectOf(c), captionOf(c), font, c.color);
            break;
        case core::ControlKind::Image:
            w = new Image(form, rectOf(c));
            break;
        case core::ControlKind::Button:
            w = new BitBtn(form, rectOf(c), captionOf(c), font, c.button);
            break;
        }
        // What a screen reader says of each control: its caption, and what it does.
        if (!c.accessibleName.empty()) {
            w->setAccessibleName(QString::fromStdString(c.accessibleName));
            w->setAccessibleDescription(QString::fromStdString(c.accessibleDescription));
        }
        made[c.name] = w;
    }
    // A name the table lacks makes at() throw, so no field is left unset unnoticed. The cast is
    // unchecked: the row's kind must match the field's type.
    auto get = [&made]<class T>(T*& field, const char* name) {
        field = static_cast<T*>(made.at(name));
    };
    get(Bevel2, "Bevel2");
    get(Label3, "Label3");
    get(ScrollBar1, "ScrollBar1");
    get(Label5, "Label5");
    get(ScrollBar2, "ScrollBar2");
    get(Label4, "Label4");
    get(ScrollBar3, "ScrollBar3");
    get(CheckBox5, "CheckBox5");
    get(Label2, "Label2");
    get(Image1, "Image1");
    get(Bevel1, "Bevel1");
    get(Label1, "Label1");
    get(CheckBox1, "CheckBox1");
    get(CheckBox2, "CheckBox2");
    get(CheckBox3, "CheckBox3");
    get(CheckBox4, "CheckBox4");
    get(BitBtn2, "BitBtn2");
    get(BitBtn1, "BitBtn1");

    // Links each control to the one before it; an order of no or one entry links nothing.
    for (size_t i = 1; i < table.tabOrder.size(); ++i)
        QWidget::setTabOrder(made.at(table.tabOrder[i - 1]), made.at(table.tabOrder[i]));
    // Labels grown to their captions where a language's are longer.
    translate(lens, 1.0);
}

void FormLayout::translate(core::LensKind lens, double zoom) {
    // The table in the program's language now.
    for (const core::ControlSpec& c : core::formTable(lens).controls) {
        QWidget* w = control(c.name);
        if (auto* label = dynamic_cast<Label*>(w)) {
            // Set before the resize, because sizeHint below measures the new text.
            label->setText(captionOf(c));
            // Reckoned from the table, not from the present size, so growth does not pile up. A
            // 100 by 20 label at zoom 1.5 starts at 150 by 30; if its text needs 170 by 18, it
            // becomes 170 by 30.
            const QSize laidOut(int(std::lround(c.width * zoom)),
                                int(std::lround(c.height * zoom)));
            label->resize(laidOut.expandedTo(label->sizeHint()));
        } else if (auto* button = dynamic_cast<QAbstractButton*>(w)) {
            // Unlike a label, a button is not resized here.
            button->setText(captionOf(c));
        }
        if (!c.accessibleName.empty()) {
            w->setAccessibleName(QString::fromStdString(c.accessibleName));
            w->setAccessibleDescription(QString::fromStdString(c.accessibleDescription));
        }
    }
}
