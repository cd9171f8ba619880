// The hundred levels in their looks: each stretch of levels its own scenery, decoded by the
// level-loading screen with the enemies, so play decodes nothing.
#include <array>
#include <set>

#include "ScreensFixture.h"
#include "data/LevelModel.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "gameplay/GameScene.h"
#include "gameplay/world/BackgroundLayer.h"
#include "gameplay/world/PlatformLayer.h"
#include "gameplay/world/SceneryTheme.h"
#include "screens/LevelLoadingScene.h"
#include "util/UiKit.h"

namespace {

/// The mean colour of a frame.
std::array<double, 3> meanColour(const ve::PixelBuffer& frame) {
    // Sums red, green and blue over the four-byte pixels and leaves alpha out; doubles keep the
    // sums exact for frames of this size.
    std::array<double, 3> sum{};
    // The width is widened before the multiplication, so the product is formed in size_t and not
    // in int.
    const std::size_t pixels = static_cast<std::size_t>(frame.width) * frame.height;
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c) sum[c] += frame.rgba[i * 4 + c];
    // An empty frame divides by 1 and yields zeros instead of a division by zero.
    for (double& s : sum) s /= pixels ? pixels : 1;
    return sum;
}

}  // namespace

TEST(SceneryThemeTable, StretchesOfLevelsHaveTheirOwnLookAndTheFirstTenKeepTheDay) {
    // Mostly the first or last level of a stretch, where a bound that is off by one would show.
    // Levels 0 and 101 lie outside the hundred and take the nearest look, day and night.
    const struct {
        int level;
        const char* look;
    } cases[] = {{1, "day"},   {10, "day"},   {11, "dusk"},  {30, "dusk"},   {31, "desert"}, {51, "snow"},
                 {70, "snow"}, {71, "night"}, {91, "night"}, {100, "night"}, {0, "day"},     {101, "night"}};
    for (const auto& c : cases) EXPECT_STREQ(sceneryThemeForLevel(c.level).name, c.look) << "level " << c.level;
    // The set drops duplicates, so a picture used by two looks, or twice in one, would bring the
    // total below 5 x 4 = 20.
    std::set<std::string> pictures;
    for (int level : {1, 11, 31, 51, 91})
        for (const std::string& name : sceneryThemePictures(sceneryThemeForLevel(level))) pictures.insert(name);
    EXPECT_EQ(pictures.size(), 20u) << "five looks of four pictures each, none shared";
    EXPECT_STREQ(daySceneryTheme().layers[0], "bg_layer1.png");
    EXPECT_STREQ(daySceneryTheme().ground, "slice18.png");
}

TEST_F(ScreensTest, EveryLookDrawsItsOwnSceneryAndGround) {
    ve::Renderer* renderer = harness_->renderer();
    ASSERT_NE(renderer, nullptr);
    std::vector<std::array<double, 3>> means;
    // One level from each of the five looks; the mean colour of its drawn scene is kept for the
    // comparison below.
    for (int level : {1, 11, 31, 51, 91}) {
        const SceneryTheme& theme = sceneryThemeForLevel(level);
        ve::Node* layer = ve::Node::create();
        BackgroundLayer* scenery = BackgroundLayer::create(theme);
        PlatformLayer* ground = PlatformLayer::create(theme);
        ASSERT_TRUE(scenery && ground) << theme.name;
        ASSERT_EQ(scenery->getCopies(0).size() > 0 && scenery->getCopies(2).size() > 0, true) << theme.name;
        EXPECT_EQ(ground->getLands().size() >= 2, true) << theme.name;
        // The same ground height in every look: the game places everything relative to it.
        EXPECT_FLOAT_EQ(ground->getYBase(), PlatformLayer::create()->getYBase()) << theme.name;
        layer->addChild(scenery);
        layer->addChild(ground);
        ve::Scene* scene = uikit::sceneWith(layer);
        harness_->runScene(scene);
        step();
        // Draws this look's scene right before the pixels are read, so the frame cannot show an
        // earlier look.
        renderer->renderScene(*harness_->runningScene());
        ve::PixelBuffer frame;
        ASSERT_TRUE(renderer->readPixels(frame));
        means.push_back(meanColour(frame));
    }
    // Starting b after a compares a pair once: five looks give ten pairs.
    for (std::size_t a = 0; a < means.size(); ++a)
        for (std::size_t b = a + 1; b < means.size(); ++b) {
            double distance = 0;
            // Adds the differences of the three channel means, so it runs from 0 to 765. Means of
            // (100, 120, 140) and (110, 130, 150) give 30, which still fails because the distance
            // must be above 30.
            for (int c = 0; c < 3; ++c) distance += std::abs(means[a][c] - means[b][c]);
            EXPECT_GT(distance, 30) << "looks " << a << " and " << b << " are hard to tell apart";
        }
}

TEST_F(ScreensTest, TheLevelLoadingScreenDecodesTheLevelsLookSoPlayDecodesNothing) {
    for (int level : {5, 31, 91}) {
        // Restarting for each level keeps pictures decoded for the level before from satisfying
        // the checks. It also puts the level back to 1, so setLevel has to come after it.
        startAt(ve::Size(1920, 1080));
        LevelModel* model = LevelModel::getInstance();
        model->setLevel(level);
        const SceneryTheme& theme = sceneryThemeForLevel(level);
        harness_->runScene(LevelLoadingScene::createScene(model->getLevelEnemyTypes()));
        // stepUntil gives -1 when the game scene does not appear within its frame limit, which
        // fails here instead of looping on.
        ASSERT_GT(stepUntil([this] { return screen<GameScene>() != nullptr; }), 0) << level;
        ve::TextureCache* cache = ve::Director::getInstance()->getTextureCache();
        for (const std::string& name : sceneryThemePictures(theme))
            EXPECT_NE(cache->getTextureForKey(name), nullptr) << name << " not decoded before level " << level;
        // Taken once the game scene is up; 120 frames of play later the count must not have moved.
        const std::size_t decoded = cache->getDecodeCount();
        step(120);
        EXPECT_EQ(cache->getDecodeCount(), decoded) << "level " << level << " decoded during play";
        auto* scenery = dynamic_cast<BackgroundLayer*>(harness_->findByName("bg_layer"));
        ASSERT_NE(scenery, nullptr);
        ASSERT_NE(scenery->getSpriteA(0), nullptr);
        // Compares pointers: the background must use the very texture in the cache under the
        // look's first layer.
        EXPECT_EQ(scenery->getSpriteA(0)->getTexture(), cache->getTextureForKey(theme.layers[0])) << level;
    }
}
