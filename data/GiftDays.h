#pragma once
// How many days in a row the player has opened the daily gift: the daily gift says "DAY 3".

/// The run of days in a row with a daily gift, kept in the key-value store under "GIFT_DAYS" as
/// "count day-number" (days since 1970 in local time).
class GiftDays {
public:
    /// Counts today: the day after the last counted one adds one, the same day keeps the count, a
    /// missed day (or nothing or something unreadable stored) starts again at 1. Returns the count.
    static int recordToday();
    /// The day number of a date: days since 1 January 1970.
    static long dayNumber(int year, int month, int day);
};
