// The options screen's own pages, worked as a player would: opened from level select, volumes
// stepped and heard, keys rebound and swapped with the keyboard and a controller, the settings
// stored apart from the profile when the screen is left.
#include <string>

#include "ScreensFixture.h"
#include "data/GameSettings.h"
#include "data/UserModel.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "screens/ControlsPage.h"
#include "screens/OptionScene.h"
#include "screens/PlateButton.h"
#include "screens/SelectLevelScene.h"
#include "screens/SettingsPage.h"

namespace {

using K = ve::KeyCode;

// Drives the options screen with touches, queued keys and direct page calls, then checks the
// result from outside the page: in the plates' texts, the live settings, the audio player and the
// key-value store.
class OptionPagesTest : public ScreensTest {
protected:
    /// Level select, then its settings button: the options screen over it.
    OptionScene* openFromLevelSelect() {
        harness_->runScene(SelectLevelScene::createScene());
        step(2);
        auto* select = screen<SelectLevelScene>();
        // Null covers both a level select that did not come up and one without the button, so the
        // caller has to assert on the result before using it.
        if (!select || !select->getSettingsButton()) return nullptr;
        tapNode(select->getSettingsButton());
        step(2);
        return screen<OptionScene>();
    }
    void key(K code) {
        // Key events are queued, so a frame is stepped after the press and another after the
        // release. Queued together, both would land in one frame.
        ve::EventDispatcher* events = harness_->director()->getEventDispatcher();
        events->queueKeyPressed(code);
        step();
        events->queueKeyReleased(code);
        step();
    }
    std::string plate(ControlsPage* page, CONTROL_ACTION action, CONTROL_DEVICE device) {
        return page->getPlate(action, device)->getTitleText();
    }
};

TEST_F(OptionPagesTest, LevelSelectOpensTheOptionsAndBackReturnsToIt) {
    OptionScene* options = openFromLevelSelect();
    ASSERT_NE(options, nullptr);
    // Level select has to stay on the stack below the options, otherwise back would have no screen
    // to return to.
    EXPECT_EQ(sceneStackSize(), 2u) << "pushed over level select";
    EXPECT_EQ(options->getPage(), OPTION_PAGE_SWITCHES);
    tapNode(options->getTab(OPTION_PAGE_CONTROLS));
    EXPECT_EQ(options->getPage(), OPTION_PAGE_CONTROLS);
    EXPECT_FALSE(options->getSettingsPage()->isVisible());
    // Back acts on its release, so no press is sent. No plate is waiting for a key here, so it
    // leaves the screen instead of cancelling a choice.
    harness_->releaseBack();
    step(2);
    EXPECT_NE(screen<SelectLevelScene>(), nullptr);
    EXPECT_FALSE(ve::KeyValueStore::getInstance().getStringForKey(SETTINGS_KEY).empty()) << "stored on leaving";
}

TEST_F(OptionPagesTest, AVolumeStepIsHeardAtOnceAndStoredOnLeaving) {
    UserModel::getInstance()->setIsMusic(true);
    UserModel::getInstance()->setIsSoundFx(true);
    harness_->runScene(OptionScene::createScene());
    step(2);
    auto* options = screen<OptionScene>();
    ASSERT_NE(options, nullptr);
    options->showPage(OPTION_PAGE_SETTINGS);
    SettingsPage* page = options->getSettingsPage();
    ve::AudioPlayer& audio = ve::AudioPlayer::getInstance();
    // One step is ten percent, so three steps down from 100 give 70. Music at full level plays at
    // 0.125, and the level scales that figure.
    for (int i = 0; i < 3; ++i) page->stepLevel(SETTINGS_LEVEL_MUSIC, -1);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.125f * 0.7f);
    EXPECT_EQ(page->getLevelLabel(SETTINGS_LEVEL_MUSIC)->getString(), "70 %");
    // Fifteen steps down from 100 would be -50, so this runs past the lower limit and must stop at
    // 0.
    for (int i = 0; i < 15; ++i) page->stepLevel(SETTINGS_LEVEL_EFFECTS, -1);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f) << "no lower than 0 %";
    EXPECT_FLOAT_EQ(UserModel::getInstance()->getAudioVolume(), 0.0f);
    // Twenty steps up from 0 would be 200, so the upper limit has to hold at 100.
    page->stepLevel(SETTINGS_LEVEL_EFFECTS, 20);
    EXPECT_EQ(GameSettings::getInstance()->values().effectsLevel, 100) << "no higher than 100 %";

    // Touching "+10" plays the button's sound after the level has changed.
    page->stepLevel(SETTINGS_LEVEL_EFFECTS, -5);
    // Each of the two levels has a "+10" plate, and they are told apart only by child order: music
    // first, effects second. Changing the order in which the page adds them breaks the index used
    // below.
    std::vector<ve::ui::Button*> plates;
    for (ve::Node* child : page->getChildren())
        if (auto* p = dynamic_cast<PlateButton*>(child); p && p->getTitleText() == "+10") plates.push_back(p);
    ASSERT_EQ(plates.size(), 2u);
    tapNode(plates[1]);
    // The five steps down left 50, so one touch of "+10" gives 60.
    EXPECT_EQ(GameSettings::getInstance()->values().effectsLevel, 60);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.6f);
    EXPECT_EQ(audio.getLastEffect(), "Button_2.mp3");

    page->flip(SETTINGS_SWITCH_SHAKE);
    EXPECT_FALSE(GameSettings::getInstance()->values().screenShake);
    // Changes act on the live settings at once but reach the store only when the screen is left.
    // This check therefore has to come before the back key.
    EXPECT_TRUE(ve::KeyValueStore::getInstance().getStringForKey(SETTINGS_KEY).empty()) << "nothing stored yet";
    harness_->releaseBack();
    step(2);
    std::vector<std::string> bad;
    // Parsing the stored text, instead of asking GameSettings again, shows that the values were
    // really written and not just held in memory.
    const SettingsValues stored = settingsFromJson(ve::KeyValueStore::getInstance().getStringForKey(SETTINGS_KEY), bad);
    EXPECT_EQ(stored.musicLevel, 70);
    EXPECT_EQ(stored.effectsLevel, 60);
    EXPECT_FALSE(stored.screenShake);
    // The profile has its own key and must not carry the volume. The check also holds if no
    // profile was saved, since an empty text contains nothing.
    EXPECT_EQ(ve::KeyValueStore::getInstance().getStringForKey("SAVE_DATA").find("musicVolume"), std::string::npos);
}

