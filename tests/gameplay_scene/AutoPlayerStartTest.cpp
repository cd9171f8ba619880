// A level the built-in player cannot start ends the run with a result line instead of running
// without end (a headless --autoplay run used to spin for ever without its player's pictures).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/AssetFolders.h"
#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/LevelLaunch.h"
#include "harness/Harness.h"

TEST(AutoPlayerStart, ALevelWithoutThePlayersPictureEndsTheRunAsFailed) {
    Harness harness;
    ve::FileUtils& files = ve::FileUtils::getInstance();
    files.setSearchResolutionsOrder(assetSubFolders());
    const std::string front = harness.tempDataDir() + "front/";
    std::filesystem::create_directories(front + "image/ninja");
    std::ofstream(front + "image/ninja/Run_000.png") << "not a picture";
    files.addSearchPath(front, true);
    files.purgeCachedEntries();

    EXPECT_FALSE(AutoPlayer::getIsStartFailed());
    testing::internal::CaptureStdout();
    harness.runScene(createLevelLaunchScene(7, true));
    harness.step();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "level 7: cannot start\n");
    EXPECT_TRUE(harness.director()->isEnded());
    EXPECT_TRUE(AutoPlayer::getIsStartFailed());
}
