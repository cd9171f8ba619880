// Two whole runs of the game in one process, each from the launch through the daily gift, level
// select, the tutorial and a level played by the built-in player to its end. After each, the
// reset puts every singleton and static that registered itself back in the state it was made in.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppDelegate.h"
#include "app/GameLaunchOptions.h"
#include "data/UserModel.h"
#include "engine/base/ResetRegistry.h"
#include "engine/loop/Director.h"
#include "ScreensFixture.h"

namespace {

TEST_F(ScreensTest, TwoWholeRunsLeaveEveryRegisteredObjectInTheStateItWasMadeIn) {
    for (int run = 1; run <= 2; ++run) {
        GameLaunchOptions options;
        options.autoplay = true;
        GameLaunchOptions::set(options);
        UserModel::getInstance()->setIsFirstOpen(true);  // through the tutorial too
        {
            AppDelegate app;
            ASSERT_TRUE(app.applicationDidFinishLaunching());
            // The built-in player ends the run when its level is over.
            ASSERT_GT(stepUntil([] { return ve::Director::getInstance()->isEnded(); }, 60 * 150), 0) << "run " << run;
        }
        ve::resetRegistered();
        const std::vector<ve::RegisteredReset> all = ve::registeredResets();
        // The engine's, the host's and the game's shared objects are among them.
        for (const char* name : {"engine: director", "host: the installed host", "game: profile writer"}) {
            EXPECT_TRUE(std::any_of(all.begin(), all.end(), [name](const auto& r) { return r.name == name; })) << name;
        }
        for (const ve::RegisteredReset& registered : all)
            EXPECT_EQ(registered.state, registered.firstState) << "run " << run << ": " << registered.name;
        startAt(ve::Size(1920, 1080));
    }
}

}  // namespace
