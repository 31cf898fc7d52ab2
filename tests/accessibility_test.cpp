// What a screen reader hears: control names from their captions, and the picture in words.
#include "core/formats/numfmt.h"
#include "platform/numfmt.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <gtest/gtest.h>

namespace {

// A widget without an accessible interface reads as an empty string, so a check for a name fails
// instead of crashing the test.
QString said(QWidget* w, QAccessible::Text what) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(what) : QString();
}

// Both windows are built anew for each test and held in the globals Form1 and Form2. The decimal
// comma is set before they exist, and the point is put back at the end so that later tests do not
// inherit the comma.
struct Accessibility : ::testing::Test {
    void SetUp() override {
        core::setDecimalSeparator(u',');
        Form1 = new TForm1;
        Form2 = new TForm2;
    }
    void TearDown() override {
        delete Form2;
        delete Form1;
        Form2 = nullptr;
        Form1 = nullptr;
        core::setDecimalSeparator(u'.');
    }
};

TEST_F(Accessibility, ControlsAreNamedAfterTheirCaptions) {
    for (FormLayout* w : {static_cast<FormLayout*>(Form1), static_cast<FormLayout*>(Form2)}) {
        EXPECT_EQ(said(w->ScrollBar1, QAccessible::Name), "velikost objektu");
        EXPECT_EQ(said(w->ScrollBar2, QAccessible::Name), "poloha objektu");
        EXPECT_EQ(said(w->ScrollBar3, QAccessible::Name), "ohnisko");
        EXPECT_EQ(said(w->CheckBox3, QAccessible::Name), "jdoucí ohniskem");
        EXPECT_EQ(said(w->BitBtn1, QAccessible::Name), "Konec");
        // Only the presence of a description is required here, not its wording.
        for (QWidget* c : {static_cast<QWidget*>(w->ScrollBar1),
                           static_cast<QWidget*>(w->CheckBox5), static_cast<QWidget*>(w->BitBtn2)})
            EXPECT_FALSE(said(c, QAccessible::Description).isEmpty());
    }
    // Checked outside the loop because the caption differs: each window's BitBtn2 names the other
    // window's lens.
    EXPECT_EQ(said(Form1->BitBtn2, QAccessible::Name), "Rozptylka");
    EXPECT_EQ(said(Form2->BitBtn2, QAccessible::Name), "Spojka");
}

TEST_F(Accessibility, ConvergingPictureIsDescribedAsDrawn) {
    Form1->FormActivate();
    const QString bench = said(Form1->Image1, QAccessible::Description);
    EXPECT_TRUE(bench.startsWith("Spojka na optické lavici.")) << bench.toStdString();
    EXPECT_TRUE(bench.contains("šipka vysoká 142 bodů, 190 bodů před čočkou"));
    EXPECT_FALSE(bench.contains("Paprsky"));

    // Ticking the boxes adds the rays, the image and the values to the description, so it is read
    // again below.
    for (auto* box :
         {Form1->CheckBox1, Form1->CheckBox2, Form1->CheckBox3, Form1->CheckBox4, Form1->CheckBox5})
        box->setChecked(true);
    const QString full = said(Form1->Image1, QAccessible::Description);
    EXPECT_TRUE(full.contains("Paprsky: rovnoběžný, jdoucí středem, jdoucí ohniskem."));
    EXPECT_TRUE(full.contains("Obraz: šipka dolů, 171 bodů za čočkou."));
    // By the lens equation a` = 190 * 90 / (190 - 90) = 171, and Z = -171 / 190 = -0.9, negative
    // for an inverted image.
    EXPECT_TRUE(full.contains("Obraz je: zmenšený, převrácený, skutečný. a=190, a`=171, f=90, "
                              "Z=-0,9."))
        << full.toStdString();

    // The lens stands at 490, so a = 490 - 400 = 90, equal to f: a - f is zero and no image forms.
    Form1->ScrollBar2->setValue(400); // the object into F
    const QString focus = said(Form1->Image1, QAccessible::Description);
    EXPECT_TRUE(focus.contains("Obraz neexistuje."));
    EXPECT_TRUE(focus.contains("předmět stojí v ohnisku"));
}

TEST_F(Accessibility, DivergingPictureIsDescribedAsDrawn) {
    Form2->FormActivate();
    // CheckBox1 and CheckBox3 are left alone, so the sentence on rays must end after the central
    // one.
    for (auto* box : {Form2->CheckBox2, Form2->CheckBox4, Form2->CheckBox5})
        box->setChecked(true);
    const QString full = said(Form2->Image1, QAccessible::Description);
    EXPECT_TRUE(full.startsWith("Rozptylka na optické lavici."));
    EXPECT_TRUE(full.contains("Paprsky: jdoucí středem."));
    EXPECT_TRUE(full.contains("Obraz: šipka nahoru, 120 bodů před čočkou."));
    // The text gives f without a sign, but a diverging lens counts it as negative: a` = -(300 *
    // 200) / (300 + 200) = -120, and Z = 120 / 300 = 0.4, positive for an upright image.
    EXPECT_TRUE(full.contains("a=300, a`=-120, f=200, Z=0,4.")) << full.toStdString();
}

} // namespace
