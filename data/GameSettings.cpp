/*
 * Turns the player's settings into a JSON text and back, and keeps that text in the key-value
 * store under one key. Loading starts from default values and overwrites each field that reads
 * well, so one damaged field does not cost the others; the names of the bad ones are collected for
 * a single log line. Changes made through values() or bindings() stay in memory until save() is
 * called. The volume methods combine a stored level with a switch the caller passes in.
 */
#include "data/GameSettings.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/input/InputEvent.h"
#include "engine/store/KeyValueStore.h"
#include "util/GameLog.h"
#include "util/SingletonSlot.h"

namespace {

// Written into the document but not checked when reading, so a field's name and meaning must stay
// compatible across versions.
constexpr int SETTINGS_VERSION = 1;
/// Window sides beyond this are no window a display shows.
constexpr int MAX_WINDOW_SIDE = 16384;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;
using JsonValue = rapidjson::Value;

/// The lists of one device under their action's names.
const char* const DEVICE_FIELDS[CONTROL_DEVICE_COUNT] = {"keys", "buttons"};

// Codes are stored by name, in list order, because the first one is the one shown. An unbound
// action writes an empty array, which reads back as unbound; a missing array would bring the
// defaults back.
void writeCodes(JsonWriter& out, const ControlBindings& bindings, CONTROL_DEVICE device) {
    out.Key(DEVICE_FIELDS[device]);
    out.StartObject();
    for (int a = 0; a < CONTROL_ACTION_COUNT; ++a) {
        const auto action = static_cast<CONTROL_ACTION>(a);
        out.Key(ControlBindings::actionKey(action));
        out.StartArray();
        for (ve::KeyCode code : bindings.codes(action, device)) out.String(ve::keyCodeName(code));
        out.EndArray();
    }
    out.EndObject();
}

/// Reads the document's fields into values, naming each bad one.
class SettingsReader {
public:
    // Keeps references to all three arguments, so they must outlive the reader.
    SettingsReader(const JsonValue& document, SettingsValues& values, std::vector<std::string>& bad)
        : doc_(document), values_(values), bad_(bad) {}

    void read() {
        readLevel("musicVolume", values_.musicLevel);
        readLevel("effectsVolume", values_.effectsLevel);
        readBool("fullscreen", values_.fullscreen);
        readBool("screenShake", values_.screenShake);
        readWindow();
        // Both devices' lists are read before either falls back, so a default never takes a code
        // another action was saved with.
        ControlBindings read;
        // A new object holds the defaults, and those would make assign() refuse saved codes that
        // have moved to another action.
        read.clear();
        std::vector<std::pair<CONTROL_ACTION, CONTROL_DEVICE>> fallBack;
        for (int d = 0; d < CONTROL_DEVICE_COUNT; ++d)
            for (int a = 0; a < CONTROL_ACTION_COUNT; ++a) {
                const auto action = static_cast<CONTROL_ACTION>(a);
                const auto device = static_cast<CONTROL_DEVICE>(d);
                if (!readCodes(read, action, device)) fallBack.emplace_back(action, device);
            }
        const ControlBindings defaults;
        // The result is ignored on purpose of the rule above: if jump's list is bad and shoot was
        // saved with Space, jump gets just Up.
        for (const auto& [action, device] : fallBack) read.assign(action, device, defaults.codes(action, device));
        values_.bindings = read;
    }

private:
    // Points into the document; null when the field is missing.
    const JsonValue* member(const char* name) {
        auto found = doc_.FindMember(name);
        return found == doc_.MemberEnd() ? nullptr : &found->value;
    }
    // Accepts whole steps only: 70 passes, 75 is refused (75 % 10 is 5), and so is 70.0, which is
    // no integer in JSON. A refused level leaves the default in place.
    void readLevel(const char* name, int& level) {
        const JsonValue* v = member(name);
        if (v && v->IsInt() && v->GetInt() >= 0 && v->GetInt() <= SettingsValues::LEVEL_MAX &&
            v->GetInt() % SettingsValues::LEVEL_STEP == 0) {
            level = v->GetInt();
        } else {
            bad_.push_back(name);
        }
    }
    void readBool(const char* name, bool& flag) {
        const JsonValue* v = member(name);
        if (v && v->IsBool())
            flag = v->GetBool();
        else
            bad_.push_back(name);
    }
    void readWindow() {
        const JsonValue* v = member("window");
        if (v && v->IsNull()) return;  // never recorded
        // Filled on the side, so a window with one bad number leaves the stored values untouched.
        WindowPlace place;
        auto number = [&](const char* name, int low, int high, int& out) {
            auto found = v->FindMember(name);
            if (found == v->MemberEnd() || !found->value.IsInt()) return false;
            out = found->value.GetInt();
            return out >= low && out <= high;
        };
        // The order matters: number() looks into v, which must first be known to be an object.
        // Positions may be negative, as on a display left of or above the main one; sides must be
        // at least 1.
        const bool fine = v && v->IsObject() && number("x", -MAX_WINDOW_SIDE, MAX_WINDOW_SIDE, place.x) &&
                          number("y", -MAX_WINDOW_SIDE, MAX_WINDOW_SIDE, place.y) &&
                          number("width", 1, MAX_WINDOW_SIDE, place.width) &&
                          number("height", 1, MAX_WINDOW_SIDE, place.height);
        if (!fine) {
            bad_.push_back("window");
            return;
        }
        place.known = true;
        values_.window = place;
    }
    /// False when the action's list on the device is missing or holds a code it cannot have.
    bool readCodes(ControlBindings& into, CONTROL_ACTION action, CONTROL_DEVICE device) {
        // The name reported for a bad list, such as "keys.jump".
        const std::string field = std::string(DEVICE_FIELDS[device]) + "." + ControlBindings::actionKey(action);
        const JsonValue* table = member(DEVICE_FIELDS[device]);
        const JsonValue* list = nullptr;
        if (table && table->IsObject()) {
            auto found = table->FindMember(ControlBindings::actionKey(action));
            if (found != table->MemberEnd() && found->value.IsArray()) list = &found->value;
        }
        ControlBindings::Codes codes;
        bool fine = list != nullptr;
        if (list) {
            for (const JsonValue& item : list->GetArray()) {
                std::optional<ve::KeyCode> code =
                    item.IsString() ? ve::keyCodeFromName(item.GetString()) : std::nullopt;
                if (code)
                    codes.push_back(*code);
                else
                    fine = false;
            }
        }
        // The codes are assigned only if every entry was a known name; assign() can still refuse
        // one, for example a code that an earlier action already took.
        if (fine && into.assign(action, device, codes)) return true;
        // A refused assign() has already stored the codes that passed. Emptying the list frees
        // them for the actions still to be read, until the fallback gives this one its defaults.
        into.assign(action, device, {});
        bad_.push_back(field);
        return false;
    }

