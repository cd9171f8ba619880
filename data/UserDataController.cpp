/*
 * Turns the profile into one JSON text and back, and guards the stored text against damage. A
 * direct save writes through the shared store, while the save made during play hands its text to
 * the profile writer's thread. Both build the text the same way and set a damaged stored text
 * aside before it is replaced. Since two connections reach the same file, loads and direct saves
 * first wait for the writer to finish. A load that had to invent values sets keepCopy_, which then
 * narrows what later saves write.
 */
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
#include "data/SaveDocumentReader.h"
#include "data/UserModel.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "util/GameLog.h"
#include "util/SingletonSlot.h"
#include "util/cuti.h"

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

/// The file the engine keeps its store in, in the player's data folder.
constexpr const char* STORE_FILE_NAME = "userdata.sqlite";

std::string starKey(int level) { return "st" + cuti::doubleToString(level); }

void writeBool(JsonWriter& writer, const char* key, bool value) {
    writer.Key(key);
    writer.Bool(value);
}

// Negative values are written as 0. Cast to unsigned, -1 would become 4294967295, which the reader
// would take for a good count and cap at the field's upper bound.
void writeCount(JsonWriter& writer, const char* key, int value) {
    writer.Key(key);
    writer.Uint(static_cast<unsigned>(std::max(value, 0)));
}

void writeText(JsonWriter& writer, const char* key, const std::string& value) {
    writer.Key(key);
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

std::string readText(const rapidjson::Value& object, const char* key) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString()) return "";
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

// Compares texts, not dates, so a different day in either direction counts as new, and DateUtils
// must format the parts now as it did when they were saved. A document without a year counts as
// new too.
bool isNewDay(const rapidjson::Value& object) {
    if (!object.HasMember("lastYear")) return true;
    return readText(object, "lastDay") != DateUtils::getToDayDay() ||
           readText(object, "lastMonth") != DateUtils::getToDayMonth() ||
           readText(object, "lastYear") != DateUtils::getToDayYear();
}

void writeValues(ve::KeyValueStore& store, const ProfileWriter::Values& values) {
    for (const auto& [key, value] : values) store.setStringForKey(key, value);
}

/// Readable, and every field good.
bool isSound(const std::string& text) {
    rapidjson::Document document;
    // The order matters: the field check looks up members, which needs the parsed value to be an
    // object.
    return parseSaveObject(document, text) && !hasBadSaveFields(document);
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
    // The reader looks this field up under the same spelling; with another one, the field would
    // count as missing and the whole text as damaged.
    writeBool(writer, "isVabrate", model->getIsVibrate());
    writeBool(writer, "isFirstOpen", model->getIsFirstOpen());
    writeCount(writer, "coin", model->getCoin());
    writeCount(writer, "playerBlood", model->getPlayerBlood());
    writeCount(writer, "maxOpenLv", model->getMaxOpenLv());
    writeText(writer, "lastDay", day);
    writeText(writer, "lastMonth", month);
    writeText(writer, "lastYear", year);
    std::vector<int> stars = model->getLevel_stars();
    // The list is indexed by level and entry 0 is not saved: a list of size 4 gives st1, st2 and
    // st3. The reader asks for stars only up to maxOpenLv.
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

// The date is part of the compared text, so the first call on a new day saves even when the player
// gained nothing. For a store on disk, true means the text was handed to the writer, not that it
// has been written.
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
        // This has to come before the post, because the writer replaces the stored text without
        // looking at it.
        setAsideIfDamaged(stored);
    }
    GAME_LOG("saved str: %s", text.c_str());
    // A store in memory costs no disk wait and has no file for the writer.
    if (!store.isPersistent()) {
        writeValues(store, documentValues(text));
    } else {
        // The writer opens its own connection by this path, so it must name the very file the
        // shared store has open.
        writer.post(ve::FileUtils::getInstance().getWritablePath() + STORE_FILE_NAME, documentValues(text));
    }
    return true;
}

std::string UserDataController::todaysDocument(UserModel* model) {
    return writeUserData(model, DateUtils::getToDayDay(), DateUtils::getToDayMonth(), DateUtils::getToDayYear());
}

