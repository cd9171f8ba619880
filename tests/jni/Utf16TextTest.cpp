#include <gtest/gtest.h>

#include <string>

#include "host/jni/Utf16Text.h"

namespace {

TEST(Utf16TextTest, TextCrossesBothWaysWholeAndBrokenUnitsBecomeReplacements) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::u16string units;
        std::string utf8;
    };
    const Case roundTrips[] = {
        {u"", ""},
        {u"coin", "coin"},
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {u"\u00e9\u20ac", "\xC3\xA9\xE2\x82\xAC"},
        {u"\U0001F977", "\xF0\x9F\xA5\xB7"},
        {u"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        {u"\uFFFF\u0800\u07FF", "\xEF\xBF\xBF\xE0\xA0\x80\xDF\xBF"},
    };
    for (const Case& c : roundTrips) {
        EXPECT_EQ(utf8FromUtf16(c.units), c.utf8) << c.utf8;
        EXPECT_EQ(utf16FromUtf8(c.utf8), c.units) << c.utf8;
    }
    // Units no text can hold: a surrogate without its partner, on either side or at the end.
    const Case lone[] = {
        {std::u16string(1, char16_t(0xD83E)), replacement},
        {std::u16string{char16_t(0xDD77), u'x'}, replacement + "x"},
        {std::u16string{u'x', char16_t(0xD83E)}, "x" + replacement},
        {std::u16string{char16_t(0xDD77), char16_t(0xD83E)}, replacement + replacement},
    };
    for (const Case& c : lone) EXPECT_EQ(utf8FromUtf16(c.units), c.utf8);
    // Bytes no UTF-8 text holds (a cut sequence, Java's own two-byte NUL, an encoded surrogate).
    EXPECT_EQ(utf16FromUtf8("1\xC3"), u"1\uFFFD");
    EXPECT_EQ(utf16FromUtf8("\xC0\x80"), u"\uFFFD\uFFFD");
    EXPECT_EQ(utf16FromUtf8("\xED\xA0\xBD"), u"\uFFFD\uFFFD\uFFFD");
}

}  // namespace