    const JsonValue& doc_;
    SettingsValues& values_;
    std::vector<std::string>& bad_;
};

}  // namespace

std::string settingsToJson(const SettingsValues& values) {
    rapidjson::StringBuffer buffer;
    JsonWriter out(buffer);
    out.StartObject();
    out.Key("version");
    out.Int(SETTINGS_VERSION);
    out.Key("musicVolume");
    out.Int(values.musicLevel);
    out.Key("effectsVolume");
    out.Int(values.effectsLevel);
    out.Key("fullscreen");
    out.Bool(values.fullscreen);
    out.Key("screenShake");
    out.Bool(values.screenShake);
    out.Key("window");
    if (values.window.known) {
        out.StartObject();
        // These names must match the ones readWindow() asks for.
        const std::pair<const char*, int> sides[] = {{"x", values.window.x},
                                                     {"y", values.window.y},
                                                     {"width", values.window.width},
                                                     {"height", values.window.height}};
        for (const auto& [name, value] : sides) {
            out.Key(name);
            out.Int(value);
        }
        out.EndObject();
    } else {
        // Null means never recorded, which readWindow() accepts without reporting a bad field.
        out.Null();
    }
    for (int d = 0; d < CONTROL_DEVICE_COUNT; ++d) writeCodes(out, values.bindings, static_cast<CONTROL_DEVICE>(d));
    out.EndObject();
    return buffer.GetString();
}

SettingsValues settingsFromJson(const std::string& text, std::vector<std::string>& badFields) {
    SettingsValues values;
    rapidjson::Document document;
    // Iterative parsing keeps deeply nested text from using up the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        badFields.push_back("document");
        return values;
    }
    // A later version's document is read field by field all the same: what it still shares is kept.
    SettingsReader(document, values, badFields).read();
    return values;
}

GameSettings* GameSettings::getInstance() {
    return SingletonSlot<GameSettings>::get([] {
        // Loaded before the pointer is handed out, so the first caller already sees the stored
        // values.
        auto* settings = new GameSettings();
        settings->load();
        return settings;
    });
}

// Replaces all values, dropping changes that were not saved. An empty text counts as nothing
// stored and gives the defaults without a log line.
void GameSettings::load() {
    const std::string text = ve::KeyValueStore::getInstance().getStringForKey(SETTINGS_KEY);
    if (text.empty()) {
        values_ = SettingsValues();
        return;
    }
    std::vector<std::string> bad;
    values_ = settingsFromJson(text, bad);
    if (bad.empty()) return;
    std::string names;
    for (const std::string& name : bad) names += (names.empty() ? "" : ", ") + name;
    GAME_LOG("Settings: unreadable, so the defaults are used for: %s", names.c_str());
}

void GameSettings::save() { ve::KeyValueStore::getInstance().setStringForKey(SETTINGS_KEY, settingsToJson(values_)); }

// A level of 50 with the switch on gives 0.125 × 50 / 100 = 0.0625; with the switch off the level
// does not matter.
float GameSettings::musicVolume(bool switchOn) const {
    return switchOn ? MUSIC_VOLUME_ON * static_cast<float>(values_.musicLevel) / SettingsValues::LEVEL_MAX : 0.0f;
}

// Here a level of 50 gives 0.5, as the full effects volume is 1.
float GameSettings::effectsVolume(bool switchOn) const {
    return switchOn ? EFFECTS_VOLUME_ON * static_cast<float>(values_.effectsLevel) / SettingsValues::LEVEL_MAX : 0.0f;
}
