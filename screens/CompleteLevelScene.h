#pragma once
#include <string>

#include "engine/Layer.h"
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

    void updateStar(int stars);
    void updateCoin(int coins);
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
