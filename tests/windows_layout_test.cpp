/*
 * Compares both windows, as built, with tables of places, captions, fonts, colours, ranges and
 * button kinds. Controls are looked up by name through the layout type the windows share, so one
 * table of places and one of texts serve both. Where the windows differ, as in scroll ranges and
 * buttons, the case holds its own table. One case also enlarges the windows and reads pixels to
 * see that the contents stay put.
 */
#include "platform/colors.h"
#include "window_fixture.h"

#include <QFontMetrics>

#include <map>

using core::ButtonKind;

namespace {

// Maps names to one window's own controls, so the map must be built again for the other window.
// The tables are read with at(), which throws on a name not listed here.
std::map<QString, QWidget*> controls(FormLayout* l) {
    return {
        {"Bevel2", l->Bevel2},         {"Label3", l->Label3},         {"ScrollBar1", l->ScrollBar1},
        {"Label5", l->Label5},         {"ScrollBar2", l->ScrollBar2}, {"Label4", l->Label4},
        {"ScrollBar3", l->ScrollBar3}, {"CheckBox5", l->CheckBox5},   {"Label2", l->Label2},
        {"Image1", l->Image1},         {"Bevel1", l->Bevel1},         {"Label1", l->Label1},
        {"CheckBox1", l->CheckBox1},   {"CheckBox2", l->CheckBox2},   {"CheckBox3", l->CheckBox3},
        {"CheckBox4", l->CheckBox4},   {"BitBtn2", l->BitBtn2},       {"BitBtn1", l->BitBtn1}};
}

// The name must be a key of controls(). The rectangle is x, y, width and height, relative to the
// parent widget.
struct Placed {
    const char* name;
    QRect geometry;
};

// Both windows must match these numbers. Image1, for example, starts at row 48 and is 585 high, so
// its last row is 632, above Bevel1 at 640.
const Placed kPlaces[] = {
    {"Bevel2", {8, 8, 849, 33}},        {"Label3", {16, 16, 96, 16}},
    {"ScrollBar1", {120, 16, 161, 17}}, {"Label5", {296, 16, 92, 16}},
    {"ScrollBar2", {392, 16, 161, 17}}, {"Label4", {568, 16, 50, 16}},
    {"ScrollBar3", {624, 16, 161, 17}}, {"CheckBox5", {800, 16, 49, 17}},
    {"Label2", {864, 16, 104, 13}},     {"Image1", {0, 48, 977, 585}},
    {"Bevel1", {56, 640, 721, 33}},     {"Label1", {64, 648, 132, 16}},
    {"CheckBox1", {208, 648, 113, 17}}, {"CheckBox2", {336, 648, 129, 17}},
    {"CheckBox3", {480, 648, 137, 17}}, {"CheckBox4", {632, 648, 129, 17}},
    {"BitBtn2", {792, 640, 83, 25}},    {"BitBtn1", {888, 640, 81, 25}},
};

// The caption is UTF-8 and is decoded before comparing, because several captions hold Czech
// letters.
struct Text {
    const char* name;
    const char* caption;
    QRgb color;
    bool bold;
};

const Text kTexts[] = {
    {"Label3", "velikost objektu:", platform::clWindowText, false},
    {"Label5", "poloha objektu:", platform::clWindowText, false},
    {"Label4", "ohnisko:", platform::clWindowText, false},
    {"Label1", "Význačné paprsky:", platform::clNavy, true},
    {"Label2", "Quendrix 2008", platform::clWindowText, false},
    {"CheckBox5", "info", platform::clWindowText, true},
    {"CheckBox1", "rovnoběžný", platform::clGreen, true},
    {"CheckBox2", "jdoucí středem", platform::clRed, true},
    {"CheckBox3", "jdoucí ohniskem", platform::clBlue, true},
    {"CheckBox4", "zobrazit obraz", platform::clWindowText, true},
};

// Check boxes and push buttons both derive from QAbstractButton, so two casts cover the captioned
// controls. Any other widget gives an empty string.
QString textOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    return {};
}

} // namespace

