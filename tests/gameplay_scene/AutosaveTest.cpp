// Coins earned in a level are in the store within about a second of play, so a process killed
// mid-level keeps them (the store is what survives a kill: every write is a committed transaction).
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "data/AssetFolders.h"
#include "data/ProfileWriter.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "gameplay/LevelLaunch.h"
#include "harness/Harness.h"
#include "host/Host.h"
#include "host/recording/RecordingHost.h"

namespace {

// The coins in the store once the write under way (if any) has landed: the writer's thread takes
// some milliseconds of wall time, which a headless run steps through in a few frames.
int storedCoins() {
    ProfileWriter::getInstance().flush();
    UserModel stored;
    const std::string text = ve::KeyValueStore::getInstance().getStringForKey(UserDataController::SAVE_KEY);
    return UserDataController::getInstace()->parseUserData(&stored, text) ? stored.getCoin() : -1;
}

TEST(Autosave, CoinsOfALevelInPlayAreInTheStoreWithinASecond) {
    Harness harness;
    ve::FileUtils::getInstance().setSearchResolutionsOrder(assetSubFolders());
    Host::setCurrent(std::make_unique<RecordingHost>());
    UserModel* user = UserModel::getInstance();
    user->loadSetting();  // the fresh profile of the harness's empty store
    user->commitSetting();
    const int start = user->getCoin();
    harness.runScene(createLevelLaunchScene(20, true));

    // The model's coins over the last second and a frame (an interval is 60 frames of 1/60 s).
    constexpr std::size_t WINDOW = 62;
    std::deque<int> recent;
    for (int frame = 1; frame <= 20 * 60; ++frame) {
        harness.step();
        recent.push_back(user->getCoin());
        if (recent.size() > WINDOW) recent.pop_front();
        if (recent.size() == WINDOW) {
            ASSERT_GE(storedCoins(), recent.front()) << "frame " << frame;
        }
    }
    EXPECT_GT(user->getCoin(), start + 20) << "the level pays out in its first 20 seconds";
    EXPECT_GT(storedCoins(), start + 20);
    Host::setCurrent(nullptr);
}

}  // namespace
