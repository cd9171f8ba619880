#pragma once
// The player's settings beside the profile: volume levels, fullscreen, screen shake, the window's
// last place and the controls. Kept as a small JSON document of its own under "SETTINGS", so the
// profile's saved form never changes for them.
#include <string>
#include <vector>

#include "data/ControlBindings.h"

/// The store key of the settings document.
inline constexpr const char* SETTINGS_KEY = "SETTINGS";
/// The music volume of the music switch when on, at a level of 100 %.
inline constexpr float MUSIC_VOLUME_ON = 0.125f;
/// The effects volume of the sound-effects switch when on, at a level of 100 %.
inline constexpr float EFFECTS_VOLUME_ON = 1.0f;

/// Where the desktop window was and how large, in screen pixels (known false: never recorded).
struct WindowPlace {
    bool known = false;
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowPlace& other) const = default;
};

/// The settings' values. Levels are percentages from 0 to 100 in steps of LEVEL_STEP.
struct SettingsValues {
    static constexpr int LEVEL_STEP = 10;
    static constexpr int LEVEL_MAX = 100;
    int musicLevel = LEVEL_MAX;
    int effectsLevel = LEVEL_MAX;
    bool fullscreen = false;
    /// The desktop's stand-in for vibration: the window shakes.
    bool screenShake = true;
    WindowPlace window;
    ControlBindings bindings;
    bool operator==(const SettingsValues& other) const = default;
};

/// The document's text (version 1) for values.
std::string settingsToJson(const SettingsValues& values);
/// Values read from a document: each field that is missing, of the wrong type or out of range
/// keeps its default and its name goes into badFields ("document" when the text is no JSON object).
SettingsValues settingsFromJson(const std::string& text, std::vector<std::string>& badFields);

/// The settings of this run: read from the store on first use, written when a screen says so.
class GameSettings {
public:
    /// The single instance; the first call reads the store (a damaged document logs one line).
    static GameSettings* getInstance();

    SettingsValues& values() { return values_; }
    ControlBindings& bindings() { return values_.bindings; }
    /// Writes the document to the store.
    void save();
    /// Reads it again (defaults when there is none).
    void load();

    /// The music volume the mixer gets for the music switch: 0.125 × the level when on.
    float musicVolume(bool switchOn) const;
    /// The effects volume for the sound-effects switch: 1.0 × the level when on.
    float effectsVolume(bool switchOn) const;

private:
    SettingsValues values_;
};
