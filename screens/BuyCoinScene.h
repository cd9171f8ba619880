#pragma once
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "util/UiKit.h"
#include "util/GameDelegate.h"
#include "util/NativeCallbackDelegate.h"

namespace ve {
class Label;
class Scene;
class Sprite;
}  // namespace ve

/// The coin store ("BUY_COIN_LAYER"): a free video pack and three coin packs bought through the host.
class BuyCoinScene : public ve::Layer, public GameDelegate, public NativeCallbackDelegate {
public:
    static ve::Scene* createScene();
    static BuyCoinScene* create();
    /// The plus button right of a coin box (scale 0.475): opens the coin store on top.
    static void addOpenButton(ve::Node* parent, const uikit::CoinBox& coinBox);
    bool init() override;
    void onFirstKeyClick() override;
    void onDoubleKey() override;

    /// The three store product ids, in pack order.
    static std::vector<std::string> getProductList();
    /// Coins were added to the profile: count them up and fly coins.
    void onUserBuyCoin(int coins) override;
    /// Hides the hourglass.
    void onPurchaseFail() override;
    /// The video's reward: added to the balance, saved, kept as the reward coin.
    void onAdmobRewarded(int reward) override;
    /// A video closed: shows a reward that came, else only hides the hourglass.
    void onAdmobRewardedClosed() override;
    /// Presses pack i (what touching it does).
    void pressPack(int pack);
    ve::Sprite* getWaitingAnimation() const { return hourglass_; }

private:
    void loadLayer();
    void addLoadingAnimation();
    void loadAllItems();
    void countTick();
    void addCoinFlyingAnimation(float x, float y);
    void addRandomCoinEffect();
    void leave();

    float visibleWidth_ = 0, visibleHeight_ = 0;
    ve::Sprite* panel_ = nullptr;
    ve::Sprite* coinBox_ = nullptr;
    ve::Label* coinLabel_ = nullptr;
    ve::Sprite* hourglass_ = nullptr;
    double shownCoin_ = 0, coinStep_ = 0;  // a float stops counting near a full purse
    int targetCoin_ = 0;
    unsigned tickCount_ = 0;
    float flyStartX_ = 0, flyStartY_ = 0;
};
