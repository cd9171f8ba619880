// A level started from the command line is set up as one reached through the menus.
#include <gtest/gtest.h>

#include "data/AssetFolders.h"
#include "engine/files/FileUtils.h"
#include "engine/audio/AudioPlayer.h"
#include "data/UserModel.h"
#include "gameplay/LevelLaunch.h"
#include "harness/Harness.h"

TEST(LevelLaunch, PlaysTheMusicTheMenusWouldHaveStarted) {
    Harness harness;
    ve::FileUtils::getInstance().setSearchResolutionsOrder(assetSubFolders());
    ve::AudioPlayer& audio = ve::AudioPlayer::getInstance();
    audio.stopBackgroundMusic();
    harness.runScene(createLevelLaunchScene(3, false));
    harness.step(2);
    EXPECT_EQ(audio.getCurrentMusic(), "A_Thousand_Swords.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
}

TEST(LevelLaunch, AStraightStartSkipsTheTutorialForGoodSoLevelSelectGoesToTheGame) {
    // A first start whose level was chosen on the command line: the next level picked from the
    // menus must not open the tutorial.
    Harness harness;
    ve::FileUtils::getInstance().setSearchResolutionsOrder(assetSubFolders());
    UserModel* user = UserModel::getInstance();
    user->setIsFirstOpen(true);
    harness.runScene(createLevelLaunchScene(5, false));
    harness.step();
    EXPECT_FALSE(user->getIsFirstOpen());
    user->loadSetting();  // as the next start reads it
    EXPECT_FALSE(user->getIsFirstOpen());
}
