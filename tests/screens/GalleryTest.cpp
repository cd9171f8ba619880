// Every screen, drawn headless at the window shapes players own, measured in the real renderer's
// pixels: the window filled to its edges, every control inside it and clear of the others, every
// label tall enough and distinct from what lies behind it. With VELMORA_GALLERY_DIR set, each
// frame is also written there as PNG (name_WxH.png), so the screens can be looked at side by side,
// and every label's measurements go beside it (name_WxH.txt). Each screen at each shape is a case
// of its own, so they run in parallel.
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <tuple>

#include "ScreenMeasure.h"
#include "ScreensFixture.h"
#include "app/AppDelegate.h"
#include "data/AssetFolders.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "gameplay/GameHud.h"
#include "gameplay/GameScene.h"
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

namespace {

// One screen to draw and measure. The gallery test runs the scene from make for the given frames,
// then calls then if it is set, and limits the control and label checks to the subtree named by
// root. The name ends up in failure messages and PNG file names, so it has to be unique and usable
// in a file name.
struct Shot {
    const char* name;
    std::function<ve::Scene*()> make;
    // Harness steps before then runs or the screen is measured. The two loading shots use 1
    // because those scenes move on to another scene by themselves; a larger count could end up
    // measuring the wrong screen.
    int frames;
    /// The node whose controls and labels the player sees (the running scene when empty).
    const char* root = "";
    /// Run after the frames (pausing a level, ...), followed by more frames.
    std::function<void(Harness&)> then = nullptr;
};

/// Informative labels are at least this tall at 1280×720 (in pixels), titles and numbers more.
constexpr float MIN_CAP_AT_720 = 12, MIN_TITLE_CAP_AT_720 = 16;
constexpr float MIN_CONTRAST = 4.5f;
/// Letters this tall (at 1280×720) may have a fill of 3:1 against what is behind them when an
/// outline this wide (in pixels) stands out from the fill by MIN_CONTRAST.
constexpr float MIN_LARGE_CAP_AT_720 = 18, MIN_LARGE_CONTRAST = 3.0f, MIN_OUTLINE_PIXELS = 2;
/// Touching edges are not overlaps.
constexpr float OVERLAP_SLACK = 1;

bool isNumber(const std::string& text) {
    bool digits = false;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits = true;
        else if (c != ' ' && c != ',' && c != '.' && c != '/' && c != '+' && c != 'x')
            return false;
    }
    return digits;
}

bool isTitleOrNumber(const std::string& text) {
    static const std::set<std::string> titles = {"LEVELS",         "PAUSE", "GAME OVER",  "OPTIONS",
                                                 "LEVEL CLEARED!", "SHOP",  "COIN STORE", "DAILY GIFT"};
    return titles.count(text) || isNumber(text) || text.rfind("LEVEL ", 0) == 0;
}

// Gives origin and size, such as "(10,20 300x40)". Fractions are cut off, so a box that fails by
// less than a pixel can print as if it fitted.
std::string where(const ve::Rect& box) {
    return "(" + std::to_string(int(box.getMinX())) + "," + std::to_string(int(box.getMinY())) + " " +
           std::to_string(int(box.size.width)) + "x" + std::to_string(int(box.size.height)) + ")";
}

ve::Scene* withProfile(const std::function<ve::Scene*()>& make, int level = 3) {
    UserModel* user = UserModel::getInstance();
    user->setMaxOpenLv(6);
    user->updateStarForLevel(1, 3);
    user->updateStarForLevel(2, 2);
    user->setCoin(120);
    LevelModel::getInstance()->setLevel(level);
    return make();
}

/// A level of another look (the game scene lays out the look's scenery and ground).
std::function<ve::Scene*()> levelOfLook(int level) {
    return [level] { return withProfile(GameScene::createScene, level); };
}

/// Rests the mouse pointer on the level's pause button, so its name shows.
void pointAtPause(Harness& h) {
    auto* game = dynamic_cast<GameScene*>(h.findByName(GAME_SCENE_NAME));
    ve::Node* pause = game ? game->getHud().getPauseButton() : nullptr;
    if (!pause) return;
    const ve::Size box = pause->getContentSize();
    h.pointerMove(pause->convertToWorldSpace(ve::Vec2(box.width / 2, box.height / 2)));
    h.step();
}

void showOptionPage(Harness& h, OPTION_PAGE page) {
    ve::Scene* scene = h.runningScene();
    for (ve::Node* child : scene ? scene->getChildren() : std::vector<ve::Node*>{})
        if (auto* options = dynamic_cast<OptionScene*>(child)) options->showPage(page);
    h.step(2);
}

