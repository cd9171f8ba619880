// A level started straight from the command line decodes every picture it can show before its
// first frame: nothing is decoded while it is played, nor when it hands over to what follows.
// Levels 89 and 100 between them field every enemy kind.
#include <gtest/gtest.h>

#include "data/AssetFolders.h"
#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "gameplay/GameScene.h"
#include "gameplay/LevelLaunch.h"
#include "harness/Harness.h"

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
