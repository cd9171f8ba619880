/*
 * Writes the current local time as one text and cuts day, month and year back out of such texts by
 * their dashes. The getToDay parts go through that same text, so they compare equal to the parts
 * of a stored one from the same day.
 */
#include "data/DateUtils.h"
#include "engine/base/ResetRegistry.h"

#include <utility>

namespace {

std::function<std::time_t()>& injectedClock() {
    static ve::ResetValue<std::function<std::time_t()>> current("game: injected clock");
    return current.value();
}

// "05" becomes "5" and "00" becomes "0"; "10" stays as it is.
std::string withoutOneLeadingZero(std::string text) {
    if (!text.empty() && text[0] == '0') text.erase(0, 1);
    return text;
}

}  // namespace

void DateUtils::setClock(std::function<std::time_t()> newClock) { injectedClock() = std::move(newClock); }

std::string DateUtils::getToDayStr() {
    std::time_t now = injectedClock() ? injectedClock()() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::size_t length = std::strftime(text, sizeof text, "%d-%m-%Y %I:%M:%S", &local);
    return std::string(text, length);
}

std::string DateUtils::getDayFromStr(const std::string& text) {
    // Without a dash the whole text counts as the day.
    return withoutOneLeadingZero(text.substr(0, text.find('-')));
}

std::string DateUtils::getMonthFromStr(const std::string& text) {
    std::size_t first = text.find('-');
    if (first == std::string::npos) return "";
    std::size_t second = text.find('-', first + 1);
    // With no second dash the month runs to the end of the text.
    std::size_t length = second == std::string::npos ? std::string::npos : second - first - 1;
    return withoutOneLeadingZero(text.substr(first + 1, length));
}

std::string DateUtils::getYearFromStr(const std::string& text) {
    std::size_t last = text.rfind('-');
    if (last == std::string::npos) return "";
    std::string rest = text.substr(last + 1);
    return rest.substr(0, rest.find(' '));
}

// Each of these three reads the clock anew; parts that must belong to one moment should be cut
// from a single getToDayStr() text.
std::string DateUtils::getToDayDay() { return getDayFromStr(getToDayStr()); }
std::string DateUtils::getToDayMonth() { return getMonthFromStr(getToDayStr()); }
std::string DateUtils::getToDayYear() { return getYearFromStr(getToDayStr()); }
