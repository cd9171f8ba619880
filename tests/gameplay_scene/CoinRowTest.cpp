// Coin rows made while the world stands still: one row waits at the right edge instead of a new
// row piling onto it every 5 to 15 s (the bodies and their contacts grew for as long as the
// game-over pop-up stayed open, and every frame got slower).
#include "SceneFixture.h"
#include "engine/scene/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/entities/GameItem.h"

TEST_F(GameSceneTest, AWaitingCoinRowIsNotJoinedByMoreWhileThePauseLasts) {
    start({0, 0, 0});
    finishEntryRun();
    scene_->getFlow().pauseGame();
    step(60 * 60);
    const std::size_t waiting = scene_->getEntities().getItemList().size();
    EXPECT_GT(waiting, 0u) << "the timer still runs while paused";
    EXPECT_LE(waiting, 10u) << "at most one row";
    step(60 * 60);
    EXPECT_EQ(scene_->getEntities().getItemList().size(), waiting);
    EXPECT_LE(harness_->runningScene()->getPhysicsWorld()->getBodyCount(), waiting + 8);
}
