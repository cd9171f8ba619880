// The run of days in a row the daily gift counts ("DAY 3").
#include <gtest/gtest.h>

#include "SaveFixture.h"
#include "data/GiftDays.h"
#include "engine/store/KeyValueStore.h"

namespace {

using GiftDaysTest = SaveFixture;

// All rows share one stored record and each count builds on the row before, so their order
// matters: 1 March gives 4 only because 29 February gave 3.
TEST_F(GiftDaysTest, DaysInARowCountUpTheSameDayKeepsAMissedDayStartsAgain) {
    const struct {
        int year, month, day;
        int count;
        const char* why;
    } days[] = {
        {2024, 2, 27, 1, "the first gift"},      {2024, 2, 28, 2, "the next day"},
        {2024, 2, 28, 2, "the same day again"},  {2024, 2, 29, 3, "a leap day"},
        {2024, 3, 1, 4, "across a month's end"}, {2024, 3, 3, 1, "a day missed"},
        {2024, 12, 31, 1, "months later"},       {2025, 1, 1, 2, "across a year's end"},
        {2024, 6, 1, 1, "a clock set back"},
    };
    for (const auto& d : days) {
        const std::time_t noon = localDate(d.year, d.month, d.day, 12);
        DateUtils::setClock([noon] { return noon; });
        EXPECT_EQ(GiftDays::recordToday(), d.count) << d.why;
    }
    // The fixed clock would otherwise outlive this loop.
    DateUtils::setClock(nullptr);
}

TEST_F(GiftDaysTest, AnUnreadableRecordStartsAtDayOne) {
    // Each call to recordToday() stores a new record, so the bad text is written again on every
    // pass.
    for (const char* stored : {"", "garbage", "-4 19000", "3"}) {
        ve::KeyValueStore::getInstance().setStringForKey("GIFT_DAYS", stored);
        EXPECT_EQ(GiftDays::recordToday(), 1) << '"' << stored << '"';
    }
}

TEST(GiftDays, DayNumbersCountFromTheFirstOfJanuary1970) {
    EXPECT_EQ(GiftDays::dayNumber(1970, 1, 1), 0);
    // 2000 was a leap year, so 29 February lies between the two dates.
    EXPECT_EQ(GiftDays::dayNumber(2000, 3, 1) - GiftDays::dayNumber(2000, 2, 28), 2);
    // 54 years of 365 days make 19710, plus 13 leap days from 1972 to 2020.
    EXPECT_EQ(GiftDays::dayNumber(2024, 1, 1), 19723);
}

}  // namespace
