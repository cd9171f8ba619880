#include "data/UserDataController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/DateUtils.h"
#include "data/GameTables.h"
#include "data/ProfileWriter.h"
#include "data/UserModel.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "util/GameLog.h"
#include "util/SingletonSlot.h"
#include "util/cuti.h"

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

constexpr int MAX_STARS = 3;
/// The file the engine keeps its store in, in the player's data folder.
constexpr const char* STORE_FILE_NAME = "userdata.sqlite";

std::string starKey(int level) { return "st" + cuti::doubleToString(level); }

void writeBool(JsonWriter& writer, const char* key, bool value) {
    writer.Key(key);
    writer.Bool(value);
}

void writeCount(JsonWriter& writer, const char* key, int value) {
    writer.Key(key);
    writer.Uint(static_cast<unsigned>(std::max(value, 0)));
}

void writeText(JsonWriter& writer, const char* key, const std::string& value) {
    writer.Key(key);
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// A stored document is one JSON object; anything else cannot be read. The reader runs without
// recursion, so a hostile text nested a million deep cannot overflow the stack.
bool parseObject(rapidjson::Document& document, const std::string& text) {
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    return !document.HasParseError() && document.IsObject();
}

bool readSwitch(const rapidjson::Value& object, const char* key) {
    auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsTrue();
}

// The whole number a member holds: an integer, or a real without a fraction (500.0 reads as 500).
// Anything else, and a number beyond 64 bits (1e308), is missing.
std::optional<int64_t> wholeNumber(const rapidjson::Value& value) {
    if (value.IsInt64()) return value.GetInt64();
    if (!value.IsDouble()) return std::nullopt;
    const double real = value.GetDouble();
    // 2^63 is the first real beyond int64; the lower bound -2^63 is itself an int64.
    constexpr double LIMIT = 9223372036854775808.0;
    if (!std::isfinite(real) || std::trunc(real) != real || real < -LIMIT || real >= LIMIT) return std::nullopt;
    return static_cast<int64_t>(real);
}

// An integer member clamped into [low, high]; a missing member or one of another type reads as 0
// before clamping.
int readCount(const rapidjson::Value& object, const char* key, int low, int high) {
    auto member = object.FindMember(key);
    int64_t value = member == object.MemberEnd() ? 0 : wholeNumber(member->value).value_or(0);
    return static_cast<int>(std::clamp<int64_t>(value, low, high));
}

std::string readText(const rapidjson::Value& object, const char* key) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString()) return "";
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

bool isNewDay(const rapidjson::Value& object) {
    if (!object.HasMember("lastYear")) return true;
    return readText(object, "lastDay") != DateUtils::getToDayDay() ||
           readText(object, "lastMonth") != DateUtils::getToDayMonth() ||
           readText(object, "lastYear") != DateUtils::getToDayYear();
}

// The main text first: a kill between the two writes leaves it the newer one, which loads.
ProfileWriter::Values documentValues(const std::string& text) {
    return {{UserDataController::SAVE_KEY, text}, {UserDataController::BACKUP_KEY, text}};
}

void writeDocument(ve::KeyValueStore& store, const std::string& text) {
    for (const auto& [key, value] : documentValues(text)) store.setStringForKey(key, value);
}

bool isReadable(const std::string& text) {
    rapidjson::Document document;
    return parseObject(document, text);
}

}  // namespace

UserDataController* UserDataController::getInstace() {
    return SingletonSlot<UserDataController>::get([] { return new UserDataController(); });
}

