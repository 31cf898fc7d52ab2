/*
 * Builds a floating panel on which the user nudges a predicted arrow and picks words for the
 * image, and turns both into signals. Arrow keys leave as nudged and picks as wordsPicked, after
 * which words() gives the current choice. setWords goes the other way with signals blocked, so it
 * causes no echo. Word tables and button arrays share their indices, and words, setWords and
 * retranslate all lean on that. The controls are created without texts, which retranslate fills in
 * at the end of construction and again after a zoom.
 */
#include "windows/predictpanel.h"

#include "platform/texts.h"
#include "windows/zoomed.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVBoxLayout>

#include <algorithm>

using namespace platform;

namespace {

// Entry i belongs to button i of the matching array: sizes[1] is read, set and labelled as
// Reduced. checkOnly deduces N from both the table and the array, so different lengths do not
// compile.
constexpr core::Size sizeWords[] = {core::Size::Enlarged, core::Size::Reduced, core::Size::Same};
constexpr core::Orientation orientationWords[] = {core::Orientation::Inverted,
                                                  core::Orientation::Upright};
constexpr core::Reality realityWords[] = {core::Reality::Real, core::Reality::Virtual};

// The index of the checked button of a group, or -1.
template <std::size_t N> int checkedOf(const std::array<QRadioButton*, N>& buttons) {
    for (std::size_t i = 0; i < N; ++i)
        if (buttons[i]->isChecked()) return int(i);
    // Reached when setWords was given a word outside the table, which leaves the whole group
    // unchecked.
    return -1;
}

// Checks the button of `word` alone; none for an unknown word. An exclusive group cannot be
// emptied while it is exclusive.
template <std::size_t N, class Word>
void checkOnly(QButtonGroup* group, const std::array<QRadioButton*, N>& buttons,
               const Word (&words)[N], Word word) {
    group->setExclusive(false);
    for (std::size_t i = 0; i < N; ++i) {
        // Without the blocker, toggled would emit wordsPicked for words set by the program.
        const QSignalBlocker quiet(buttons[i]);
        buttons[i]->setChecked(words[i] == word);
    }
    group->setExclusive(true);
}

} // namespace

PredictArrow::PredictArrow(QWidget* parent) : QFrame(parent) {
    // Keys reach only a focused widget, and a QFrame takes no focus by default; this allows Tab
    // and a click.
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

// Room for the name plus two font heights for the drawn arrow and the gaps around it. With a font
// height of 16 and a frame width of 1 the height is 2 * 16 + 2 = 34.
QSize PredictArrow::sizeHint() const {
    const QFontMetrics m = fontMetrics();
    const int frame = 2 * frameWidth();
    return {m.horizontalAdvance(qtText("predict.arrow")) + 2 * m.height() + frame,
            m.height() * 2 + frame};
}

void PredictArrow::keyPressEvent(QKeyEvent* event) {
    const int step =
        event->modifiers() & Qt::ControlModifier ? core::predictFineStep : core::predictStep;
    switch (event->key()) {
    // y grows downwards as in widget coordinates, so Up reports a negative dy. The arrow keeps no
    // position of its own; it only emits the step.
    case Qt::Key_Left:
        return emit nudged(-step, 0);
    case Qt::Key_Right:
        return emit nudged(step, 0);
    case Qt::Key_Up:
        return emit nudged(0, -step);
    case Qt::Key_Down:
        return emit nudged(0, step);
    default:
        break;
    }
    // The base class ignores the key, so it goes on to the parent; this is how Enter on the arrow
    // reaches PredictPanel::keyPressEvent.
    QFrame::keyPressEvent(event);
}

void PredictArrow::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QStylePainter p(this);
    const QRect inside = contentsRect();
    // A small grey arrow, as the picture draws the predicted one, then its name.
    const int h = inside.height() * 3 / 5;
    // The shaft stands half a font height plus half the head's width from the left edge. With 32
    // pixels inside and a font height of 16, h is 19, x is left + 8 + 4, and the name starts at
    // left + 24.
    const int x = inside.left() + fontMetrics().height() / 2 + h / 4;
    const int top = inside.center().y() - h / 2, bottom = top + h;
    p.setPen(QPen(isEnabled() ? QColor(128, 128, 128) : palette().color(QPalette::Mid),
                  std::max(1, h / 8)));
    p.drawLine(x, bottom, x, top);
    p.drawLine(x, top, x - h / 4, top + h / 3);
    p.drawLine(x, top, x + h / 4, top + h / 3);
    QRect text = inside;
    text.setLeft(x + h / 4 + fontMetrics().height() / 2);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, qtText("predict.arrow"));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = inside.adjusted(2, 2, -2, -2);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

