/*
 * Holds the player's profile in memory and applies the rules for changing it. The plain setters
 * store what they get, while the methods for coins, stars and shop items check ranges. Changes
 * stay in memory until commitSetting hands the model to UserDataController; loadSetting goes the
 * other way and overwrites the saved fields. Crediting a gift or a purchase changes the model
 * first and commits before returning, so the stored text includes the new coins.
 */
#include "data/UserModel.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <utility>

#include "data/GameSettings.h"
#include "data/GameTables.h"
#include "data/UserDataController.h"
#include "engine/scene/Node.h"
#include "engine/audio/AudioPlayer.h"
#include "util/CoinDisplayDelegate.h"
#include "util/GameLog.h"
#include "util/SingletonSlot.h"

namespace {

struct CoinPack {
    const char* productId;
    int coins;
};

// A pack must be worth more than 0 coins, since coinsForProduct uses 0 to say that an id is
// unknown.
constexpr std::array<CoinPack, 3> COIN_PACKS = {{
    {"ninja_coin_package_1", 500},
    {"ninja_coin_package_2", 1500},
    {"ninja_coin_package_3", 4999},
}};

bool isShopItem(int item) { return item >= 0 && item < UserModel::SHOP_ITEM_COUNT; }

}  // namespace

UserModel* UserModel::getInstance() {
    return SingletonSlot<UserModel>::get([] {
        auto* model = new UserModel();
        // Loading inside the factory means the first caller already gets the stored profile. The
        // load works on this pointer and must not call getInstance(), whose instance is still
        // being made.
        model->loadSetting();
        return model;
    });
}

UserModel::UserModel() = default;

int UserModel::getCoin() { return coin_; }
void UserModel::setCoin(int coin) { coin_ = coin; }
bool UserModel::getIsSoundFx() { return isSoundFx_; }
void UserModel::setIsSoundFx(bool on) { isSoundFx_ = on; }
bool UserModel::getIsMusic() { return isMusic_; }
void UserModel::setIsMusic(bool on) { isMusic_ = on; }
bool UserModel::getIsVibrate() { return isVibrate_; }
void UserModel::setIsVibrate(bool on) { isVibrate_ = on; }
bool UserModel::getIsFirstOpen() { return isFirstOpen_; }
void UserModel::setIsFirstOpen(bool firstOpen) { isFirstOpen_ = firstOpen; }
bool UserModel::getIsRewardedVideoAdReady() { return isRewardedVideoAdReady_; }
void UserModel::setIsRewardedVideoAdReady(bool ready) { isRewardedVideoAdReady_ = ready; }
bool UserModel::getIsDailyGift() { return isDailyGift_; }
void UserModel::setIsDailyGift(bool gift) { isDailyGift_ = gift; }
float UserModel::getAudioVolume() { return audioVolume_; }
void UserModel::setAudioVolume(float volume) { audioVolume_ = volume; }
int UserModel::getPlayerBlood() { return playerBlood_; }
void UserModel::setPlayerBlood(int blood) { playerBlood_ = blood; }
int UserModel::getMaxOpenLv() { return maxOpenLv_; }
void UserModel::setMaxOpenLv(int level) { maxOpenLv_ = level; }
int UserModel::getRewardCoin() { return rewardCoin_; }
void UserModel::setRewardCoin(int coins) { rewardCoin_ = coins; }
// Returns a copy, so changing the result does not change the model; a single result is stored with
// updateStarForLevel.
std::vector<int> UserModel::getLevel_stars() { return level_stars_; }
void UserModel::setLevel_stars(std::vector<int> stars) { level_stars_ = std::move(stars); }
std::vector<int> UserModel::getShop_items() { return shop_items_; }
void UserModel::setShop_items(std::vector<int> items) { shop_items_ = std::move(items); }
ve::Node* UserModel::getCoinHandler() { return coinHandler_; }
void UserModel::setCoinHandler(ve::Node* handler) { coinHandler_ = handler; }
std::string UserModel::getCoinPack1Price() { return coinPack1Price_; }
void UserModel::setCoinPack1Price(std::string price) { coinPack1Price_ = std::move(price); }
std::string UserModel::getCoinPack2Price() { return coinPack2Price_; }
void UserModel::setCoinPack2Price(std::string price) { coinPack2Price_ = std::move(price); }
std::string UserModel::getCoinPack3Price() { return coinPack3Price_; }
void UserModel::setCoinPack3Price(std::string price) { coinPack3Price_ = std::move(price); }

