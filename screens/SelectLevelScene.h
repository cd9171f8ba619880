#pragma once
#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/scene/Layer.h"
#include "util/GameDelegate.h"
#include "util/GestureDelegate.h"
#include "util/ResourceLoadingDelegate.h"

namespace ve {
class Scene;
class Sprite;
namespace ui {
class Button;
class FocusScope;
}  // namespace ui
}  // namespace ve

/// The level map: eight level buttons a page, arrows and swipes to turn pages, stars and locks.
class SelectLevelScene : public ve::Layer, public GameDelegate, public GestureDelegate, public ResourceLoadingDelegate {
public:
    static ve::Scene* createScene();
    static SelectLevelScene* create();
    /// The pictures the screen shows on opening.
    static const std::vector<std::string>& pictures();
    /// Replaces the running scene with level select once its pictures are here (a browser page
    /// may still be fetching them); the screen before stays up and running meanwhile.
    static void showWhenReady();
    bool init() override;

    void onFirstKeyClick() override;
    void onDoubleKey() override;
    void onGestureSwipe(GESTURE_DIRECTION direction) override;
    void onImageLoaded(float) override {}
    void onImageFinishLoading() override {}
    virtual int getCurrentFirstLv() { return currentFirstLv_; }
    virtual void setCurrentFirstLv(int level) { currentFirstLv_ = level; }
    virtual int getSelectedLv() { return selectedLv_; }
    virtual void setSelectedLv(int level) { selectedLv_ = level; }

    /// Builds the screen: swipes, scenery, back key, the "LEVELS" board and its two page arrows.
    void loadLayer();
    /// Shows the page starting at level (normalised: -7 → 93, ≤0 or 101 → 1, else at most 93).
    bool updateLevels(int level);
    /// The first level of the page a request for level shows.
    static int normaliseFirstLevel(int level);
    /// What a tap on a level's tile does: an open level goes to its loading screen.
    void onLevelButton(int level, bool open);
    /// The button that opens the options screen.
    ve::ui::Button* getSettingsButton() const { return settingsButton_; }

private:
    ve::ui::Button* addLevelButton(int level, bool open, const ve::Vec2& position);
    void turnPage(int by);
    /// Left/Right, Page Up/Down and the d-pad's sides turn the page (the focus keeps its place
    /// on it); Up/Down step through the buttons in reading order.
    void addPageKeys();
    /// The settings button at the top right: opens the options screen over this one.
    void addSettingsButton();
    bool onPageKey(ve::KeyCode key, ve::InputSource source);

    int currentFirstLv_ = 1;
    int selectedLv_ = 0;
    float visibleWidth_ = 0, visibleHeight_ = 0;
    ve::Sprite* board_ = nullptr;
    ve::ui::Button* settingsButton_ = nullptr;
    ve::ui::FocusScope* focusScope_ = nullptr;
    std::vector<int> selectedEnemyTypes_;
};
