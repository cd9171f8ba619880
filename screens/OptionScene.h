#pragma once
#include "engine/scene/Layer.h"
#include "util/GameDelegate.h"

namespace ve {
class Scene;
class Sprite;
namespace ui {
class Button;
}
}  // namespace ve
class UserModel;
class ControlsPage;
class PlateButton;
class SettingsPage;

/// The options screen's pages, in the order of their tabs.
enum OPTION_PAGE { OPTION_PAGE_SWITCHES, OPTION_PAGE_SETTINGS, OPTION_PAGE_CONTROLS, OPTION_PAGE_COUNT };

/// Settings: music, sound effects and vibration switches on the first page; volumes, fullscreen
/// and screen shake on the second; the controls on the third. Tabs under the panel turn the
/// pages. The profile and the settings are saved when the screen is left.
class OptionScene : public ve::Layer, public GameDelegate {
public:
    static ve::Scene* createScene();
    static OptionScene* create();
    bool init() override;
    void onFirstKeyClick() override;
    void onDoubleKey() override;

    /// Shows one page (a choice of key being waited for is dropped).
    void showPage(OPTION_PAGE page);
    OPTION_PAGE getPage() const { return page_; }
    SettingsPage* getSettingsPage() const { return settingsPage_; }
    ControlsPage* getControlsPage() const { return controlsPage_; }
    PlateButton* getTab(OPTION_PAGE page) const;

private:
    void loadLayer();
    ve::Node* addSwitchesPage(ve::Sprite* panel, float titleSize);
    void addTabs(ve::Sprite* panel);
    void leave();

    float visibleWidth_ = 0, visibleHeight_ = 0;
    UserModel* user_ = nullptr;
    ve::Node* pages_[OPTION_PAGE_COUNT] = {};
    PlateButton* tabs_[OPTION_PAGE_COUNT] = {};
    SettingsPage* settingsPage_ = nullptr;
    ControlsPage* controlsPage_ = nullptr;
    OPTION_PAGE page_ = OPTION_PAGE_SWITCHES;
};
