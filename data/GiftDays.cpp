/*
 * Keeps a streak of gift days as one text in the key-value store: recordToday turns today's date
 * into a serial day number, compares it with the stored one and writes both back, so month and
 * year ends need no special case.
 */
#include "data/GiftDays.h"

#include <sstream>
#include <string>

#include "data/DateUtils.h"
#include "engine/store/KeyValueStore.h"
#include "util/cuti.h"

namespace {
constexpr const char* GIFT_DAYS_KEY = "GIFT_DAYS";

long today() {
    return GiftDays::dayNumber(static_cast<int>(cuti::stringToDouble(DateUtils::getToDayYear())),
                               static_cast<int>(cuti::stringToDouble(DateUtils::getToDayMonth())),
                               static_cast<int>(cuti::stringToDouble(DateUtils::getToDayDay())));
}
}  // namespace

long GiftDays::dayNumber(int year, int month, int day) {
    // Days from the civil calendar (proleptic Gregorian), counted from 1970-01-01.
    year -= month <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 to round down.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    // Months count from March, which puts a leap day last in its year: 1 January 1970 becomes year
    // 1969, day 306, and the result is 0.
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int GiftDays::recordToday() {
    ve::KeyValueStore& store = ve::KeyValueStore::getInstance();
    std::istringstream in(store.getStringForKey(GIFT_DAYS_KEY));
    int count = 0;
    long last = 0;
    const long now = today();
    if (!(in >> count >> last) || count < 1) count = 0;
    // With "3 100" stored, day 101 gives 4, day 100 keeps 3, and day 102 or a clock set back to 99
    // gives 1.
    if (count == 0 || now - last > 1 || now < last)
        count = 1;
    else if (now - last == 1)
        count += 1;
    store.setStringForKey(GIFT_DAYS_KEY, std::to_string(count) + " " + std::to_string(now));
    return count;
}