TEST_F(OptionPagesTest, AKeyChosenForAnActionSwapsWithItsOwnerAndEscapeCancels) {
    ve::ui::FocusNavigator::getInstance().install();
    harness_->runScene(OptionScene::createScene());
    step(2);
    auto* options = screen<OptionScene>();
    ASSERT_NE(options, nullptr);
    options->showPage(OPTION_PAGE_CONTROLS);
    ControlsPage* page = options->getControlsPage();
    EXPECT_EQ(plate(page, CONTROL_ACTION_JUMP, CONTROL_DEVICE_KEYBOARD), "SPACE, UP");
    EXPECT_EQ(plate(page, CONTROL_ACTION_WEAPON_5, CONTROL_DEVICE_CONTROLLER), "LB, RB");

    // A touch on jump's key, then F: shoot had F and takes Space in exchange.
    tapNode(page->getPlate(CONTROL_ACTION_JUMP, CONTROL_DEVICE_KEYBOARD));
    EXPECT_TRUE(page->isWaiting());
    EXPECT_EQ(page->getMessage(), "Press a key for Jump (Esc cancels)");
    key(K::KEY_F);
    EXPECT_FALSE(page->isWaiting());
    EXPECT_EQ(plate(page, CONTROL_ACTION_JUMP, CONTROL_DEVICE_KEYBOARD), "F");
    // Shoot had F and ENTER. SPACE takes the place of F and ENTER stays, while jump is left with F
    // alone, so UP is no longer on its plate.
    EXPECT_EQ(plate(page, CONTROL_ACTION_SHOOT, CONTROL_DEVICE_KEYBOARD), "SPACE, ENTER");
    EXPECT_EQ(page->getMessage(), "Jump: F. Swapped: Shoot now has SPACE, ENTER");

    // Escape while waiting cancels and does not leave the screen; a key of the other kind waits on.
    page->choose(CONTROL_ACTION_PAUSE, CONTROL_DEVICE_CONTROLLER);
    key(K::KEY_Q);
    EXPECT_TRUE(page->isWaiting()) << "a key does not answer the controller column";
    key(K::BACK);
    EXPECT_FALSE(page->isWaiting());
    // The pointers are compared, so a newly made options screen would not pass for the one that
    // was open.
    EXPECT_EQ(screen<OptionScene>(), options) << "Escape only cancelled the choice";
    EXPECT_EQ(plate(page, CONTROL_ACTION_PAUSE, CONTROL_DEVICE_CONTROLLER), "START");

    // The controller's way: the focus on pause's button plate, A, then Y.
    page->choose(CONTROL_ACTION_PAUSE, CONTROL_DEVICE_CONTROLLER);
    key(K::GAMEPAD_Y);
    EXPECT_EQ(GameSettings::getInstance()->bindings().actionFor(K::GAMEPAD_Y), CONTROL_ACTION_PAUSE);
    // No swap is named in the message, unlike for jump above, because Y was taken from no other
    // action.
    EXPECT_EQ(page->getMessage(), "Pause: Y");

    tapNode(page->getResetPlate());
    // Default-constructed bindings are the factory set, so this one comparison covers keyboard and
    // controller for every action, not just the two changed here.
    EXPECT_EQ(GameSettings::getInstance()->bindings(), ControlBindings());
    EXPECT_EQ(plate(page, CONTROL_ACTION_JUMP, CONTROL_DEVICE_KEYBOARD), "SPACE, UP");
    // The navigator is a single shared object, so it is taken out again to keep it from handling
    // keys in later tests.
    ve::ui::FocusNavigator::getInstance().uninstall();
}

