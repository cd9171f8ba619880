#pragma once
#include <string>

#include "data/UserModel.h"
#include "engine/scene/Layer.h"
#include "util/GameDelegate.h"

namespace ve {
class Label;
class Scene;
class Sprite;
}  // namespace ve

/// The first start of a day: a chest opens and the gift's coins fly into the coin box. The gift is
/// credited and saved before this screen (UserModel::creditDailyGift); it only shows it.
class DailyGiftScene : public ve::Layer, public GameDelegate {
public:
    /// A scene showing a gift of creditedCoins, already in the balance.
    static ve::Scene* createScene(int creditedCoins = UserModel::DAILY_GIFT_COINS);
    static DailyGiftScene* create(int creditedCoins = UserModel::DAILY_GIFT_COINS);
    bool init() override;
    void onFirstKeyClick() override;
    void onDoubleKey() override;

    /// Counts the shown balance up from what it was before the gift to the balance.
    void addCoinUpEffect();
    /// Fifty coins fly from around the chest to the coin box.
    void addRandomCoinSp();
    /// The coin sound, eight times an eighth of a second apart.
    void addCoinSound();
    /// The level map after one second.
    void moveToLevelScene();
    /// The words of a gift: "DAY 3 · +500".
    static std::string giftWords(int day, int coins);

private:
    void loadLayer();
    void onCoinArrived(ve::Node* coin);
    /// The balance the count starts from.
    int coinsBeforeGift() const;
    /// Moves on once the last coin has arrived and the count has reached the balance, whichever
    /// comes later, so the player sees the label end on the new balance.
    void moveOnWhenShown();

    int creditedCoins_ = UserModel::DAILY_GIFT_COINS;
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
