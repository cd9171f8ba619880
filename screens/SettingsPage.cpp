/*
 * Lays out the volume and switch rows and keeps them in step with the shared settings. The widgets
 * are built once by addRows(); after that stepLevel() and flip() change the values in
 * GameSettings, apply them, and call refresh(), which reads everything back and redraws it.
 * update() watches for a fullscreen change made outside the page.
 */
#include "screens/SettingsPage.h"

#include <algorithm>
#include <string>

#include "data/GameSettings.h"
#include "data/UserModel.h"
#include "engine/loop/Director.h"
#include "engine/render/RenderView.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "screens/PlateButton.h"
#include "util/UiKit.h"

namespace {

/// Sizes and places as shares of the panel.
constexpr float TEXT_SIZE = 0.045f;
constexpr float LABEL_X = 0.10f;
constexpr float MINUS_X = 0.55f, VALUE_X = 0.69f, PLUS_X = 0.83f;
constexpr float FIRST_ROW_Y = 0.72f;
constexpr float ROW_STEP = 0.15f;

/// A volume row: its label and its level in the settings.
struct LevelRow {
    const char* label;
    // Pointers to members let stepLevel() and refresh() treat the volumes alike: this one picks
    // the value in the settings, the next the UserModel call that makes it heard.
    int SettingsValues::*level;
    void (UserModel::*apply)();
};
// Indexed by SETTINGS_LEVEL, so the order must match that enum.
const LevelRow LEVEL_ROWS[SETTINGS_LEVEL_COUNT] = {
    {"Music volume", &SettingsValues::musicLevel, &UserModel::applyMusicVolume},
    {"Effects volume", &SettingsValues::effectsLevel, &UserModel::applyEffectsVolume},
};
// Indexed by SETTINGS_SWITCH, in the enum's order.
const char* const SWITCH_LABELS[SETTINGS_SWITCH_COUNT] = {"Fullscreen", "Screen shake"};

SettingsValues& values() { return GameSettings::getInstance()->values(); }

// Null when there is no view or it draws offscreen; callers then work with the stored setting
// alone.
ve::RenderView* windowView() {
    ve::RenderView* view = ve::Director::getInstance()->getRenderView();
    return view && !view->isOffscreen() ? view : nullptr;
}

/// Whether a switch is on now: a window tells its own fullscreen (F11 may have changed it).
bool isOn(SETTINGS_SWITCH which) {
    if (which == SETTINGS_SWITCH_SHAKE) return values().screenShake;
    ve::RenderView* view = windowView();
    return view ? view->isFullscreen() : values().fullscreen;
}

}  // namespace

const char* optionSwitchImage(bool on) { return on ? "on_btn.png" : "off_btn.png"; }

SettingsPage* SettingsPage::create(const ve::Size& panel) { return ve::createObject<SettingsPage>(panel); }

bool SettingsPage::init(const ve::Size& panel) {
    if (!ve::Node::init()) return false;
    addRows(panel);
    refresh();
    scheduleUpdate();
    return true;
}

void SettingsPage::addRows(const ve::Size& panel) {
    const float text = TEXT_SIZE * panel.width;
    // Row 0 is the top one at 0.72 of the height and each row is 0.15 lower, so row 3 stands at
    // 0.27.
    auto at = [&](float x, float row) {
        return ve::Vec2(x * panel.width, (FIRST_ROW_Y - ROW_STEP * row) * panel.height);
    };
    auto addRowLabel = [&](const char* label, float row) {
        uikit::addLabel(this, {label, "fonts/arial_black.ttf", text, ve::Color3B::WHITE, static_cast<int>(0.08f * text),
                               ve::Vec2(0, 0.5f), at(LABEL_X, row)});
    };
    for (int l = 0; l < SETTINGS_LEVEL_COUNT; ++l) {
        const auto level = static_cast<SETTINGS_LEVEL>(l);
        const float row = static_cast<float>(l);
        addRowLabel(LEVEL_ROWS[l].label, row);
        const float plate = 2.2f * text;
        addChild(PlateButton::create(
            {"-10", text, plate, ve::Vec2(0.5f, 0.5f), at(MINUS_X, row), [this, level] { stepLevel(level, -1); }}));
        addChild(PlateButton::create(
            {"+10", text, plate, ve::Vec2(0.5f, 0.5f), at(PLUS_X, row), [this, level] { stepLevel(level, 1); }}));
        // Left empty here; init() calls refresh() right after the rows are built, which fills in
        // the percentage.
        levelLabels_[l] =
            uikit::addLabel(this, {"", uikit::TITLE_FONT, text, ve::Color3B::WHITE, static_cast<int>(0.15f * text),
                                   ve::Vec2(0.5f, 0.5f), at(VALUE_X, row)});
    }
    for (int s = 0; s < SETTINGS_SWITCH_COUNT; ++s) {
        const auto which = static_cast<SETTINGS_SWITCH>(s);
        // The switches continue below the volumes: with two volumes, the first switch is row 2.
        const float row = static_cast<float>(SETTINGS_LEVEL_COUNT + s);
        addRowLabel(SWITCH_LABELS[s], row);
        ve::ui::Button* button =
            uikit::makeButton(optionSwitchImage(isOn(which)), ve::Vec2(0.5f, 0.5f), at(VALUE_X, row), [this, which] {
                uikit::playButtonSound();
                flip(which);
            });
        addChild(button);
        switches_[s] = button;
    }
}

void SettingsPage::stepLevel(SETTINGS_LEVEL level, int steps) {
    // Also refuses SETTINGS_LEVEL_COUNT, which would index past the table.
    if (level < 0 || level >= SETTINGS_LEVEL_COUNT) return;
    int& value = values().*LEVEL_ROWS[level].level;
    // At the limits a step is cut short: 95 and one step of 10 gives 100, and another press leaves
    // it there.
    value = std::clamp(value + steps * SettingsValues::LEVEL_STEP, 0, SettingsValues::LEVEL_MAX);
    (UserModel::getInstance()->*LEVEL_ROWS[level].apply)();
    refresh();
}

void SettingsPage::flip(SETTINGS_SWITCH which) {
    // Starts from what isOn() reports, not from the stored flag, which may be out of date after
    // F11; otherwise the first press could ask for the state the window already has.
    const bool on = !isOn(which);
    if (which == SETTINGS_SWITCH_SHAKE) {
        values().screenShake = on;
    } else {
        // Stored even when there is no window to switch.
        values().fullscreen = on;
        if (ve::RenderView* view = windowView()) view->setFullscreen(on);
    }
    refresh();
}

void SettingsPage::update(float) {
    // F11 or Alt+Enter may switch fullscreen while the page shows.
    if (isOn(SETTINGS_SWITCH_FULLSCREEN) != shownFullscreen_) refresh();
}

// Safe to call for a partly built page: labels and buttons that are null are skipped.
void SettingsPage::refresh() {
    for (int l = 0; l < SETTINGS_LEVEL_COUNT; ++l)
        if (ve::Label* label = levelLabels_[l]) label->setString(uikit::decimal(values().*LEVEL_ROWS[l].level) + " %");
    for (int s = 0; s < SETTINGS_SWITCH_COUNT; ++s) {
        ve::ui::Button* button = switches_[s];
        if (!button) continue;
        const char* image = optionSwitchImage(isOn(static_cast<SETTINGS_SWITCH>(s)));
        button->loadTextureNormal(image);
    }
    // Remembers the state the picture now shows. update() compares against it, so the page is
    // redrawn on a change and not in each frame.
    shownFullscreen_ = isOn(SETTINGS_SWITCH_FULLSCREEN);
}
