#pragma once
// Today's date as the texts the daily check compares.
#include <ctime>
#include <functional>
#include <string>

/// Today's date from a clock tests can replace, and the parts of a stored date text.
class DateUtils {
public:
    /// The clock the date comes from (tests inject one); null restores the system clock.
    static void setClock(std::function<std::time_t()> clock);

    /// The local date and time as "%d-%m-%Y %I:%M:%S", e.g. "05-03-2024 02:15:33".
    static std::string getToDayStr();
    /// From "dd-mm-yyyy ...": the day without one leading zero ("05" -> "5").
    static std::string getDayFromStr(const std::string& text);
    /// The month without one leading zero.
    static std::string getMonthFromStr(const std::string& text);
    /// The year: after the last "-" up to the first space.
    static std::string getYearFromStr(const std::string& text);
    static std::string getToDayDay();
    static std::string getToDayMonth();
    static std::string getToDayYear();
};