TEST_F(OptionPagesTest, TheControlsAreWorkedByTheFocusAlone) {
    ve::ui::FocusNavigator& focus = ve::ui::FocusNavigator::getInstance();
    focus.install();
    harness_->runScene(OptionScene::createScene());
    step(2);
    auto* options = screen<OptionScene>();
    ASSERT_NE(options, nullptr);
    // The tabs take the focus like every button: Enter on "CONTROLS" turns the page.
    focus.focus(options->getTab(OPTION_PAGE_CONTROLS));
    key(K::ENTER);
    step(2);
    ASSERT_EQ(options->getPage(), OPTION_PAGE_CONTROLS);
    ControlsPage* page = options->getControlsPage();
    focus.focus(page->getPlate(CONTROL_ACTION_JUMP, CONTROL_DEVICE_CONTROLLER));
    // A presses the focused plate and is also jump's present button. The page must still be
    // waiting afterwards, which shows that the press that opened the choice was not taken as its
    // answer.
    key(K::GAMEPAD_A);
    step(2);
    ASSERT_TRUE(page->isWaiting());
    key(K::GAMEPAD_B);
    EXPECT_FALSE(page->isWaiting());
    // B belonged to back, so the two actions trade: jump gets B and back gets jump's old A.
    EXPECT_EQ(GameSettings::getInstance()->bindings().actionFor(K::GAMEPAD_B), CONTROL_ACTION_JUMP);
    EXPECT_EQ(GameSettings::getInstance()->bindings().actionFor(K::GAMEPAD_A), CONTROL_ACTION_BACK);
    EXPECT_EQ(screen<OptionScene>(), options) << "B was taken as the new button, not as back";
    focus.uninstall();
}

}  // namespace
