#pragma once
#include "engine/scene/Layer.h"
#include "util/GameDelegate.h"

namespace ve {
class Label;
class Scene;
class Sprite;
}  // namespace ve

/// The first start of a day: a chest opens, 500 coins are added and fly into the coin box.
class DailyGiftScene : public ve::Layer, public GameDelegate {
public:
    static ve::Scene* createScene();
    static DailyGiftScene* create();
    bool init() override;
    void onFirstKeyClick() override;
    void onDoubleKey() override;

    /// Adds the gift to the balance (saved at once) and counts the shown balance up to it.
    void addCoinUpEffect();
    /// Fifty coins fly from around the chest to the coin box.
    void addRandomCoinSp();
    /// The coin sound, eight times an eighth of a second apart.
    void addCoinSound();
    /// The level map after one second.
    void moveToLevelScene();

private:
    void loadLayer();
    void onCoinArrived(ve::Node* coin);
    /// Moves on once the last coin has arrived and the count has reached the balance, whichever
    /// comes later, so the player sees the label end on the new balance.
    void moveOnWhenShown();

    float visibleWidth_ = 0, visibleHeight_ = 0;
    ve::Label* coinLabel_ = nullptr;
    double shownCoin_ = 0;  // a float cannot count in steps of 25 near a full purse
    ve::Sprite* chest_ = nullptr;
    ve::Sprite* coinBox_ = nullptr;
    int coinsInFlight_ = 0;
    bool coinsLanded_ = false;
    bool countDone_ = false;
    int coinSoundsPlayed_ = 0;
};
