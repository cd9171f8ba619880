/*
 * Checks the player's saved state through its public calls: level stars, shop stock, audio
 * settings, coins and reloading. Each test builds its own UserModel on top of the shared save
 * fixture, whose stored() gives the text that was last saved. Results are mostly read back through
 * getters; the coin pack tests also look at the saved text, and the volume test reads the audio
 * player, a single instance shared by the whole process.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "data/UserModel.h"
#include "engine/base/Log.h"
#include "engine/audio/AudioPlayer.h"

namespace {

using UserModelTest = SaveFixture;

TEST_F(UserModelTest, StarsPerLevel) {
    UserModel model;
    EXPECT_EQ(model.getStarForLevel(0), 9) << "the placeholder";
    EXPECT_EQ(model.getStarForLevel(1), 0);
    EXPECT_EQ(model.getStarForLevel(-1), 0);
    model.updateStarForLevel(1, 2);
    model.updateStarForLevel(2, 3);
    model.updateStarForLevel(2, 1);
    EXPECT_EQ(model.getLevel_stars(), (std::vector<int>{9, 2, 1})) << "a lower result replaces a higher one";

    // "--level 5" can win level 5 first: its stars must not land in level 3's entry.
    model.updateStarForLevel(5, 3);
    // The list index is the level number, so a win on level 5 grows the list to six entries and
    // fills levels 3 and 4 with 0.
    EXPECT_EQ(model.getLevel_stars(), (std::vector<int>{9, 2, 1, 0, 0, 3}));
    EXPECT_EQ(model.getStarForLevel(5), 3);
}

TEST_F(UserModelTest, ShopStockLastsUntilAWonLevel) {
    UserModel model;
    model.onUserBuyShopItem(2);
    model.onUserBuyShopItem(2);
    model.onUserBuyShopItem(9);
    EXPECT_EQ(model.getAmountForItem(2), 2);
    EXPECT_EQ(model.getAmountForItem(9), 1);
    model.resetShopLevelItems();
    // The reset keeps the ten slots and zeroes the counts, so item numbers stay valid as indexes.
    EXPECT_EQ(model.getShop_items(), std::vector<int>(10, 0));
}

TEST_F(UserModelTest, ApplySettingSetsTheAudioVolumes) {
    struct Case {
        bool sound, music;
        float effects, musicVolume;
    };
    ve::AudioPlayer& audio = ve::AudioPlayer::getInstance();
    // Music that is on plays at 0.125, while effects that are on play at full volume.
    for (Case c : {Case{false, true, 0.0f, 0.125f}, Case{true, false, 1.0f, 0.0f}}) {
        UserModel model;
        model.setIsSoundFx(c.sound);
        model.setIsMusic(c.music);
        model.applySetting();
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.effects);
        EXPECT_FLOAT_EQ(model.getAudioVolume(), c.effects);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.musicVolume);
    }
}

TEST_F(UserModelTest, CoinsAddedStayWithinAFullAndAnEmptyPurse) {
    struct Case {
        int balance, added, expected;
    };
    // The sum is clamped to 0..INT_MAX: INT_MAX - 100 plus 500 would overflow and gives INT_MAX,
    // and 3 - 10 gives 0.
    for (Case c : {Case{10, 5, 15}, Case{10, -4, 6}, Case{INT_MAX - 100, 500, INT_MAX}, Case{INT_MAX, INT_MAX, INT_MAX},
                   Case{3, -10, 0}, Case{0, INT_MIN, 0}}) {
        UserModel model;
        model.setCoin(c.balance);
        model.addCoins(c.added);
        EXPECT_EQ(model.getCoin(), c.expected) << c.balance << " + " << c.added;
    }
}

TEST_F(UserModelTest, CoinPacksAreCreditedAndSavedAtOnce) {
    struct Case {
        const char* product;
        int coins;
    };
    for (Case c :
         {Case{"ninja_coin_package_1", 500}, Case{"ninja_coin_package_2", 1500}, Case{"ninja_coin_package_3", 4999}}) {
        UserModel model;
        model.setCoin(10);
        EXPECT_EQ(model.onUserConsumeIAPItem(c.product), c.coins);
        EXPECT_EQ(model.getCoin(), 10 + c.coins);
        EXPECT_EQ(model.getRewardCoin(), c.coins);
        // The trailing comma pins the end of the number, so a balance of 510 can't match a longer
        // one such as 5100.
        EXPECT_NE(stored().find("\"coin\":" + std::to_string(10 + c.coins) + ","), std::string::npos) << c.product;
    }
}

TEST_F(UserModelTest, UnknownProductGrantsNothingAndIsLogged) {
    std::vector<std::string> lines;
    ve::setLogSink([&](const std::string&, const std::string&, const std::string& text) { lines.push_back(text); });
    UserModel model;
    model.setCoin(10);
    // A marker value that no pack grants, so any write to the reward shows up below.
    model.setRewardCoin(-9999);
    EXPECT_EQ(model.onUserConsumeIAPItem("ninja_coin_package_9"), 0);
    // The sink holds a reference to the local lines, so it is taken out before the test returns.
    ve::setLogSink(nullptr);
    EXPECT_EQ(model.getCoin(), 10);
    EXPECT_EQ(model.getRewardCoin(), -9999);
    EXPECT_EQ(stored(), "") << "nothing saved";
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("ninja_coin_package_9"), std::string::npos);
}

TEST_F(UserModelTest, ReloadingDropsUnsavedChanges) {
    UserModel model;
    model.loadSetting();
    model.setCoin(300);
    model.commitSetting();
    model.setCoin(1);
    // This call reads the saved state again, so the uncommitted 1 gives way to the committed 300.
    model.checkIsDailyGift();
    EXPECT_EQ(model.getCoin(), 300);
}

}  // namespace
