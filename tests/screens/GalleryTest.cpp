// Every screen draws a full picture headless. With VELMORA_GALLERY_DIR set, each frame is also
// written there as PNG, so the screens can be looked at side by side.
#include <cstdlib>
#include <functional>

#include "ScreensFixture.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/Renderer.h"
#include "harness/FrameGrab.h"
#include "screens/BuyCoinScene.h"
#include "screens/CompleteLevelScene.h"
#include "screens/DailyGiftScene.h"
#include "screens/GameOverScene.h"
#include "screens/LevelLoadingScene.h"
#include "screens/LoadingScene.h"
#include "screens/OptionScene.h"
#include "screens/SelectLevelScene.h"
#include "screens/ShopScene.h"
#include "screens/TutorialScene.h"

TEST_F(ScreensTest, EveryScreenDrawsAFullPicture) {
    struct Shot {
        const char* name;
        std::function<ve::Scene*()> make;
        int frames;
    };
    // The loading screen reloads the stored profile when it ends; the others show this one.
    auto withProfile = [](std::function<ve::Scene*()> make) {
        return [make] {
            UserModel* user = UserModel::getInstance();
            user->setMaxOpenLv(6);
            user->updateStarForLevel(1, 3);
            user->updateStarForLevel(2, 2);
            LevelModel::getInstance()->setLevel(3);
            return make();
        };
    };
    const Shot shots[] = {
        {"loading", [] { return LoadingScene::createScene(); }, 30},
        {"level_loading", [] { return LevelLoadingScene::createScene({0}); }, 1},
        {"select_level", withProfile([] { return SelectLevelScene::createScene(); }), 5},
        {"daily_gift", [] { return DailyGiftScene::createScene(); }, 150},
        {"complete_level", withProfile([] { return CompleteLevelScene::createScene(); }), 120},
        {"shop", [] { return ShopScene::createScene(); }, 5},
        {"buy_coin", [] { return BuyCoinScene::createScene(); }, 5},
        {"options", [] { return OptionScene::createScene(); }, 5},
        {"game_over", [] { return GameOverScene::createScene(); }, 40},
        {"tutorial", [] { return TutorialScene::createScene(); }, 60},
    };
    const char* gallery = std::getenv("VELMORA_GALLERY_DIR");
    ve::Renderer* renderer = harness_->renderer();
    ASSERT_NE(renderer, nullptr);
    for (const Shot& shot : shots) {
        harness_->runScene(shot.make());
        step(shot.frames);
        harness_->director()->requestDraw();
        step();
        ve::PixelBuffer pixels;
        ASSERT_TRUE(renderer->readPixels(pixels)) << shot.name;
        EXPECT_GT(vtest::FrameGrab::litPixels(pixels, 0, 0, 1920, 1080), 1920 * 1080 / 2) << shot.name;
        if (gallery) renderer->saveScreenshot(std::string(gallery) + "/" + shot.name + ".png");
    }
}
