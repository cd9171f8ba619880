/*
 * Checks how dates become text and are taken apart again, with a fixed clock in place of the real
 * one.
 */
#include <gtest/gtest.h>

#include <string>

#include "SaveFixture.h"

namespace {

TEST(DateUtils, TodayComesFromTheInjectedClock) {
    // 14:15:33 local time, which the 12-hour text shows as 02:15:33.
    std::time_t now = localDate(2024, 3, 5, 14) + 15 * 60 + 33;
    DateUtils::setClock([now] { return now; });
    EXPECT_EQ(DateUtils::getToDayStr(), "05-03-2024 02:15:33");
    EXPECT_EQ(DateUtils::getToDayDay(), "5");
    EXPECT_EQ(DateUtils::getToDayMonth(), "3");
    EXPECT_EQ(DateUtils::getToDayYear(), "2024");
    // The clock is shared by the whole program, so it is put back for later tests.
    DateUtils::setClock(nullptr);
}

TEST(DateUtils, PartsOfADateText) {
    struct Case {
        const char *text, *day, *month, *year;
    };
    // Leading zeros are dropped, and a text without dashes comes back whole as the day.
    for (Case c :
         {Case{"05-03-2024 02:15:33", "5", "3", "2024"}, Case{"17-12-2023 11:00:00", "17", "12", "2023"},
          Case{"10-10-2010 01:02:03", "10", "10", "2010"}, Case{"", "", "", ""}, Case{"garbage", "garbage", "", ""}}) {
        EXPECT_EQ(DateUtils::getDayFromStr(c.text), c.day) << c.text;
        EXPECT_EQ(DateUtils::getMonthFromStr(c.text), c.month) << c.text;
        EXPECT_EQ(DateUtils::getYearFromStr(c.text), c.year) << c.text;
    }
}

}  // namespace
