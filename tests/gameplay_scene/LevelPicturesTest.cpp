// A level started straight from the command line decodes every picture it can show before its
// first frame: nothing is decoded while it is played, nor when it hands over to what follows.
// Levels 89 and 100 between them field every enemy kind. The pictures come in the order they are
// readied for drawing: what play draws before what only follows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/AssetFolders.h"
#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "gameplay/GameScene.h"
#include "gameplay/LevelLaunch.h"
#include "harness/Harness.h"
#include "data/GameTables.h"
#include "gameplay/world/SceneryTheme.h"
#include "screens/LevelPictures.h"

TEST(LevelPictures, PlayComesBeforeWhatFollowsIt) {
    // Level 5 has the day look that the level-complete screen shows too; level 50 the desert.
    for (int level : {5, 50}) {
        SCOPED_TRACE(level);
        const std::vector<int> kinds = {0, 7, 12, 7};
        const std::vector<std::string> names = levelPictures(level, kinds);
        const std::set<std::string> unique(names.begin(), names.end());
        EXPECT_EQ(unique.size(), names.size());
        auto at = [&](const std::string& name) {
            const auto found = std::find(names.begin(), names.end(), name);
            EXPECT_NE(found, names.end()) << name;
            return found - names.begin();
        };
        const std::vector<std::string> look = sceneryThemePictures(sceneryThemeForLevel(level));
        for (std::size_t i = 0; i < look.size(); ++i) EXPECT_EQ(names[i], look[i]);
        const auto firstLater = at("popup_bg.png");
        EXPECT_LT(at("Run_000.png"), firstLater);
        for (int kind : kinds)
            for (const std::string& name : ENEMY_TEXTURE_FILES[kind]) EXPECT_LT(at(name), firstLater) << name;
        if (level > 10) {
            for (const std::string& name : sceneryThemePictures(daySceneryTheme()))
                EXPECT_GT(at(name), firstLater) << name;
        }
    }
}

TEST(LevelPictures, NothingIsDecodedAfterADirectLevelsFirstFrame) {
    for (int level : {89, 100}) {
        SCOPED_TRACE(level);
        Harness harness;
        ve::FileUtils::getInstance().setSearchResolutionsOrder(assetSubFolders());
        harness.runScene(createLevelLaunchScene(level, true));
        harness.step();
        ve::TextureCache* cache = harness.director()->getTextureCache();
        const std::size_t decodedAtStart = cache->getDecodeCount();
        bool handedOver = false;
        GameScene::setHandOverObserver([&](GameScene&, bool) { handedOver = true; });
        for (int frame = 0; frame < 60 * 180 && !handedOver; ++frame) harness.step();
        GameScene::setHandOverObserver(nullptr);
        ASSERT_TRUE(handedOver);
        harness.step(5);  // the screen that follows is drawn
        EXPECT_EQ(cache->getDecodeCount(), decodedAtStart);
    }
}