// The sum is made in 64 bits so it cannot overflow, then kept within 0 and INT_MAX: 2147483600 +
// 100 ends at 2147483647. A negative amount takes coins away, and 50 - 80 ends at 0, so a caller
// who spends must check the balance first.
void UserModel::addCoins(int coins) {
    const long long balance = static_cast<long long>(getCoin()) + coins;
    setCoin(static_cast<int>(std::clamp<long long>(balance, 0, INT_MAX)));
}

int UserModel::getStarForLevel(int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= level_stars_.size()) return 0;
    return level_stars_[level];
}

void UserModel::updateStarForLevel(int level, int stars) {
    assert(level >= 0 && level <= LEVEL_COUNT);
    // Repeats the assert for builds where asserts are compiled out; a bad level would otherwise
    // index or grow the list wrongly.
    if (level < 0 || level > LEVEL_COUNT) return;
    // A level started straight from the command line can be won before the ones below it; those
    // get 0 stars so the result still lands in its own entry.
    if (static_cast<std::size_t>(level) >= level_stars_.size()) level_stars_.resize(level + 1, 0);
    level_stars_[level] = stars;
}

void UserModel::onUserBuyShopItem(int item) {
    assert(isShopItem(item));
    // setShop_items accepts a list of any size, so the size is checked before indexing; with a
    // wrong one the purchase is not counted.
    if (!isShopItem(item) || shop_items_.size() != SHOP_ITEM_COUNT) return;
    ++shop_items_[item];
}

int UserModel::getAmountForItem(int item) {
    assert(isShopItem(item));
    if (!isShopItem(item) || shop_items_.size() != SHOP_ITEM_COUNT) return 0;
    return shop_items_[item];
}

void UserModel::resetShopLevelItems() {
    logEnter("void UserModel::resetShopLevelItems()");
    // Also gives the list the size that buying and counting rely on. These amounts are not part of
    // the save document.
    shop_items_.assign(SHOP_ITEM_COUNT, 0);
}

void UserModel::commitSetting() {
    logEnter("void UserModel::commitSetting()");
    UserDataController::getInstace()->saveUserGame(this);
}

void UserModel::loadSetting() {
    logEnter("void UserModel::loadSetting()");
    UserDataController::getInstace()->loadUserLastGame(this);
}

void UserModel::applySetting() {
    logEnter("void UserModel::applySetting()");
    applyEffectsVolume();
    applyMusicVolume();
}

void UserModel::applyMusicVolume() {
    ve::AudioPlayer::getInstance().setBackgroundMusicVolume(GameSettings::getInstance()->musicVolume(getIsMusic()));
}

void UserModel::applyEffectsVolume() {
    const float effects = GameSettings::getInstance()->effectsVolume(getIsSoundFx());
    ve::AudioPlayer::getInstance().setEffectsVolume(effects);
    // The stored volume is the one for effects; the music volume goes to the player only.
    setAudioVolume(effects);
}

bool UserModel::checkIsDailyGift() {
    logEnter("bool UserModel::checkIsDailyGift()");
    // Reading the store again compares the saved date with today's, but also replaces saved fields
    // such as coins, so changes not yet committed are lost. Each save carries today's date, so the
    // check has to come before the day's first save.
    loadSetting();
    return getIsDailyGift();
}

int UserModel::creditDailyGift() {
    logEnter("int UserModel::creditDailyGift()");
    const int before = getCoin();
    addCoins(DAILY_GIFT_COINS);
    setPlayerBlood(MAX_PLAYER_BLOOD);
    setIsDailyGift(false);
    // The save stamps today's date, which keeps a later load on the same day from offering the
    // gift again.
    commitSetting();
    // The difference is what was really added, which is less than the full gift when the balance
    // reaches its cap.
    return getCoin() - before;
}

int UserModel::coinsForProduct(const std::string& productId) {
    for (const CoinPack& pack : COIN_PACKS) {
        if (productId == pack.productId) return pack.coins;
    }
    return 0;
}

int UserModel::onUserConsumeIAPItem(const std::string& productId) {
    logEnter("int UserModel::onUserConsumeIAPItem(const std::string&)");
    int coins = coinsForProduct(productId);
    if (coins == 0) {
        GAME_LOG("unknown product id, nothing credited: %s", productId.c_str());
        return 0;
    }
    addCoins(coins);
    setRewardCoin(coins);
    commitSetting();
    // The cast gives null when no handler is set or the node shows no coins; the purchase is saved
    // by then either way.
    if (auto* display = dynamic_cast<CoinDisplayDelegate*>(getCoinHandler())) display->updateCoinValue();
    return coins;
}
