#include "windows/layout.h"

#include "platform/fonts.h"

#include <QApplication>

using namespace platform;

void FormLayout::build(Form* form, const Variant& v) {
    const QFont plain13 = pixelFont(13);
    const QFont bold13 = pixelFont(13, true);
    const QRgb text = clWindowText;

    Bevel2 = new Bevel(form, {8, 8, 849, 33});
    Label3 = new Label(form, {16, 16, 96, 16}, QStringLiteral("velikost objektu:"), plain13, text);
    const core::ScrollBars bars = core::scrollBars(v.lens);
    ScrollBar1 = new ScrollBar(form, {120, 16, 161, 17}, bars.velikost.min, bars.velikost.max,
                               bars.startVelikost);
    Label5 = new Label(form, {296, 16, 92, 16}, QStringLiteral("poloha objektu:"), plain13, text);
    ScrollBar2 =
        new ScrollBar(form, {392, 16, 161, 17}, bars.poloha.min, bars.poloha.max, bars.startPoloha);
    Label4 = new Label(form, {568, 16, 50, 16}, QStringLiteral("ohnisko:"), plain13, text);
    ScrollBar3 = new ScrollBar(form, {624, 16, 161, 17}, bars.ohnisko.min, bars.ohnisko.max,
                               bars.startOhnisko);
    CheckBox5 = new CheckBox(form, {800, 16, 49, 17}, QStringLiteral("info"), bold13, text);
    Label2 =
        new Label(form, {864, 16, 104, 13}, QStringLiteral("Quendrix 2008"), pixelFont(11), text);
    Image1 = new Image(form, {0, 48, pictureSize.width(), pictureSize.height()});
    Bevel1 = new Bevel(form, {56, 640, 721, 33});
    Label1 =
        new Label(form, {64, 648, 132, 16}, QStringLiteral("Význačné paprsky:"), bold13, clNavy);
    CheckBox1 =
        new CheckBox(form, {208, 648, 113, 17}, QStringLiteral("rovnoběžný"), bold13, clGreen);
    CheckBox2 =
        new CheckBox(form, {336, 648, 129, 17}, QStringLiteral("jdoucí středem"), bold13, clRed);
    CheckBox3 =
        new CheckBox(form, {480, 648, 137, 17}, QStringLiteral("jdoucí ohniskem"), bold13, clBlue);
    CheckBox4 =
        new CheckBox(form, {632, 648, 129, 17}, QStringLiteral("zobrazit obraz"), bold13, text);
    BitBtn2 = new BitBtn(form, {792, 640, 83, 25}, v.switchCaption, bold13, BitBtnKind::bkCustom);
    BitBtn1 = new BitBtn(form, {888, 640, 81, 25}, QStringLiteral("Konec"), bold13, v.quitKind);

    describe(v);

    const std::vector<QWidget*> order =
        v.raysBeforeScrollBars
            ? std::vector<QWidget*>{BitBtn1,    BitBtn2,    CheckBox1,  CheckBox2, CheckBox3,
                                    ScrollBar1, ScrollBar2, ScrollBar3, CheckBox4, CheckBox5}
            : std::vector<QWidget*>{BitBtn1,   BitBtn2,   ScrollBar1, ScrollBar2, ScrollBar3,
                                    CheckBox4, CheckBox3, CheckBox2,  CheckBox1,  CheckBox5};
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// What a screen reader says of each control: its caption, and what it does.
void FormLayout::describe(const Variant& v) {
    const bool converging = v.lens == core::LensKind::Converging;
    auto say = [](QWidget* w, const QString& name, const QString& description) {
        w->setAccessibleName(name);
        w->setAccessibleDescription(description);
    };
    say(ScrollBar1, QStringLiteral("velikost objektu"),
        QStringLiteral("Výška předmětu nad optickou osou."));
    say(ScrollBar2, QStringLiteral("poloha objektu"),
        QStringLiteral("Vzdálenost předmětu od čočky."));
    say(ScrollBar3, QStringLiteral("ohnisko"),
        QStringLiteral("Poloha ohniska na straně předmětu, a tím ohnisková vzdálenost."));
    say(CheckBox1, QStringLiteral("rovnoběžný"),
        QStringLiteral("Zobrazí paprsek rovnoběžný s optickou osou."));
    say(CheckBox2, QStringLiteral("jdoucí středem"),
        QStringLiteral("Zobrazí paprsek jdoucí středem čočky."));
    say(CheckBox3, QStringLiteral("jdoucí ohniskem"),
        QStringLiteral("Zobrazí paprsek jdoucí ohniskem."));
    say(CheckBox4, QStringLiteral("zobrazit obraz"), QStringLiteral("Zobrazí obraz předmětu."));
    say(CheckBox5, QStringLiteral("info"),
        QStringLiteral("Zobrazí popis obrazu a vzdálenosti a, a`, f a zvětšení Z."));
    say(BitBtn2, v.switchCaption,
        converging ? QStringLiteral("Otevře zobrazení rozptylkou.")
                   : QStringLiteral("Vrátí se k zobrazení spojkou."));
    say(BitBtn1, QStringLiteral("Konec"), QStringLiteral("Ukončí program."));
    say(Image1,
        converging ? QStringLiteral("Zobrazení spojkou") : QStringLiteral("Zobrazení rozptylkou"),
        QString());
}