TEST_F(Windows, BothWindowsHaveTheirSizeAndCaptions) {
    const struct {
        platform::Form* form;
        const char* caption;
    } windows[] = {{Form1, "Zobrazení spojkou"}, {Form2, "Zobrazení rozptylkou"}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.caption);
        EXPECT_EQ(w.form->windowTitle(), QString::fromUtf8(w.caption));
        // size() leaves out the window frame, while the position checked below is that of the
        // frame's outer corner.
        EXPECT_EQ(w.form->size(), QSize(978, 680));
        // Never smaller; larger when maximized (a window manager offers no maximize to a
        // window whose least and greatest sizes are one).
        EXPECT_EQ(w.form->minimumSize(), QSize(978, 680));
        EXPECT_GT(w.form->maximumSize().width(), 978);
        EXPECT_GT(w.form->maximumSize().height(), 680);
        const Qt::WindowFlags flags = w.form->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    }
    EXPECT_EQ(platform::mainForm(), Form1);
    EXPECT_EQ(Form1->frameGeometry().topLeft(), QPoint(15, 11));
    EXPECT_FALSE(Form2->isVisible());
}

TEST_F(Windows, EveryControlSitsWhereItsWindowPutsIt) {
    for (FormLayout* l : {static_cast<FormLayout*>(Form1), static_cast<FormLayout*>(Form2)}) {
        const auto byName = controls(l);
        for (const Placed& p : kPlaces) {
            SCOPED_TRACE(p.name);
            QWidget* w = byName.at(p.name);
            // isVisible() would fail for Form2, which hasn't been shown. isHidden() is true just
            // for a control that was itself hidden.
            EXPECT_FALSE(w->isHidden());
            EXPECT_EQ(w->geometry(), p.geometry);
        }
        // Nothing overlaps but the frames around their rows.
        for (const auto& [nameA, a] : byName) {
            for (const auto& [nameB, b] : byName) {
                // The Bevel frames enclose the controls of their row, so they intersect them by
                // design. Each remaining pair is checked in both orders, which is harmless.
                if (a == b || nameA.startsWith("Bevel") || nameB.startsWith("Bevel")) continue;
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << qPrintable(nameA) << " overlaps " << qPrintable(nameB);
            }
        }
    }
}

// Maximized, a window is only larger: the controls and the picture keep their places, and the
// window colour fills the new area.
TEST_F(Windows, AGrownWindowKeepsItsControlsAndPictureInPlace) {
    // Each pair holds the same window twice: as a Form for resizing and grabbing, and as a
    // FormLayout for reaching its controls.
    const std::pair<platform::Form*, FormLayout*> windows[] = {{Form1, Form1}, {Form2, Form2}};
    for (const auto& [form, l] : windows) {
        SCOPED_TRACE(qPrintable(form->windowTitle()));
        // A picture in one plain colour filling the whole 977 by 585 area lets single pixels show
        // exactly where the image lies.
        core::Picture cream;
        cream.brush.color = platform::clCream;
        cream.fillRect(0, 0, 977, 585);
        l->Image1->setPicture(cream.ops());
        form->show();
        form->resize(1400, 1000);
        // The capture with an initialiser is needed because C++17 doesn't let a lambda capture a
        // structured binding by name. The resize may take effect only after some events, hence the
        // wait.
        settle([w = form] { return w->size() == QSize(1400, 1000); });
        ASSERT_EQ(form->size(), QSize(1400, 1000));
        const auto byName = controls(l);
        for (const Placed& p : kPlaces)
            EXPECT_EQ(byName.at(p.name)->geometry(), p.geometry) << p.name;

        const QImage shown = form->grab().toImage();
        const QRgb window = form->palette().color(QPalette::Button).rgb();
        // These points lie outside the original 978 by 680 area: the first new column, the last
        // pixel of the grown window, a point just below the old bottom edge and one to the right
        // of the top row.
        for (const QPoint at :
             {QPoint(978, 300), QPoint(1399, 999), QPoint(500, 681), QPoint(1200, 20)})
            EXPECT_EQ(shown.pixel(at), window) << at.x() << "," << at.y();
        // The picture's first and last pixels: 0 + 977 - 1 = 976 and 48 + 585 - 1 = 632. Had it
        // moved or been stretched from its centre, one of them would show another colour.
        for (const QPoint at : {QPoint(0, 48), QPoint(976, 632)})
            EXPECT_EQ(shown.pixel(at), QColor(platform::clCream).rgb()) << at.x() << "," << at.y();
        form->hide();
    }
}

