// What each lens window shows that only the real toolkit can tell: the pixels of its picture,
// the text widths of its real font, and the `--ops` of the vireska-render binary. The drawing
// calls themselves are checked in the core's own tests.
#include "core/picture/textraster.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "scene_fixture.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

#include <QFontMetrics>

using namespace scene;

namespace {

// A pixel of the picture and the colour it must have.
struct Probe {
    const char* what;
    int x, y;
    core::Color colour;
};

// A dashed line along a row: from x0 to x1 every pixel is a dash or a gap, and the row above
// is clear.
struct DashRow {
    Scene scene;
    int y, x0, x1;
};

template <class TForm> struct Window;

template <> struct Window<TForm1> {
    using Lens = core::Converging;
    static TForm1*& global() { return Form1; }
    static core::Lens& lens() { return Unit1::lens(); }
    static inline const Probe probes[] = {
        {"background", 5, 5, core::clCream},     {"background", 960, 570, core::clCream},
        {"object arrow", 300, 220, core::clRed}, {"image arrow", 661, 360, core::clBlue},
        {"axis", 700, 297, core::clBlack},       {"lens", 490, 100, core::clNavy},
    };
    // The focal ray's backward extension of a virtual image, clear of the rays crossing it
    // and of the lens.
    static constexpr DashRow dashes{{400, 155, 300}, 28, 330, 460};
};

template <> struct Window<TForm2> {
    using Lens = core::Diverging;
    static TForm2*& global() { return Form2; }
    static core::Lens& lens() { return Unit2::lens(); }
    static inline const Probe probes[] = {
        {"background", 5, 5, core::clCream},
        {"object arrow", 300, 260, core::clRed},
        {"image arrow", 480, 270, core::clBlue},
        {"lens", 600, 100, core::clNavy},
    };
    // The focal ray's backward extension, left of the object arrow and the rays crossing it.
    static constexpr DashRow dashes{{300, 155, 400}, 241, 20, 280};
};

template <class TForm> using TraitsOf = ops::Traits<typename Window<TForm>::Lens>;

template <class TForm> struct LensPicture : ::testing::Test {
    LensWindow<TForm> w{Window<TForm>::global(), Window<TForm>::lens()};
};

struct WindowName {
    template <class TForm> static std::string GetName(int) { return TraitsOf<TForm>::name; }
};

using Windows = ::testing::Types<TForm1, TForm2>;
TYPED_TEST_SUITE(LensPicture, Windows, WindowName);

QRgb rgb(const QImage& im, int x, int y) {
    return im.pixel(x, y) & 0xffffff;
}

} // namespace

TYPED_TEST(LensPicture, PictureShowsTheColours) {
    using W = Window<TypeParam>;
    // Drawn through the window's canvas, the calls are those of the core alone.
    EXPECT_EQ(ops::lines(this->w.draw({300, 155, 400})), ops::lines(TraitsOf<TypeParam>::startUp));
    QImage im = this->w.picture();
    ASSERT_EQ(im.size(), QSize(977, 585));
    for (const Probe& p : W::probes)
        EXPECT_EQ(rgb(im, p.x, p.y), p.colour & 0xffffff) << p.what << " " << p.x << " " << p.y;

    // Dashes in blue, gaps in cream.
    const DashRow& row = W::dashes;
    this->w.draw(row.scene);
    im = this->w.picture();
    int dash = 0, gap = 0;
    for (int x = row.x0; x <= row.x1; ++x) {
        const QRgb p = rgb(im, x, row.y);
        dash += p == (core::clBlue & 0xffffff);
        gap += p == (core::clCream & 0xffffff);
        ASSERT_EQ(rgb(im, x, row.y - 1), core::clCream & 0xffffff) << x;
    }
    EXPECT_EQ(dash + gap, row.x1 - row.x0 + 1);
    EXPECT_GT(dash, gap);
    EXPECT_GT(gap, 0);
}

// The window's picture measures the focal labels with the real face, as Qt measures it in the PDF:
// the current point ends after the second one.
TYPED_TEST(LensPicture, CurrentPointEndsAfterTheLastLabel) {
    using T = TraitsOf<TypeParam>;
    this->w.draw(Scene{300, 155, 400}.bare());
    const core::Picture& c = this->w.form().picture();
    const int advance = QFontMetrics(platform::pixelFont(core::pixelSize(30)))
                            .horizontalAdvance(QString::fromStdString(T::farLabel));
    EXPECT_GT(advance, 0);
    EXPECT_EQ(c.penPos(), (core::Point{T::mirror - 400 + advance, 267}));
    EXPECT_EQ(c.pen.color, core::clNavy);
    EXPECT_EQ(c.font.height, 30);
}

TYPED_TEST(LensPicture, RenderAcceptanceCommand) {
    using T = TraitsOf<TypeParam>;
    const QStringList args = {"--lens", T::name, "--objx", "300",    "--objy",
                              "155",    "--fx",  "400",    "--show", "p1,p2,p3,obraz,info",
                              "--ops"};
    EXPECT_EQ(ops::lines(render(args, QStringLiteral("C"))), ops::lines(T::startUp));
    // The separator comes from the locale at start-up.
    EXPECT_EQ(ops::lines(render(args, QStringLiteral("cs_CZ.UTF-8"))),
              ops::lines(ops::startUpWithComma<typename Window<TypeParam>::Lens>()));
}

// An object moved into F drops its focal ray, but the box stays ticked, so that the ray comes
// back as soon as the object leaves F.
TEST(ConvergingWindow, FocalPointLeavesTheBoxTicked) {
    LensWindow<TForm1> w(Form1, Unit1::lens());
    w.form().FormActivate();
    w.form().CheckBox3->setChecked(true);
    ASSERT_EQ(Unit1::lens().p3on, 1);
    w.form().ScrollBar2->setValue(400);
    EXPECT_EQ(Unit1::lens().p3on, 0);
    EXPECT_TRUE(w.form().CheckBox3->isChecked()) << "the box is not touched";
    w.form().ScrollBar2->setValue(300);
    EXPECT_EQ(Unit1::lens().p3on, 1);
}
