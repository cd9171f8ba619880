#pragma once
// The first screen: applies the sound switches, reads the body definitions, starts the menu music
// and preloads those of its 93 pictures and 20 sounds already there behind a loading bar, then
// moves on by itself.
#include <chrono>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "util/GameDelegate.h"
#include "util/ResourceLoadingDelegate.h"

namespace ve {
class Label;
class Scene;
namespace ui {
class LoadingBar;
}
}  // namespace ve

/// The first screen (see above); tells the preloader's progress on its bar. A saved game that
/// another program holds locked is waited for with the screen up, the caption saying so after 1 s.
class LoadingScene : public ve::Layer, public GameDelegate, public ResourceLoadingDelegate {
public:
    /// The caption while the screen loads, and while it waits for the saved game.
    static constexpr const char* LOADING_CAPTION = "Loading...";
    static constexpr const char* STORE_WAIT_CAPTION = "Waiting for the saved game\u2026";

    /// A scene holding a new LoadingScene.
    static ve::Scene* createScene();
    static LoadingScene* create();
    /// Stops the preloader from calling back into a screen that is gone.
    ~LoadingScene() override;
    bool init() override;

    void onFirstKeyClick() override;
    void onDoubleKey() override;
    /// Pictures fill the first 90 % of the bar.
    void onImageLoaded(float percent) override;
    void onImageFinishLoading() override;

    /// The 93 pictures preloaded, in order.
    static std::vector<std::string> preloadImages();
    /// The 20 sound effects preloaded, in order.
    static const std::vector<std::string>& preloadSounds();
    void loadSoundEffect();
    void moveToLevelScene();

private:
    void loadLayer();
    /// Once the saved game is open: the sound switches, the body definitions, music, the preload.
    void startLoading();
    /// Each frame while the saved game opens: starts loading once it is open.
    void checkStoreOpened();
    void loadResource();

    ve::ui::LoadingBar* bar_ = nullptr;
    ve::Label* percentLabel_ = nullptr;
    ve::Label* caption_ = nullptr;
    std::chrono::steady_clock::time_point waitStart_;
};
