#include "data/UserDataController.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/DateUtils.h"
#include "data/GameTables.h"
#include "data/UserModel.h"
#include "engine/KeyValueStore.h"
#include "util/GameLog.h"
#include "util/cuti.h"

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

constexpr int MAX_STARS = 3;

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

// An integer member clamped into [low, high]; a missing member or one of another type reads as 0
// before clamping.
int readCount(const rapidjson::Value& object, const char* key, int low, int high) {
    auto member = object.FindMember(key);
    int64_t value = 0;
    if (member != object.MemberEnd() && member->value.IsInt64()) value = member->value.GetInt64();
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

bool isReadable(const std::string& text) {
    rapidjson::Document document;
    return parseObject(document, text);
}

}  // namespace

UserDataController* UserDataController::getInstace() {
    static UserDataController* instance = new UserDataController();
    return instance;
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
    std::string text =
        writeUserData(model, DateUtils::getToDayDay(), DateUtils::getToDayMonth(), DateUtils::getToDayYear());
    GAME_LOG("saved str: %s", text.c_str());
    ve::KeyValueStore& store = ve::KeyValueStore::getInstance();
    // Keep the document being replaced while it is readable, so damage to the new one loses nothing.
    std::string previous = store.getStringForKey(SAVE_KEY);
    if (isReadable(previous)) store.setStringForKey(BACKUP_KEY, previous);
    store.setStringForKey(SAVE_KEY, text);
}

void UserDataController::loadUserLastGame(UserModel* model) {
    if (!model) return;
    ve::KeyValueStore& store = ve::KeyValueStore::getInstance();
    std::string text = store.getStringForKey(SAVE_KEY);
    if (text.empty()) text = getDefaultUserData();
    if (parseUserData(model, text)) return;
    GAME_LOG("stored profile is not readable, trying the previous one");
    if (parseUserData(model, store.getStringForKey(BACKUP_KEY))) return;
    GAME_LOG("previous profile is not readable either, starting from the default one");
    parseUserData(model, getDefaultUserData());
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
