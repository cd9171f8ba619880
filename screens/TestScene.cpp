/*
 * Shows the loading screen's look without its progress parts, leaves a weapon picture wherever a
 * touch ends, and checks the enemy kinds of the level table while init() runs. The findings go to
 * the log, and init() ignores the returned count, so bad level data does not keep the screen from
 * opening.
 */
#include "screens/TestScene.h"

#include "app/HardKeyLayer.h"
#include "data/GameTables.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/text/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/ui/LoadingBar.h"
#include "screens/LoadingScreenLook.h"
#include "util/GameLog.h"
#include "util/UiKit.h"

namespace {
constexpr unsigned HIGHEST_KIND = 12;

// The second number may be left out for a format with a single %d; printf-style formatting ignores
// the spare argument.
void log(const char* format, int a, int b = 0) { GAME_LOG(format, a, b); }
}  // namespace

ve::Scene* TestScene::createScene() { return uikit::sceneWith(create()); }

TestScene* TestScene::create() { return ve::createObject<TestScene>(); }

bool TestScene::init() {
    if (!ve::Layer::init()) return false;
    prepareFirstScreen();

    // Every touch that ends or is cancelled drops a weapon picture where it was.
    uikit::swallowAllTouches(this, [this](const ve::Vec2& where) {
        addChild(uikit::makeSprite("Weapon_000.png", ve::Vec2(0.5f, 0.5f), where));
    });
    loadLayer();
    verifyLevelData();
    return true;
}

void TestScene::loadLayer() {
    LoadingScreenLook look = addLoadingScreenLook(this, LoadingScreenLook::LOOK_ORDER_TITLE_PERCENT_CAPTION);
    // Nothing is loaded here, so the bar, percentage and caption are hidden; a part that is null
    // is skipped.
    ve::Node* progress[3] = {look.bar, look.percent, look.caption};
    for (ve::Node* node : progress)
        if (node) node->setVisible(false);
    uikit::playGameMusic();
    HardKeyLayer::addTo(this, this);
}

int TestScene::verifyLevelData() { return verifyLevelData(LEVEL_ENEMY_TYPES); }

// Logs the sizes of all lists before checking any entry. Both indexes count from 0, so "Error at:
// 2, 5" is the sixth entry of the third list. The check goes on after an error, so one run reports
// them all.
int TestScene::verifyLevelData(const std::vector<std::vector<int>>& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i)
        log("%d. %d", static_cast<int>(i), static_cast<int>(levels[i].size()));
    int errors = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (std::size_t j = 0; j < levels[i].size(); ++j) {
            // Taken as unsigned, a negative kind is out of range too.
            if (static_cast<unsigned>(levels[i][j]) > HIGHEST_KIND) {
                log("Error at: %d, %d", static_cast<int>(i), static_cast<int>(j));
                ++errors;
            }
        }
    }
    GAME_LOG("%s", errors == 0 ? "verify successfully, no error found" : "verify failed, error found");
    log("Error count: %d", errors);
    return errors;
}

void TestScene::onFirstKeyClick() {}

void TestScene::onDoubleKey() { uikit::endApplication(); }