PredictPanel::PredictPanel(QWidget* form) : QWidget(form, Qt::Tool) {
    hint = new QLabel;
    hint->setWordWrap(true);
    taskLine = new QLabel;
    seriesLine = new QLabel;
    // The seed can be copied, to give a class the same series.
    seriesLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* seriesRow = new QHBoxLayout;
    seriesRow->addWidget(taskLine);
    seriesRow->addStretch();
    seriesRow->addWidget(seriesLine);

    arrow = new PredictArrow;

    auto* picks = new QFormLayout;
    picks->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // Fills slot g of the three private arrays and, through the reference, the public button
    // array. The same g must be used for the group in setWords and for its label in retranslate.
    const auto group = [&](int g, auto& buttons) {
        groupLabels_[g] = new QLabel;
        groups_[g] = new QWidget;
        buttonGroups_[g] = new QButtonGroup(this);
        auto* column = new QVBoxLayout(groups_[g]);
        column->setContentsMargins(0, 0, 0, 0);
        for (QRadioButton*& b : buttons) {
            b = new QRadioButton;
            buttonGroups_[g]->addButton(b);
            column->addWidget(b);
            // One pick toggles two buttons, the new one on and the old one off; reporting only the
            // one turned on gives a single wordsPicked.
            connect(b, &QRadioButton::toggled, this, [this](bool on) {
                if (on) emit wordsPicked();
            });
        }
        groupLabels_[g]->setBuddy(buttons[0]);
        picks->addRow(groupLabels_[g], groups_[g]);
    };
    group(0, sizes);
    group(1, orientations);
    group(2, realities);
    noImage = new QCheckBox;
    connect(noImage, &QCheckBox::toggled, this, [this] { emit wordsPicked(); });

    showButton = new QPushButton;
    showButton->setAutoDefault(true);
    feedback = new QLabel;
    feedback->setWordWrap(true);
    // Focused after "Ukázat", so that the keyboard and a screen reader land on what it says.
    feedback->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    feedback->setFocusPolicy(Qt::StrongFocus);
    result = new QLabel;
    result->setWordWrap(true);
    next = new QPushButton;
    again = new QPushButton;
    stop = new QPushButton;
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {next, again, stop}) {
        // Outside a QDialog autoDefault starts off, and a focused push button then passes Enter
        // on. Without this, Enter on one of these buttons would climb to keyPressEvent and could
        // click showButton instead.
        b->setAutoDefault(true);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto* all = new QVBoxLayout(this);
    all->addWidget(hint);
    all->addLayout(seriesRow);
    all->addWidget(arrow);
    all->addLayout(picks);
    all->addWidget(noImage, 0, Qt::AlignLeft);
    auto* showRow = new QHBoxLayout;
    showRow->addWidget(showButton);
    showRow->addStretch();
    all->addLayout(showRow);
    all->addWidget(feedback);
    all->addWidget(result);
    all->addLayout(buttons);
    // The window keeps to the layout's size hint, so it follows changed texts and hidden controls,
    // and the user cannot resize it.
    all->setSizeConstraint(QLayout::SetFixedSize);

    retranslate();
}

core::ImageWords PredictPanel::words() const {
    core::ImageWords w;
    w.none = noImage->isChecked();
    // A group with nothing checked leaves the field as core::ImageWords initialises it.
    if (const int i = checkedOf(sizes); i >= 0) w.size = sizeWords[i];
    if (const int i = checkedOf(orientations); i >= 0) w.orientation = orientationWords[i];
    if (const int i = checkedOf(realities); i >= 0) w.reality = realityWords[i];
    return w;
}

void PredictPanel::setWords(const core::ImageWords& w) {
    checkOnly(buttonGroups_[0], sizes, sizeWords, w.size);
    checkOnly(buttonGroups_[1], orientations, orientationWords, w.orientation);
    checkOnly(buttonGroups_[2], realities, realityWords, w.reality);
    const QSignalBlocker quiet(noImage);
    noImage->setChecked(w.none);
}

