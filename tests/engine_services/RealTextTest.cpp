// Shortest real text: the same characters as the standard plain to_chars, on every build.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/base/RealText.h"
#include "engine/base/Value.h"

namespace {

TEST(RealText, WritesTheShortestFormThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {7, "7"},
        {100, "100"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1234567, "1234567"},
        {1e6, "1e+06"},
        {1e-4, "1e-04"},
        {0.001, "0.001"},
        {1.5e17, "1.5e+17"},
        {123456789012345678.0, "123456789012345680"},
        {1e22, "1e+22"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ve::shortestRealText(c.value), c.text) << c.text;
    }
    EXPECT_EQ(ve::Value(0.25).asString(), "0.25");
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Where the standard library has it, every form agrees with it over doubles spread across all
// magnitudes, and over the integers past where doubles stop being exact.
TEST(RealText, AgreesWithTheStandardLibrary) {
    auto standard = [](double v) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        return std::string(buffer, result.ptr);
    };
    std::uint64_t bits = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 30000; ++i) {
        bits = bits * 6364136223846793005ull + 1442695040888963407ull;
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (v != v) continue;
        ASSERT_EQ(ve::shortestRealText(v), standard(v)) << standard(v);
    }
    for (double v = 9007199254740992.0; v < 1e23; v = v * 1.37 + 1) {
        ASSERT_EQ(ve::shortestRealText(v), standard(v)) << standard(v);
    }
}
#endif

}  // namespace