TEST_F(Windows, CaptionsShowWholeInTheirFontsAndColours) {
    for (FormLayout* l : {static_cast<FormLayout*>(Form1), static_cast<FormLayout*>(Form2)}) {
        const auto byName = controls(l);
        for (const Text& t : kTexts) {
            SCOPED_TRACE(t.name);
            QWidget* w = byName.at(t.name);
            EXPECT_EQ(textOf(w), QString::fromUtf8(t.caption));
            EXPECT_EQ(w->font().bold(), t.bold);
            // foregroundRole() names the palette entry the control draws its text with, which can
            // differ between labels and buttons.
            EXPECT_EQ(w->palette().color(w->foregroundRole()).rgb(), QColor(t.color).rgb());
            // The size hint is the width the control asks for with its caption in its current
            // font, so a wider font or a longer caption fails here.
            EXPECT_LE(w->sizeHint().width(), w->width()) << "caption clipped";
        }
    }
}

TEST_F(Windows, ScrollBarsAndCheckBoxesStartAsStored) {
    const struct {
        FormLayout* l;
        // Only the upper limits of bars 2 and 3 differ between the windows; the lower limits and
        // start positions are shared.
        int max2, max3;
    } windows[] = {{Form1, 460, 450}, {Form2, 580, 560}};
    for (const auto& w : windows) {
        const struct {
            QScrollBar* bar;
            // Bar 1's range is symmetric about its start: objy is 310 minus the position, so 40
            // gives 270, 270 gives 40 and 155 gives 155.
            int min, max, position;
        } bars[] = {{w.l->ScrollBar1, 40, 270, 155},
                    {w.l->ScrollBar2, 40, w.max2, 300},
                    {w.l->ScrollBar3, 50, w.max3, 400}};
        for (const auto& b : bars) {
            EXPECT_EQ(b.bar->orientation(), Qt::Horizontal);
            EXPECT_EQ(b.bar->minimum(), b.min);
            EXPECT_EQ(b.bar->maximum(), b.max);
            EXPECT_EQ(b.bar->value(), b.position);
            EXPECT_EQ(b.bar->singleStep(), 1);
            // A page step of 1 makes the Page keys and clicks in the trough move as little as an
            // arrow does.
            EXPECT_EQ(b.bar->pageStep(), 1);
        }
        for (QCheckBox* box :
             {w.l->CheckBox1, w.l->CheckBox2, w.l->CheckBox3, w.l->CheckBox4, w.l->CheckBox5}) {
            EXPECT_FALSE(box->isChecked());
            // A third state would break the plain on and off that one click or space is expected
            // to switch between.
            EXPECT_FALSE(box->isTristate());
        }
    }
}

TEST_F(Windows, ButtonsHaveTheirKindsAndResults) {
    const struct {
        platform::BitBtn* button;
        const char* caption;
        ButtonKind kind;
        int result;
        // Of the two "Konec" buttons, the main window's alone is marked as the cancel button, and
        // their results differ as well: mrCancel there, mrAbort in the diverging window.
        bool cancel;
    } buttons[] = {
        {Form1->BitBtn1, "Konec", ButtonKind::Cancel, platform::mrCancel, true},
        {Form1->BitBtn2, "Rozptylka", ButtonKind::Custom, platform::mrNone, false},
        {Form2->BitBtn1, "Konec", ButtonKind::Abort, platform::mrAbort, false},
        {Form2->BitBtn2, "Spojka", ButtonKind::Custom, platform::mrNone, false},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.button->Kind(), b.kind);
        EXPECT_EQ(b.button->ModalResult(), b.result);
        EXPECT_EQ(b.button->Cancel(), b.cancel);
        EXPECT_FALSE(b.button->isDefault());
        // Qt turns autoDefault on for push buttons inside a QDialog, where Enter on another
        // control could then press them, so it is checked apart from isDefault().
        EXPECT_FALSE(b.button->autoDefault());
        // The red cross of the Cancel and Abort kinds.
        EXPECT_EQ(b.button->icon().isNull(), b.kind == ButtonKind::Custom);
        if (b.kind != ButtonKind::Custom) {
            EXPECT_EQ(b.button->iconSize(), QSize(18, 18));
        }
    }
}