void PredictPanel::retranslate() {
    setWindowTitle(qtText("predict.title"));
    hint->setText(qtText("predict.hint"));
    arrow->setAccessibleName(qtText("predict.arrow"));
    arrow->setAccessibleDescription(qtText("predict.arrow.description"));
    // The arrow draws its name at paint time and stores no text, so it must be told that its size
    // hint and its picture have changed.
    arrow->updateGeometry();
    arrow->update();
    const core::TextKey labels[] = {"predict.size", "predict.orientation", "predict.reality"};
    for (int g = 0; g < 3; ++g) {
        groupLabels_[g]->setText(qtText(labels[g]));
        // Taken from the label's text, so the label has to be set first.
        groups_[g]->setAccessibleName(fieldName(groupLabels_[g]->text()));
    }
    for (std::size_t i = 0; i < sizes.size(); ++i)
        sizes[i]->setText(qtText(core::wordKey(sizeWords[i])));
    for (std::size_t i = 0; i < orientations.size(); ++i)
        orientations[i]->setText(qtText(core::wordKey(orientationWords[i])));
    for (std::size_t i = 0; i < realities.size(); ++i)
        realities[i]->setText(qtText(core::wordKey(realityWords[i])));
    noImage->setText(qtText("panel.noImage"));
    showButton->setText(qtText("predict.show"));
    showButton->setAccessibleDescription(qtText("predict.show.description"));
    next->setText(qtText("challenge.next"));
    again->setText(qtText("challenge.again"));
    stop->setText(qtText("challenge.stop"));
    // Wide enough for the hint on a few lines; longer lines wrap instead of widening it.
    const int width = fontMetrics().averageCharWidth() * 36;
    // A fixed width makes the lines wrap and grow downwards. With an average character of 7 pixels
    // it is 7 * 36 = 252, or the arrow's width if that is larger.
    for (QLabel* l : {hint, feedback, result})
        l->setFixedWidth(std::max(width, arrow->sizeHint().width()));
}

void PredictPanel::setZoom(double zoom) {
    zoomWindow(this, zoom);
    retranslate(); // the wrapped lines' width in the new font
}

void PredictPanel::placeBeside(const QWidget* form, const QRect& picture) {
    // Brings size() up to date with the layout, since the panel may not have been shown yet.
    adjustSize();
    const QRect window = form->frameGeometry();
    // Before its first showing the panel has no frame yet: taken to be the window's.
    const QSize frame =
        isVisible() ? frameGeometry().size() - size() : form->frameGeometry().size() - form->size();
    const QSize outer = size() + frame;
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : window;
    const int gap = fontMetrics().height() / 2;
    // right() is the last pixel inside, hence the + 1. A window from 0 to 999 with a gap of 8 puts
    // the panel at 1008; if it is 300 wide it ends at 1307, too far for a screen ending at 1279.
    // The left side would give 0 - 8 - 300 = -308, also outside, so the picture is used.
    QPoint at(window.right() + 1 + gap, window.top());
    if (at.x() + outer.width() - 1 > room.right()) {
        at.setX(window.left() - gap - outer.width());
        if (at.x() < room.left()) {
            // The picture comes in the form's coordinates and the panel is placed in screen ones.
            // The right edges are aligned: a picture ending at 899 puts a panel 300 wide at 600.
            const QRect over(form->mapToGlobal(picture.topLeft()), picture.size());
            at = {over.right() + 1 - outer.width(), over.top()};
        }
    }
    // std::clamp needs a lower bound no greater than the upper one. The inner max keeps that for a
    // panel larger than the screen, which then starts at the left or top edge.
    at.setX(
        std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
    at.setY(
        std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    move(at);
}

void PredictPanel::keyPressEvent(QKeyEvent* event) {
    // Only keys that the focused control left unhandled arrive here. With showButton hidden or
    // disabled, Enter gets the default handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        showButton->isEnabled() && showButton->isVisible()) {
        showButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PredictPanel::focusFirst() {
    // Order is priority. isVisibleTo(this) asks whether a control would show along with the panel,
    // so the choice also works before the panel itself is visible. If none qualifies, the focus
    // stays where it was.
    for (QWidget* w : {static_cast<QWidget*>(arrow), static_cast<QWidget*>(next),
                       static_cast<QWidget*>(again), static_cast<QWidget*>(feedback)})
        if (w->isVisibleTo(this) && w->isEnabled()) return w->setFocus(Qt::OtherFocusReason);
}

bool PredictPanel::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) {
        // focusWidget() remembers the child that last had the focus in this window, even if it has
        // since been hidden or disabled.
        const QWidget* f = focusWidget();
        if (!f || !f->isVisibleTo(this) || !f->isEnabled()) focusFirst();
    }
    return handled;
}
