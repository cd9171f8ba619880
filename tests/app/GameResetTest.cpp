/*
 * Fills a row of singletons and hooks with recognisable values, calls resetGameState while the
 * first harness is still alive, and then checks that none of those values can be read back. The
 * first checks run after that harness has ended and before another exists, so they see the bare
 * state that a run leaves. The second harness then brings up the profile, whose coin, level and
 * gem count must not be the old ones.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameLaunchOptions.h"
#include "app/GameReset.h"
#include "data/DateUtils.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/base/AppName.h"
#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "gameplay/entities/GemController.h"
#include "gameplay/entities/PhysicsShapeCache.h"
#include "harness/Harness.h"
#include "host/Host.h"
#include "host/recording/RecordingHost.h"

namespace {

// What a test (or a run) leaves behind must not reach the next one: after the reset every
// singleton and hook is as a new process finds it.
TEST(GameReset, LeavesNothingOfTheLastRunBehind) {
    {
        Harness harness;
        UserModel::getInstance()->setCoin(4321);
        LevelModel::getInstance()->setLevel(57);
        GemController::getInstance()->setGemCount(9);
        PhysicsShapeCache::getInstance()->addShapesWithFile(PhysicsShapeCache::BODY_FILE);
        GameLaunchOptions options;
        options.level = 12;
        options.autoplay = true;
        GameLaunchOptions::set(options);
        // One day after the epoch lies in 1970 in any time zone, which is why the check after the
        // reset compares the year with "1970".
        DateUtils::setClock([] { return std::time_t{86400}; });
        ve::AnimationCache::getInstance().addAnimation(ve::Animation::create(), "walk");
        ve::FileUtils::getInstance().setSearchResolutionsOrder({"image"});
        ve::KeyValueStore::getInstance().setStringForKey("left", "over");
        Host::setCurrent(nullptr);
        resetGameState();
    }
    EXPECT_EQ(ve::Director::getInstanceIfExists(), nullptr);
    EXPECT_EQ(ve::getAppName(), "velmora");
    EXPECT_EQ(ve::AnimationCache::getInstance().getAnimation("walk"), nullptr);
    EXPECT_TRUE(ve::FileUtils::getInstance().getSearchResolutionsOrder().empty());
    EXPECT_FALSE(GameLaunchOptions::get().level.has_value());
    EXPECT_FALSE(GameLaunchOptions::get().autoplay);
    EXPECT_NE(DateUtils::getToDayYear(), "1970");
    EXPECT_NE(dynamic_cast<RecordingHost*>(&Host::current()), nullptr);

    Harness harness;  // a new store in a new folder: the profile comes back empty
    // These compare with the old values only, so the starting values of a profile can change
    // without touching this test.
    EXPECT_NE(UserModel::getInstance()->getCoin(), 4321);
    EXPECT_NE(LevelModel::getInstance()->getLevel(), 57);
    EXPECT_NE(GemController::getInstance()->getGemCount(), 9);
    EXPECT_EQ(PhysicsShapeCache::getInstance()->getBodyDef("Run_005"), nullptr);
}

}  // namespace