const std::vector<Shot>& shots() {
    static const std::vector<Shot> all = {
        {"loading", [] { return LoadingScene::createScene(); }, 1},
        {"level_loading", [] { return LevelLoadingScene::createScene({0}); }, 1},
        {"select_level", [] { return withProfile(SelectLevelScene::createScene); }, 5},
        {"daily_gift", [] { return DailyGiftScene::createScene(); }, 150},
        {"complete_level", [] { return withProfile(CompleteLevelScene::createScene); }, 120},
        {"shop", [] { return withProfile(ShopScene::createScene); }, 5},
        {"buy_coin", [] { return withProfile(BuyCoinScene::createScene); }, 5},
        {"options", [] { return OptionScene::createScene(); }, 5},
        {"options_settings", [] { return OptionScene::createScene(); }, 5, "",
         [](Harness& h) { showOptionPage(h, OPTION_PAGE_SETTINGS); }},
        {"options_controls", [] { return OptionScene::createScene(); }, 5, "",
         [](Harness& h) { showOptionPage(h, OPTION_PAGE_CONTROLS); }},
        {"game_over", [] { return withProfile(GameOverScene::createScene); }, 40},
        {"tutorial", [] { return TutorialScene::createScene(); }, 60},
        {"tutorial_jump", [] { return TutorialScene::createScene(); }, 240},
        {"tutorial_jump_keys", [] { return TutorialScene::createScene(); }, 240, "",
         [](Harness& h) {
             // A key that does nothing here: the words turn to the keyboard's.
             h.director()->getEventDispatcher()->queueKeyPressed(ve::KeyCode::KEY_Q);
             h.step();
             h.director()->getEventDispatcher()->queueKeyReleased(ve::KeyCode::KEY_Q);
             h.step(2);
         }},
        {"level", [] { return withProfile(GameScene::createScene); }, 150},
        {"level_pause_named", [] { return withProfile(GameScene::createScene); }, 150, "", pointAtPause},
        {"level_11", levelOfLook(11), 150},
        {"level_31", levelOfLook(31), 150},
        {"level_51", levelOfLook(51), 150},
        {"level_91", levelOfLook(91), 150},
        {"count_down", [] { return withProfile(GameScene::createScene); }, 150, "",
         [](Harness& h) {
             if (auto* game = dynamic_cast<GameScene*>(h.findByName(GAME_SCENE_NAME)))
                 game->getFlow().addCountDownEffect(3);
             h.step(2);
         }},
        {"exit", [] { return withProfile(CompleteLevelScene::createScene); }, 120, "EXIT_POPUP_LAYER",
         [](Harness& h) {
             h.pressBack();
             h.releaseBack();
             h.step(30);
         }},
        {"pause", [] { return withProfile(GameScene::createScene); }, 150, PAUSE_LAYER_NAME,
         [](Harness& h) {
             if (auto* game = dynamic_cast<GameScene*>(h.findByName(GAME_SCENE_NAME))) game->getFlow().onPauseBtn();
             h.step(30);
         }},
    };
    return all;
}

/// The window shapes players own: 16:9 at two densities, 4:3, ultra-wide, super-wide, portrait.
const ve::Size WINDOWS[] = {ve::Size(1280, 720),  ve::Size(1920, 1080), ve::Size(1440, 1080),
                            ve::Size(2560, 1080), ve::Size(3840, 1080), ve::Size(1080, 1920)};

std::string sizeText(ve::Size window) {
    return std::to_string(int(window.width)) + "x" + std::to_string(int(window.height));
}

/// One screen at one window shape: a case of its own, so ctest runs them side by side.
class GalleryTest : public ScreensTest, public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {};

