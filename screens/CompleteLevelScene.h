#pragma once
#include <string>

#include "engine/scene/Layer.h"
#include "util/GameDelegate.h"

namespace ve {
class Scene;
class Sprite;
}  // namespace ve

/// "LEVEL CLEARED!": stars fly in, the balance counts up, six buttons lead on.
class CompleteLevelScene : public ve::Layer, public GameDelegate {
public:
    static ve::Scene* createScene();
    static CompleteLevelScene* create();
    bool init() override;
    void onFirstKeyClick() override;
    void onDoubleKey() override;

    /// Three empty star slots; stars (at most three) fly into them one after another, each
    /// ending in a sound and a particle burst. Three stars unlock the achievement.
    void updateStar(int stars);
    /// The level's coins counted up from 0 in twentieths (one a tick below 20), then a coin pulse.
    void updateCoin(int coins);
    /// A particle system from file at (x, y) on the star background, removed when it has finished.
    void addParticle(const std::string& file, float x, float y);

private:
    void loadLayer();
    void addButtonRow();
    void goToNextLevel();

    float visibleWidth_ = 0, visibleHeight_ = 0;
    ve::Sprite* panel_ = nullptr;
    ve::Sprite* starBackground_ = nullptr;
    int shownCoin_ = 0;
};
