// The number display: 15 significant digits, rounded half up on the double's exact value.
#include "core/formats/numfmt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using core::formatGeneral;

namespace {

struct Case {
    double value;
    const char* point; // with '.'; the same with ',' is derived
};

const Case cases[] = {
    // What the panels show.
    {0.0, "0"},
    {-0.0, "0"},
    {110, "110"},
    {190, "190"},
    {-1.5, "-1.5"},
    {0.33, "0.33"},
    {-0.65, "-0.65"},
    {0.4, "0.4"},
    {-0.9, "-0.9"},
    {-193160, "-193160"},
    {1234567.25, "1234567.25"}, // no thousands separator
    // Fixed form up to 15 digits before the point...
    {999999999999999.0, "999999999999999"},
    {100000000000000.0, "100000000000000"},
    {999999999999999.4, "999999999999999"},
    // ...scientific from 16 on, also when rounding carries into the 16th.
    {1e15, "1E15"},
    {999999999999999.5, "1E15"},
    {123456789012345678.0, "1.23456789012346E17"},
    // Fixed form down to three zeros after the point.
    {0.001, "0.001"},
    {0.0001, "0.0001"},
    {0.00012345, "0.00012345"},
    {0.00001, "1E-5"},
    {0.000099999, "9.9999E-5"},
    {std::nextafter(1e-4, 0.0), "0.0001"}, // rounds up into the fixed range
    // The sixteenth digit of the exact binary value decides, half up.
    {123456789012344.5, "123456789012345"}, // printf's %.15g gives ...344
    {-123456789012344.5, "-123456789012345"},
    {0.5048658484850505, "0.50486584848505"}, // exactly 0.504865848485050450...
    {12.29192435689185, "12.2919243568918"},  // exactly 12.2919243568918492...
    {0.1 + 0.7, "0.8"},
    {2.0 / 3.0, "0.666666666666667"},
    {std::nextafter(10.0, 0.0), "10"},
    // Exactly ...4 999999999999999 58...: the 16th digit is 4, whatever the digits after.
    {2.948611473100665e37, "2.94861147310066E37"},
    {8.578111007313785e37, "8.57811100731378E37"},
    {1.715622201462757e38, "1.71562220146276E38"},
    // Scientific form: "E", no plus sign, no leading zeros in the exponent.
    {1e20, "1E20"},
    {1.5e-5, "1.5E-5"},
    {-2.5e100, "-2.5E100"},
    {1e-10, "1E-10"},
    {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    {std::numeric_limits<double>::max(), "1.79769313486232E308"},
};

} // namespace

TEST(NumberDisplay, GeneralFormatWithEitherSeparator) {
    for (const Case& k : cases) {
        const std::string point = k.point;
        EXPECT_EQ(formatGeneral(k.value, U'.'), point) << "value " << k.value;
        std::string comma = point;
        std::replace(comma.begin(), comma.end(), '.', ',');
        EXPECT_EQ(formatGeneral(k.value, U','), comma) << "value " << k.value;
    }
}

TEST(NumberDisplay, FloatToStrUsesTheCurrentSeparator) {
    const char32_t saved = core::decimalSeparator();
    core::setDecimalSeparator(U',');
    EXPECT_EQ(core::FloatToStr(-0.65), "-0,65");
    EXPECT_EQ(core::FloatToStr(110), "110");
    // A separator outside ASCII, as UTF-8 (Arabic).
    core::setDecimalSeparator(U'\u066B');
    EXPECT_EQ(core::FloatToStr(-0.65), "-0\u066B65");
    core::setDecimalSeparator(U'.');
    EXPECT_EQ(core::FloatToStr(-0.65), "-0.65");
    core::setDecimalSeparator(saved);
}
