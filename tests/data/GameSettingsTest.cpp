// The player's settings: rebinding with swaps and a reset, the volume levels reaching the mixer, and
// the "SETTINGS" document read back whole or with damaged fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "data/ControlBindings.h"
#include "data/GameSettings.h"
#include "data/UserModel.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"

namespace {

using K = ve::KeyCode;
using GameSettingsTest = SaveFixture;

// All steps work on one object, so each starts from the bindings the step before it left; moving
// or removing a step changes what the later ones should expect.
TEST(ControlBindingsTest, ABoundCodeSwapsWithItsActionAndResetBringsTheDefaultsBack) {
    ControlBindings bindings;
    // A free key: jump takes it alone (Up no longer jumps), nobody swaps.
    BindResult result = bindings.bind(CONTROL_ACTION_JUMP, K::KEY_W);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(result.swappedWith, CONTROL_ACTION_NONE);
    EXPECT_EQ(bindings.codes(CONTROL_ACTION_JUMP, CONTROL_DEVICE_KEYBOARD), ControlBindings::Codes{K::KEY_W});
    EXPECT_EQ(bindings.actionFor(K::UP_ARROW), CONTROL_ACTION_NONE);

    // A key shoot has: shoot gets jump's old key in that place, keeping its other one.
    result = bindings.bind(CONTROL_ACTION_JUMP, K::ENTER);
    EXPECT_EQ(result.swappedWith, CONTROL_ACTION_SHOOT);
    EXPECT_EQ(bindings.codes(CONTROL_ACTION_SHOOT, CONTROL_DEVICE_KEYBOARD),
              (ControlBindings::Codes{K::KEY_F, K::KEY_W}));
    EXPECT_EQ(bindings.actionFor(K::ENTER), CONTROL_ACTION_JUMP);

    // Controller buttons swap among themselves; the keys stay.
    result = bindings.bind(CONTROL_ACTION_PAUSE, K::GAMEPAD_A);
    // The code itself tells which device is meant: A is a controller button, so pause hands over
    // Start, the button it had, and jump's Enter from the step above is untouched.
    EXPECT_EQ(result.swappedWith, CONTROL_ACTION_JUMP);
    EXPECT_EQ(bindings.primary(CONTROL_ACTION_JUMP, CONTROL_DEVICE_CONTROLLER), K::GAMEPAD_START);
    EXPECT_EQ(bindings.primary(CONTROL_ACTION_JUMP, CONTROL_DEVICE_KEYBOARD), K::ENTER);

    // Escape never moves to another action: taking back's place leaves back with none of its own.
    result = bindings.bind(CONTROL_ACTION_BACK, K::KEY_P);
    EXPECT_EQ(result.swappedWith, CONTROL_ACTION_PAUSE);
    EXPECT_TRUE(bindings.codes(CONTROL_ACTION_PAUSE, CONTROL_DEVICE_KEYBOARD).empty());
    // K::BACK is the code named "ESC" on screen. From here until the reset it triggers no action
    // at all.
    EXPECT_EQ(bindings.actionFor(K::BACK), CONTROL_ACTION_NONE);

    // Codes nobody may choose change nothing, nor does binding what an action already has alone.
    for (K refused : {K::BACK, K::F11, K::OTHER, K::NONE})
        EXPECT_FALSE(bindings.bind(CONTROL_ACTION_SHOOT, refused).changed);
    // Jump has held Enter alone since the second step. The changed flag therefore reports a real
    // difference, not whether the code may be bound.
    EXPECT_FALSE(bindings.bind(CONTROL_ACTION_JUMP, K::ENTER).changed);

    bindings.reset();
    // Both sides get their defaults from ControlBindings itself, so this cannot show that the
    // defaults are the intended ones; the lines below pin three of them by name.
    EXPECT_EQ(bindings, ControlBindings());
    EXPECT_EQ(bindings.actionFor(K::UP_ARROW), CONTROL_ACTION_JUMP);
    EXPECT_EQ(bindings.actionFor(K::GAMEPAD_RIGHT_SHOULDER), CONTROL_ACTION_WEAPON_5);
    EXPECT_EQ(bindings.actionFor(K::BACK), CONTROL_ACTION_BACK);
}

TEST(ControlBindingsTest, TheBoundInputIsNamedForTheDeviceInUse) {
    ControlBindings bindings;
    struct Case {
        CONTROL_ACTION action;
        ve::InputSource source;
        const char* name;
    };
    // An action with several keys is named by its first: shoot also has Enter but shows "F". Touch
    // has no key to name and gives an empty text.
    const Case cases[] = {
        {CONTROL_ACTION_JUMP, ve::InputSource::KEYBOARD, "SPACE"},
        {CONTROL_ACTION_JUMP, ve::InputSource::CONTROLLER, "A"},
        {CONTROL_ACTION_JUMP, ve::InputSource::TOUCH, ""},
        {CONTROL_ACTION_WEAPON_1, ve::InputSource::KEYBOARD, "1"},
        {CONTROL_ACTION_WEAPON_1, ve::InputSource::CONTROLLER, "D-PAD UP"},
        {CONTROL_ACTION_WEAPON_5, ve::InputSource::CONTROLLER, "LB"},
        {CONTROL_ACTION_SHOOT, ve::InputSource::KEYBOARD, "F"},
        {CONTROL_ACTION_BACK, ve::InputSource::KEYBOARD, "ESC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boundInputName(bindings, c.action, c.source), c.name) << ControlBindings::actionKey(c.action);
    bindings.bind(CONTROL_ACTION_JUMP, K::KEY_Z);
    EXPECT_EQ(boundInputName(bindings, CONTROL_ACTION_JUMP, ve::InputSource::KEYBOARD), "Z");
}

TEST_F(GameSettingsTest, AVolumeLevelReachesTheMixerAtOnce) {
    UserModel* user = UserModel::getInstance();
    user->setIsMusic(true);
    user->setIsSoundFx(true);
    // A reference into the shared settings, so the writes in the loop change what applySetting()
    // reads.
    SettingsValues& values = GameSettings::getInstance()->values();
    ve::AudioPlayer& audio = ve::AudioPlayer::getInstance();
    struct Case {
        int music, effects;
        bool musicOn, effectsOn;
        float musicVolume, effectsVolume;
    };
    // Music is scaled to an eighth of full volume, effects are not: level 50 gives 0.5 * 0.125 =
    // 0.0625 for music, level 30 gives 0.3 for effects. In the last row the switches are off and
    // silence both, whatever their level of 70.
    const Case cases[] = {
        {100, 100, true, true, 0.125f, 1.0f},
        {50, 30, true, true, 0.0625f, 0.3f},
        {0, 100, true, true, 0.0f, 1.0f},
        {70, 70, false, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        values.musicLevel = c.music;
        values.effectsLevel = c.effects;
        user->setIsMusic(c.musicOn);
        user->setIsSoundFx(c.effectsOn);
        // The levels are plain fields and setting them tells nobody; this call carries them,
        // together with the two switches, to the mixer.
        user->applySetting();
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.musicVolume) << c.music;
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.effectsVolume) << c.effects;
        // The audio engine's sounds take the profile's volume as their gain.
        EXPECT_FLOAT_EQ(user->getAudioVolume(), c.effectsVolume);
    }
}

TEST_F(GameSettingsTest, TheDocumentRoundTripsAndDamagedFieldsFallBackAlone) {
    SettingsValues changed;
    changed.musicLevel = 40;
    changed.effectsLevel = 0;
    changed.fullscreen = true;
    changed.screenShake = false;
    // A negative position is valid and must survive the round trip, unlike the width of 0 refused
    // further down.
    changed.window = {true, -200, 40, 1600, 900};
    changed.bindings.bind(CONTROL_ACTION_JUMP, K::KEY_W);
    changed.bindings.bind(CONTROL_ACTION_SHOOT, K::GAMEPAD_Y);
    std::vector<std::string> bad;
    EXPECT_EQ(settingsFromJson(settingsToJson(changed), bad), changed);
    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(settingsFromJson(settingsToJson(SettingsValues()), bad), SettingsValues());
    EXPECT_TRUE(bad.empty());

    struct Case {
        const char* text;
        std::vector<std::string> bad;
    };
    // Text that is no JSON, or JSON that is no object, is reported as "document". In the last row
    // 150 is out of range, 35 is refused although it lies within 0 to 100, "yes" is not a boolean,
    // and a window without width is dropped as a whole.
    const Case cases[] = {
        {"not json {", {"document"}},
        {"[1, 2]", {"document"}},
        {R"({"version":1,"musicVolume":150,"effectsVolume":35,"fullscreen":"yes","screenShake":false,)"
         R"("window":{"x":1,"y":2,"width":0,"height":5},"keys":{},"buttons":{}})",
         {"musicVolume", "effectsVolume", "fullscreen", "window"}},
    };
    for (const Case& c : cases) {
        // Emptied for each text, so that names left from the one before cannot satisfy the search
        // below.
        bad.clear();
        const SettingsValues read = settingsFromJson(c.text, bad);
        // Looks one way only: each listed name must be reported, but further names in the result
        // do not fail the test.
        for (const std::string& field : c.bad)
            EXPECT_NE(std::find(bad.begin(), bad.end(), field), bad.end()) << c.text << " should name " << field;
        EXPECT_EQ(read.musicLevel, 100);
        EXPECT_FALSE(read.window.known);
        EXPECT_EQ(read.bindings, ControlBindings());
    }

    // One bad action list: that action alone gets its defaults, minus what the others were saved with.
    std::string text = settingsToJson(changed);
    // Has to match the writer's output to the letter, spaces included. If it does not, find()
    // returns npos and replace() throws std::out_of_range.
    const std::string jump = R"("jump":["KEY_W"])";
    text.replace(text.find(jump), jump.size(), R"("jump":["KEY_F", 7])");
    bad.clear();
    const SettingsValues read = settingsFromJson(text, bad);
    // An exact comparison this time: the damage may be reported once, by device section and
    // action, and nothing else may be named with it.
    EXPECT_EQ(bad, std::vector<std::string>{"keys.jump"});
    EXPECT_EQ(read.musicLevel, 40);
    // The 7 spoils the whole list, so the readable KEY_F beside it is not taken either, and jump
    // gets both its default keys. F stays with shoot, which was saved with it.
    EXPECT_EQ(read.bindings.codes(CONTROL_ACTION_JUMP, CONTROL_DEVICE_KEYBOARD),
              (ControlBindings::Codes{K::SPACE, K::UP_ARROW}));
    EXPECT_EQ(read.bindings.actionFor(K::KEY_F), CONTROL_ACTION_SHOOT);
    EXPECT_EQ(read.bindings.actionFor(K::GAMEPAD_Y), CONTROL_ACTION_SHOOT);
}

TEST_F(GameSettingsTest, TheStoreKeepsTheDocumentApartFromTheProfileAndADamagedOneLogsOnce) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local list, so it must be removed before this test
    // returns, as the last line does.
    ve::setLogSink([&](const std::string&, const std::string&, const std::string& text) { lines.push_back(text); });
    ve::setLogEnabled(true);
    GameSettings* settings = GameSettings::getInstance();
    settings->values().musicLevel = 60;
    settings->save();
    UserModel::getInstance()->commitSetting();
    // Both saves have run by now: the profile's text must not mention the volume, and the settings
    // text lies under its own key.
    EXPECT_EQ(stored().find("musicVolume"), std::string::npos);
    const std::string document = store().getStringForKey(SETTINGS_KEY);
    EXPECT_NE(document.find(R"("version":1)"), std::string::npos);

    store().setStringForKey(SETTINGS_KEY, R"({"version":1,"musicVolume":-10,"effectsVolume":"loud"})");
    settings->load();
    // The 60 set above is replaced by the default rather than kept, so a load never leaves old
    // values standing in for unreadable ones here.
    EXPECT_EQ(settings->values().musicLevel, 100);
    int said = 0;
    // Each comparison adds 0 or 1. Two fields are damaged, yet a single line may report them.
    for (const std::string& line : lines) said += line.find("Settings: unreadable") != std::string::npos;
    EXPECT_EQ(said, 1);
    ve::setLogSink(nullptr);
}

}  // namespace