std::string UserDataController::writeUserData(UserModel* model, const std::string& day, const std::string& month,
                                              const std::string& year) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writeBool(writer, "isSoundFx", model->getIsSoundFx());
    writeBool(writer, "isMusic", model->getIsMusic());
    writeBool(writer, "isVabrate", model->getIsVibrate());
    writeBool(writer, "isFirstOpen", model->getIsFirstOpen());
    writeCount(writer, "coin", model->getCoin());
    writeCount(writer, "playerBlood", model->getPlayerBlood());
    writeCount(writer, "maxOpenLv", model->getMaxOpenLv());
    writeText(writer, "lastDay", day);
    writeText(writer, "lastMonth", month);
    writeText(writer, "lastYear", year);
    std::vector<int> stars = model->getLevel_stars();
    for (std::size_t level = 1; level < stars.size(); ++level) {
        writeCount(writer, starKey(static_cast<int>(level)).c_str(), stars[level]);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void UserDataController::saveUserGame(UserModel* model) {
    if (!model) return;
    GAME_LOG(">> start saving data");
    storeDocument(todaysDocument(model));
}

bool UserDataController::saveUserGameIfChanged(UserModel* model) {
    if (!model) return false;
    const std::string text = todaysDocument(model);
    ProfileWriter& writer = ProfileWriter::getInstance();
    ve::KeyValueStore& store = ve::KeyValueStore::getInstance();
    // While the writer is at work the store file is its own; what it will hold is the last post.
    if (writer.isBusy()) {
        if (writer.lastPosted() == documentValues(text)) return false;
    } else {
        const std::string stored = store.getStringForKey(SAVE_KEY);
        if (text == stored) return false;
        setAsideIfDamaged(stored);
    }
    GAME_LOG("saved str: %s", text.c_str());
    // A store in memory costs no disk wait and has no file for the writer.
    if (!store.isPersistent()) {
        writeDocument(store, text);
    } else {
        writer.post(ve::FileUtils::getInstance().getWritablePath() + STORE_FILE_NAME, documentValues(text));
    }
    return true;
}

std::string UserDataController::todaysDocument(UserModel* model) {
    return writeUserData(model, DateUtils::getToDayDay(), DateUtils::getToDayMonth(), DateUtils::getToDayYear());
}

void UserDataController::storeDocument(const std::string& text) {
    GAME_LOG("saved str: %s", text.c_str());
    ProfileWriter::getInstance().flush();
    ve::KeyValueStore& store = ve::KeyValueStore::getInstance();
    // Damage that no load has met yet is set aside before the new text replaces it.
    setAsideIfDamaged(store.getStringForKey(SAVE_KEY));
    writeDocument(store, text);
}

void UserDataController::loadUserLastGame(UserModel* model) {
    if (!model) return;
    ProfileWriter::getInstance().flush();
    ve::KeyValueStore& store = ve::KeyValueStore::getInstance();
    const std::string text = store.getStringForKey(SAVE_KEY);
    if (!text.empty() && parseUserData(model, text)) return;
    setAsideIfDamaged(text);
    // The copy of the latest save; with nothing saved yet there is none and the default is read.
    if (parseUserData(model, store.getStringForKey(BACKUP_KEY))) {
        GAME_LOG("stored profile is not readable, read the copy of the latest save");
        return;
    }
    if (!text.empty()) GAME_LOG("stored profile is not readable and has no copy, starting from the default one");
    parseUserData(model, getDefaultUserData());
}

void UserDataController::setAsideIfDamaged(const std::string& text) {
    if (text.empty() || isReadable(text)) return;
    ve::KeyValueStore& store = ve::KeyValueStore::getInstance();
    for (int number = 1; number <= MAX_DAMAGED_TEXTS; ++number) {
        const std::string key = DAMAGED_KEY_PREFIX + std::to_string(number);
        const std::string kept = store.getStringForKey(key);
        if (kept == text) return;
        if (!kept.empty()) continue;
        if (store.setStringForKey(key, text)) GAME_LOG("damaged profile text kept under %s", key.c_str());
        return;
    }
    GAME_LOG("damaged profile text not kept: %d are kept already", MAX_DAMAGED_TEXTS);
}

std::string UserDataController::getDefaultUserData() {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writeBool(writer, "isSoundFx", true);
    writeBool(writer, "isMusic", true);
    writeBool(writer, "isVabrate", true);
    writeBool(writer, "isFirstOpen", true);
    writeCount(writer, "coin", 99);
    writeCount(writer, "playerBlood", UserModel::MAX_PLAYER_BLOOD);
    writeCount(writer, "maxOpenLv", 1);
    writeCount(writer, "st1", 0);
    writeText(writer, "lastDay", "1");
    writeText(writer, "lastMonth", "1");
    writeText(writer, "lastYear", "2000");
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool UserDataController::parseUserData(UserModel* model, const std::string& text) {
    if (!model) return false;
    GAME_LOG("user data: %s", text.c_str());
    rapidjson::Document document;
    if (!parseObject(document, text)) return false;
    model->setIsDailyGift(isNewDay(document));
    model->setIsSoundFx(readSwitch(document, "isSoundFx"));
    model->setIsMusic(readSwitch(document, "isMusic"));
    model->setIsVibrate(readSwitch(document, "isVabrate"));
    model->setIsFirstOpen(readSwitch(document, "isFirstOpen"));
    model->setCoin(readCount(document, "coin", 0, INT_MAX));
    model->setPlayerBlood(readCount(document, "playerBlood", 0, UserModel::MAX_PLAYER_BLOOD));
    // Levels beyond the table cannot be played; the bound also keeps a hostile value from
    // looping or allocating without end.
    int maxOpenLv = readCount(document, "maxOpenLv", 1, LEVEL_COUNT);
    model->setMaxOpenLv(maxOpenLv);
    for (int level = 1; level <= maxOpenLv; ++level) {
        model->updateStarForLevel(level, readCount(document, starKey(level).c_str(), 0, MAX_STARS));
    }
    return true;
}
