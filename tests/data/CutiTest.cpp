/*
 * Checks the number, text and distance helpers on fixed inputs with known results.
 */
#include <gtest/gtest.h>

#include "util/cuti.h"

namespace {

TEST(Cuti, NumbersPrintLikeTheDefaultStream) {
    struct Case {
        double value;
        const char* text;
    };
    // Six significant digits are kept, so 1234567 turns into 1.23457e+06.
    for (Case c : {Case{7, "7"}, Case{100, "100"}, Case{0.5, "0.5"}, Case{-3, "-3"}, Case{1234567, "1.23457e+06"}}) {
        EXPECT_EQ(cuti::doubleToString(c.value), c.text);
    }
}

TEST(Cuti, TextToNumberIsZeroForNonNumbers) {
    EXPECT_DOUBLE_EQ(cuti::stringToDouble("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(cuti::stringToDouble("abc"), 0);
    EXPECT_DOUBLE_EQ(cuti::stringToDouble(""), 0);
}

TEST(Cuti, DistanceAndTolerance) {
    // The legs are 3 and 4, so the distance is 5.
    EXPECT_FLOAT_EQ(cuti::getDistance(1, 1, 4, 5), 5);
    EXPECT_FLOAT_EQ(cuti::myAbs(-2.5f), 2.5f);
    // The tolerance is inclusive: a difference of exactly 0.5 still counts as equal.
    EXPECT_TRUE(cuti::isFloatFloatEqual(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(cuti::isFloatFloatEqual(1.0f, 1.6f, 0.5f));
}

}  // namespace