void UserDataController::storeDocument(const std::string& text) {
    GAME_LOG("saved str: %s", text.c_str());
    // Without this wait, an older document still queued could be written after this one and undo
    // it.
    ProfileWriter::getInstance().flush();
    ve::KeyValueStore& store = ve::KeyValueStore::getInstance();
    // Damage that no load has met yet is set aside before the new text replaces it.
    setAsideIfDamaged(store.getStringForKey(SAVE_KEY));
    writeValues(store, documentValues(text));
}

ProfileWriter::Values UserDataController::documentValues(const std::string& text) const {
    // The main text first: a kill between the two writes leaves it the newer one, which loads.
    if (keepCopy_) return {{SAVE_KEY, text}};
    return {{SAVE_KEY, text}, {BACKUP_KEY, text}};
}

void UserDataController::loadUserLastGame(UserModel* model) {
    if (!model) return;
    // A save still queued would otherwise be missed, and the load would bring back the values from
    // before it.
    ProfileWriter::getInstance().flush();
    ve::KeyValueStore& store = ve::KeyValueStore::getInstance();
    const std::string text = store.getStringForKey(SAVE_KEY);
    GAME_LOG("user data: %s", text.c_str());
    rapidjson::Document main;
    rapidjson::Document copy;
    // The copy is parsed up front because both paths use it: to fill single bad fields of a
    // readable main text, or to stand in for an unreadable one.
    const bool hasCopy = parseSaveObject(copy, store.getStringForKey(BACKUP_KEY));
    if (!text.empty() && parseSaveObject(main, text)) {
        const SaveReadReport report = readSaveFields(model, main, hasCopy ? &copy : nullptr);
        model->setIsDailyGift(isNewDay(main));
        if (report.hasBadFields) {
            GAME_LOG("stored profile has bad fields, took them from the copy of the latest save or the defaults");
            // Loading leaves the text under SAVE_KEY as it is; the next save replaces it, so this
            // is where its damaged form is kept.
            setAsideIfDamaged(text);
        }
        // What was filled from defaults must not replace a copy that may still hold the real values
        // before the player has played on it: this run's saves leave the copy as it is.
        if (report.filledFromDefaults && hasCopy) keepCopy_ = true;
        return;
    }
    setAsideIfDamaged(text);
    // The copy of the latest save; with nothing saved yet there is none and the default is read.
    if (hasCopy) {
        GAME_LOG("stored profile is not readable, read the copy of the latest save");
        readSaveFields(model, copy, nullptr);
        model->setIsDailyGift(isNewDay(copy));
        return;
    }
    if (!text.empty()) GAME_LOG("stored profile is not readable and has no copy, starting from the default one");
    // Reached on a first start, when both texts are empty, as well as when neither can be read.
    parseUserData(model, getDefaultUserData());
}

void UserDataController::setAsideIfDamaged(const std::string& text) {
    if (text.empty() || isSound(text)) return;
    ve::KeyValueStore& store = ve::KeyValueStore::getInstance();
    // Numbers are filled from 1 upward, so a text kept earlier is met before the first free key.
    // With texts under 1 and 2, a new one goes to 3, while the one under 2 ends the loop there.
    // Once all numbers are taken, a new text is only logged.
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
    // These coins come only with the whole default document; a single bad coin field in a stored
    // profile falls back to 0 instead.
    writeCount(writer, "coin", 99);
    writeCount(writer, "playerBlood", UserModel::MAX_PLAYER_BLOOD);
    writeCount(writer, "maxOpenLv", 1);
    writeCount(writer, "st1", 0);
    // A date in the past makes isNewDay true, so a fresh profile has its daily gift waiting.
    writeText(writer, "lastDay", "1");
    writeText(writer, "lastMonth", "1");
    writeText(writer, "lastYear", "2000");
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Works on the given text alone: it neither consults the copy nor sets anything aside. The return
// on a failed parse comes before the first setter, which is what leaves the model untouched.
bool UserDataController::parseUserData(UserModel* model, const std::string& text) {
    if (!model) return false;
    GAME_LOG("user data: %s", text.c_str());
    rapidjson::Document document;
    if (!parseSaveObject(document, text)) return false;
    model->setIsDailyGift(isNewDay(document));
    readSaveFields(model, document, nullptr);
    return true;
}
