#pragma once
// A clean engine and key-value store with the save clock fixed at a chosen local date (the
// harness's reset puts the real clock back).
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "harness/Harness.h"
#include "data/DateUtils.h"
#include "data/UserDataController.h"
#include "engine/store/KeyValueStore.h"

/// A local time on the given day (10:00).
inline std::time_t localDate(int year, int month, int day, int hour = 10) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override { setToday(2024, 3, 5); }

    void setToday(int year, int month, int day) {
        std::time_t now = localDate(year, month, day);
        DateUtils::setClock([now] { return now; });
    }
    ve::KeyValueStore& store() { return ve::KeyValueStore::getInstance(); }
    std::string stored() { return store().getStringForKey(UserDataController::SAVE_KEY); }
    void storeText(const std::string& text) { store().setStringForKey(UserDataController::SAVE_KEY, text); }
    UserDataController* controller() { return UserDataController::getInstace(); }

    Harness harness_;
};
