/*
 * Puts a game scene on a new harness, steps it and reads back what it did. SetUp writes a fixed
 * profile, start() chooses the level and enemy kinds, and the waiting methods step frames until
 * the entities or waves report a change. start() must come before those, player() and
 * firstEnemy(), which all go through scene_, null until then. Log lines reach lines_ through the
 * sink set in SetUp.
 */
#include "SceneFixture.h"

#include "data/AssetFolders.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/files/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "gameplay/enemies/EnemyHeavy.h"
#include "gameplay/enemies/EnemyNinjaMelee.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/PhysicsShapeCache.h"
#include "host/Host.h"
#include "host/recording/RecordingHost.h"

void GameSceneTest::SetUp() {
    // Any old harness goes first: assignment alone would build the new one and then run the old
    // destructor, whose reset would undo the new state.
    harness_.reset();
    lines_.clear();
    harness_ = std::make_unique<Harness>(ve::Size(width(), height()));  // every shared state from its start
    ve::FileUtils::getInstance().setSearchResolutionsOrder(assetSubFolders());
    ve::setLogSink([this](const std::string&, const std::string&, const std::string& text) { lines_.push_back(text); });
    UserModel* user = UserModel::getInstance();
    user->setCoin(100);
    user->setPlayerBlood(35);
    user->setIsVibrate(true);
    user->setMaxOpenLv(1);
    user->setLevel_stars({9});
    PhysicsShapeCache::getInstance()->addShapesWithFile(PhysicsShapeCache::BODY_FILE);
}

void GameSceneTest::TearDown() { harness_.reset(); }

GameScene* GameSceneTest::start(std::vector<int> kinds, int level) {
    LevelModel::getInstance()->setLevel(level);
    // The kinds are captured by value, so the source can still be asked after start() has
    // returned.
    EnemyWaves::setEnemyTypesSource([kinds] { return kinds; });
    ve::Scene* scene = GameScene::createScene();
    scene_ = dynamic_cast<GameScene*>(scene->getChildByName(GAME_SCENE_NAME));
    harness_->runScene(scene);
    step();
    return scene_;
}

void GameSceneTest::finishEntryRun() {
    // stepUntil gives -1 on a timeout and at least 1 on success. A failed assertion leaves only
    // this method, and the calling test runs on.
    ASSERT_GT(stepUntil([this] { return scene_->getEntities().getIsNinjaFinishRunning(); }), 0);
}

int GameSceneTest::waitForRelease() {
    const std::size_t before = scene_->getWaves().getEnemyTypes().size();
    // Gives up with -1 after 180 frames, 3 s. With no kinds left to come it must, as no size is
    // below 0.
    return stepUntil([this, before] { return scene_->getWaves().getEnemyTypes().size() < before; }, 60 * 3);
}

Ninja* GameSceneTest::player() const { return scene_->getEntities().getPlayer(); }

// Goes by list, not by age: a melee enemy is returned even if a heavy one was released before it.
// Null when every list is empty.
Ninja* GameSceneTest::firstEnemy() const {
    for (int list = 0; list < MELEE_LIST_COUNT; ++list) {
        const auto& enemies = scene_->getEntities().getMeleeList(static_cast<MELEE_LIST>(list));
        if (!enemies.empty()) return enemies.front()->getNinja();
    }
    for (int list = 0; list < HEAVY_LIST_COUNT; ++list) {
        const auto& enemies = scene_->getEntities().getHeavyList(static_cast<HEAVY_LIST>(list));
        if (!enemies.empty()) return enemies.front().get();
    }
    return nullptr;
}

// The cast to a reference throws std::bad_cast if another kind of host is current.
RecordingHost& GameSceneTest::host() const { return dynamic_cast<RecordingHost&>(Host::current()); }

std::vector<std::string> GameSceneTest::hostCalls() const {
    std::vector<std::string> calls;
    for (const HostCall& call : host().getCalls()) {
        calls.push_back(call.argument.empty() ? call.method : call.method + " " + call.argument);
    }
    return calls;
}

void GameSceneTest::clearHost() const { host().clearCalls(); }

std::vector<std::string> GameSceneTest::events() const {
    std::vector<std::string> names;
    for (const HostCall& call : host().getCalls()) {
        if (call.method == "logEventWithFirebase") names.push_back(call.argument);
    }
    return names;
}

bool GameSceneTest::logged(const std::string& text) const {
    for (const std::string& line : lines_) {
        // Matches the whole line, not a part of it.
        if (line == text) return true;
    }
    return false;
}
