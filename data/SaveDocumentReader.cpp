#include "data/SaveDocumentReader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include "data/GameTables.h"
#include "data/UserModel.h"
#include "util/cuti.h"

namespace {

constexpr int MAX_STARS = 3;

struct SwitchField {
    const char* key;
    void (UserModel::*set)(bool);
};
constexpr SwitchField SWITCH_FIELDS[] = {
    {"isSoundFx", &UserModel::setIsSoundFx},
    {"isMusic", &UserModel::setIsMusic},
    {"isVabrate", &UserModel::setIsVibrate},
    {"isFirstOpen", &UserModel::setIsFirstOpen},
};

struct CountField {
    const char* key;
    int low, high;  ///< a good value is kept within these
    int fallback;   ///< the value when neither text has a good one
    void (UserModel::*set)(int);
};
// Levels beyond the table cannot be played; the bound also keeps a hostile value from looping or
// allocating without end. A level started at 0 health would be lost at once: the default is full.
constexpr CountField COUNT_FIELDS[] = {
    {"coin", 0, INT_MAX, 0, &UserModel::setCoin},
    {"playerBlood", 0, UserModel::MAX_PLAYER_BLOOD, UserModel::MAX_PLAYER_BLOOD, &UserModel::setPlayerBlood},
    {"maxOpenLv", 1, LEVEL_COUNT, 1, &UserModel::setMaxOpenLv},
};

std::string starKey(int level) { return "st" + cuti::doubleToString(level); }

// The whole number a value holds: an integer, or a real without a fraction (500.0 is 500).
// Anything else, and a number beyond 64 bits (1e308), is none.
std::optional<int64_t> wholeNumber(const rapidjson::Value& value) {
    if (value.IsInt64()) return value.GetInt64();
    if (!value.IsDouble()) return std::nullopt;
    const double real = value.GetDouble();
    // 2^63 is the first real beyond int64; the lower bound -2^63 is itself an int64.
    constexpr double LIMIT = 9223372036854775808.0;
    if (!std::isfinite(real) || std::trunc(real) != real || real < -LIMIT || real >= LIMIT) return std::nullopt;
    return static_cast<int64_t>(real);
}

const rapidjson::Value* memberOf(const rapidjson::Value* object, const char* key) {
    if (!object) return nullptr;
    auto member = object->FindMember(key);
    return member == object->MemberEnd() ? nullptr : &member->value;
}

std::optional<bool> goodSwitch(const rapidjson::Value* value) {
    if (!value || !value->IsBool()) return std::nullopt;
    return value->GetBool();
}

std::optional<int> goodCount(const rapidjson::Value* value, int low, int high) {
    const std::optional<int64_t> whole = value ? wholeNumber(*value) : std::nullopt;
    if (!whole || *whole < 0) return std::nullopt;
    return static_cast<int>(std::clamp<int64_t>(*whole, low, high));
}

/// Reads one field: from main when good, else from copy when good there, else the fallback.
/// mayBeMissing: a missing field in main is not bad (the copy or the fallback still applies).
template <class T, class Good>
T readField(const rapidjson::Value& main, const rapidjson::Value* copy, const char* key, T fallback, bool mayBeMissing,
            Good good, SaveReadReport& report) {
    const rapidjson::Value* own = memberOf(&main, key);
    if (std::optional<T> value = good(own)) return *value;
    if (own || !mayBeMissing) report.hasBadFields = true;
    if (std::optional<T> value = good(memberOf(copy, key))) return *value;
    if (!mayBeMissing) report.filledFromDefaults = true;
    return fallback;
}

}  // namespace

bool parseSaveObject(rapidjson::Document& document, const std::string& text) {
    if (text.size() > MAX_SAVE_TEXT_BYTES) return false;
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    return !document.HasParseError() && document.IsObject();
}

SaveReadReport readSaveFields(UserModel* model, const rapidjson::Value& main, const rapidjson::Value* copy) {
    SaveReadReport report;
    for (const SwitchField& field : SWITCH_FIELDS) {
        (model->*field.set)(readField(main, copy, field.key, false, false, goodSwitch, report));
    }
    int maxOpenLv = 1;
    for (const CountField& field : COUNT_FIELDS) {
        const auto good = [&field](const rapidjson::Value* value) { return goodCount(value, field.low, field.high); };
        const int value = readField(main, copy, field.key, field.fallback, false, good, report);
        (model->*field.set)(value);
        if (field.set == &UserModel::setMaxOpenLv) maxOpenLv = value;
    }
    const auto goodStars = [](const rapidjson::Value* value) { return goodCount(value, 0, MAX_STARS); };
    for (int level = 1; level <= maxOpenLv; ++level) {
        model->updateStarForLevel(level, readField(main, copy, starKey(level).c_str(), 0, true, goodStars, report));
    }
    return report;
}

bool hasBadSaveFields(const rapidjson::Value& main) {
    UserModel scratch;
    return readSaveFields(&scratch, main, nullptr).hasBadFields;
}