TEST_P(GalleryTest, FillsTheWindowWithItsControlsClearAndItsLabelsLegible) {
    const Shot& shot = shots()[std::get<0>(GetParam())];
    const ve::Size window = WINDOWS[std::get<1>(GetParam())];
    const char* gallery = std::getenv("VELMORA_GALLERY_DIR");
    std::ofstream measurements;
    const std::string size = sizeText(window);
    if (gallery) measurements.open(std::string(gallery) + "/" + shot.name + "_" + size + ".txt");
    // A fresh engine, laid out for the window as the game does at launch.
    startAt(window);
    EnemyWaves::setEnemyTypesSource([] { return std::vector<int>{0, 1}; });
    ve::Director* director = harness_->director();
    director->getRenderView()->setDesignSize(AppDelegate::designSizeFor(window));
    const ve::Size screen = director->getVisibleSize();
    const float scale = AppDelegate::contentScaleFor(screen);
    director->setContentScaleFactor(scale);
    ve::Renderer* renderer = harness_->renderer();
    ASSERT_NE(renderer, nullptr);
    const std::string tag = std::string(shot.name) + " at " + size;

    harness_->runScene(shot.make());
    step(shot.frames);
    if (shot.then) shot.then(*harness_);
    settleLoads();
    step();
    ve::Scene* scene = harness_->runningScene();
    ASSERT_NE(scene, nullptr) << tag;
    ve::Node* root = *shot.root ? harness_->findByName(shot.root) : scene;
    ASSERT_NE(root, nullptr) << tag;

    renderer->renderScene(*scene);
    ve::PixelBuffer frame;
    ASSERT_TRUE(renderer->readPixels(frame)) << tag;
    if (gallery) renderer->saveScreenshot(std::string(gallery) + "/" + shot.name + "_" + size + ".png");
    for (const std::string& edge : measure::flatEdges(frame)) ADD_FAILURE() << tag << ": flat band at the " << edge;

    const std::vector<measure::Control> controls = measure::controlsUnder(root, screen);
    const ve::Rect inside(-0.5f, -0.5f, screen.width + 1, screen.height + 1);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ve::Rect& a = controls[i].box;
        EXPECT_TRUE(inside.containsPoint(a.origin) && inside.containsPoint(ve::Vec2(a.getMaxX(), a.getMaxY())))
            << tag << ": control " << controls[i].name << where(a) << " leaves the window";
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const ve::Rect& b = controls[j].box;
            const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
            const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
            EXPECT_FALSE(w > OVERLAP_SLACK && h > OVERLAP_SLACK)
                << tag << ": controls " << controls[i].name << where(a) << " and " << controls[j].name << where(b)
                << " overlap";
        }
    }

    // The art's share of the screen is the same as at 1280x720 (content scale 1.5) for
    // every 16:9-or-wider window, so the pixel rule scales with it.
    const float perPixelAt720 = 1.5f / scale;
    for (const measure::LabelLook& look : measure::measureLabels(*renderer, *scene, root)) {
        if (measurements)
            measurements << tag << "\t\"" << look.text << "\"\tcap " << look.capHeight << " px\tfill "
                         << look.fillContrast << "\toutline " << look.outlinePixels << " px " << look.outlineContrast
                         << "\n";
        const float least = (isTitleOrNumber(look.text) ? MIN_TITLE_CAP_AT_720 : MIN_CAP_AT_720) * perPixelAt720;
        EXPECT_GE(look.capHeight, least - 0.5f) << tag << ": \"" << look.text << "\" letters too small";
        // The fill reads against what is behind it; large letters may lean on a thick outline.
        const bool large = look.capHeight >= MIN_LARGE_CAP_AT_720 * perPixelAt720 - 0.5f;
        const bool outlined = look.outlinePixels >= MIN_OUTLINE_PIXELS - 0.25f && look.outlineContrast >= MIN_CONTRAST;
        EXPECT_TRUE(look.fillContrast >= MIN_CONTRAST || (large && outlined && look.fillContrast >= MIN_LARGE_CONTRAST))
            << tag << ": \"" << look.text << "\" hard to tell from behind: fill " << look.fillContrast << ", cap "
            << look.capHeight << " px, outline " << look.outlinePixels << " px at " << look.outlineContrast;
    }
    EnemyWaves::setEnemyTypesSource(nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, GalleryTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, shots().size()),
                                            ::testing::Range<std::size_t>(0, std::size(WINDOWS))),
                         [](const ::testing::TestParamInfo<GalleryTest::ParamType>& info) {
                             return std::string(shots()[std::get<0>(info.param)].name) + "_" +
                                    sizeText(WINDOWS[std::get<1>(info.param)]);
                         });

}  // namespace

TEST_F(ScreensTest, AResizedWindowShowsTheRunningScreenWholeWithTheSceneryInTheMargins) {
    // Laid out for 1280x720, then the window is made wide and low, then portrait: the level is
    // scaled to fit at once, every control stays inside the window and no edge is left bare.
    startAt(ve::Size(1280, 720));
    ve::Director* director = harness_->director();
    ve::RenderView* view = director->getRenderView();
    view->setDesignSize(AppDelegate::designSizeFor(view->getFrameSize()));
    director->setContentScaleFactor(AppDelegate::contentScaleFor(director->getVisibleSize()));
    EnemyWaves::setEnemyTypesSource([] { return std::vector<int>{0}; });
    harness_->runScene(withProfile(GameScene::createScene));
    step(60);
    settleLoads();
    step();
    ve::Renderer* renderer = harness_->renderer();
    ASSERT_NE(renderer, nullptr);
    for (ve::Size window : {ve::Size(1600, 600), ve::Size(1080, 1920)}) {
        view->setFrameSize(window);
        const std::string size = std::to_string(int(window.width)) + "x" + std::to_string(int(window.height));
        ve::Scene* scene = harness_->runningScene();
        renderer->renderScene(*scene);
        ve::PixelBuffer frame;
        ASSERT_TRUE(renderer->readPixels(frame));
        if (const char* gallery = std::getenv("VELMORA_GALLERY_DIR"))
            renderer->saveScreenshot(std::string(gallery) + "/resized_level_" + size + ".png");
        EXPECT_EQ(frame.width, int(window.width)) << size;
        EXPECT_TRUE(measure::flatEdges(frame).empty()) << size;
        const ve::RenderView::Fit fit = view->getFit();
        EXPECT_TRUE(fit.leavesMargins) << size;
        for (const measure::Control& control : measure::controlsUnder(scene, director->getVisibleSize())) {
            const ve::Vec2 low = fit.origin + control.box.origin * fit.scale;
            const ve::Vec2 high = low + ve::Vec2(control.box.size.width, control.box.size.height) * fit.scale;
            EXPECT_TRUE(low.x >= -0.5f && low.y >= -0.5f && high.x <= window.width + 0.5f &&
                        high.y <= window.height + 0.5f)
                << size << ": " << control.name << where(control.box);
        }
    }
    EnemyWaves::setEnemyTypesSource(nullptr);
}
