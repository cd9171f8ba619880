#pragma once
// The player's profile in memory. Changes reach storage only through commitSetting().
#include <string>
#include <vector>

namespace ve {
class Node;
}

/// Coins, switches, health, open levels, stars, shop stock and the host's flags. The game uses the
/// one instance of getInstance(); tests may make their own.
class UserModel {
public:
    /// Full health.
    static constexpr int MAX_PLAYER_BLOOD = 35;
    /// The coins of the daily gift.
    static constexpr int DAILY_GIFT_COINS = 500;
    /// Number of shop items (five reload boosts, five power boosts).
    static constexpr int SHOP_ITEM_COUNT = 10;

    /// The single instance; the first call loads the saved profile.
    static UserModel* getInstance();

    /// The initial values, nothing loaded.
    UserModel();
    virtual ~UserModel() = default;

    virtual int getCoin();
    virtual void setCoin(int coin);
    virtual bool getIsSoundFx();
    virtual void setIsSoundFx(bool on);
    virtual bool getIsMusic();
    virtual void setIsMusic(bool on);
    virtual bool getIsVibrate();
    virtual void setIsVibrate(bool on);
    virtual bool getIsFirstOpen();
    virtual void setIsFirstOpen(bool firstOpen);
    virtual bool getIsRewardedVideoAdReady();
    virtual void setIsRewardedVideoAdReady(bool ready);
    virtual bool getIsDailyGift();
    virtual void setIsDailyGift(bool gift);
    virtual float getAudioVolume();
    virtual void setAudioVolume(float volume);
    virtual int getPlayerBlood();
    virtual void setPlayerBlood(int blood);
    virtual int getMaxOpenLv();
    virtual void setMaxOpenLv(int level);
    virtual int getRewardCoin();
    virtual void setRewardCoin(int coins);
    /// Entry n holds the stars of level n; entry 0 is a placeholder (9).
    virtual std::vector<int> getLevel_stars();
    virtual void setLevel_stars(std::vector<int> stars);
    virtual std::vector<int> getShop_items();
    virtual void setShop_items(std::vector<int> items);
    /// The screen refreshed when coins arrive from a purchase (not owned; may be null). If it
    /// implements CoinDisplayDelegate it is told to show the new balance.
    virtual ve::Node* getCoinHandler();
    virtual void setCoinHandler(ve::Node* handler);
    virtual std::string getCoinPack1Price();
    virtual void setCoinPack1Price(std::string price);
    virtual std::string getCoinPack2Price();
    virtual void setCoinPack2Price(std::string price);
    virtual std::string getCoinPack3Price();
    virtual void setCoinPack3Price(std::string price);

    /// Adds coins (a negative amount takes them away), the balance kept within 0 to INT_MAX so a
    /// full purse neither wraps into a negative one nor loses what it held.
    void addCoins(int coins);
    /// Stars of a level, 0 when it has no entry (also for a negative level).
    int getStarForLevel(int level);
    /// Replaces the level's entry (also with a lower value); entries missing below it read 0 stars.
    /// A level outside 0 to LEVEL_COUNT is ignored.
    void updateStarForLevel(int level, int stars);
    /// One more of shop item 0..9.
    void onUserBuyShopItem(int item);
    int getAmountForItem(int item);
    void resetShopLevelItems();
    /// Writes the whole profile to storage.
    void commitSetting();
    /// Replaces the saved fields with the stored profile and recomputes isDailyGift.
    void loadSetting();
    /// Effects volume 1 or 0 by isSoundFx (also kept in audioVolume), music 0.125 or 0 by isMusic,
    /// each times the player's volume level (GameSettings).
    void applySetting();
    /// The music part of applySetting.
    void applyMusicVolume();
    /// The effects part of applySetting.
    void applyEffectsVolume();
    /// loadSetting(), then isDailyGift.
    bool checkIsDailyGift();
    /// Credits today's gift (DAILY_GIFT_COINS and full health) and saves it in the one write that
    /// records today's date, so whatever exit follows, the day's gift is credited exactly once.
    /// Returns the coins added (fewer when the purse is nearly full).
    int creditDailyGift();
    /// Credits a bought coin pack, saves and returns the coins granted (0 for an unknown id).
    int onUserConsumeIAPItem(const std::string& productId);
    /// The coins a coin pack's product id gives, 0 when the id is unknown.
    static int coinsForProduct(const std::string& productId);

private:
    int coin_ = 0;
    bool isSoundFx_ = true;
    bool isMusic_ = true;
    bool isVibrate_ = true;
    bool isFirstOpen_ = false;
    bool isRewardedVideoAdReady_ = false;
    bool isDailyGift_ = false;
    float audioVolume_ = 1.0f;
    int playerBlood_ = 0;
    int maxOpenLv_ = 0;
    int rewardCoin_ = 0;
    std::vector<int> level_stars_{9};
    std::vector<int> shop_items_ = std::vector<int>(SHOP_ITEM_COUNT, 0);
    ve::Node* coinHandler_ = nullptr;
    std::string coinPack1Price_ = "2 $";
    std::string coinPack2Price_ = "5 $";
    std::string coinPack3Price_ = "10 $";
};
