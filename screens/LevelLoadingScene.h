#pragma once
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

/// Between choosing a level and playing it: loads the pictures of the level's enemy kinds, then
/// starts the game (or, the very first time, the tutorial).
class LevelLoadingScene : public ve::Layer, public GameDelegate, public ResourceLoadingDelegate {
public:
    static ve::Scene* createScene(const std::vector<int>& enemyKinds);
    static LevelLoadingScene* create();
    /// Stops the preloader from calling back into a screen that is gone.
    ~LevelLoadingScene() override;
    bool init() override;
    void onEnter() override;

    /// The enemy kinds whose pictures to load.
    void setEnemyList(const std::vector<int>& enemyKinds) { enemyKinds_ = enemyKinds; }
    /// Hands the enemy list to the preloader, this screen being told its progress.
    void startConcurrentlyLoading();
    /// The game scene, or the tutorial on the very first start (which is then recorded).
    void goToGameScene();
    void onImageLoaded(float percent) override;
    void onImageFinishLoading() override;
    void onFirstKeyClick() override;
    void onDoubleKey() override;

private:
    void loadLayer();
    float visibleWidth_ = 0, visibleHeight_ = 0;
    ve::ui::LoadingBar* bar_ = nullptr;
    ve::Label* percentLabel_ = nullptr;
    std::vector<int> enemyKinds_;
};
