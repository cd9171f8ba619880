// Nodes entering and leaving the running scene: waiting actions, cleanup, pause and resume.
#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace ve;

namespace {
/// A node with a 1 s move, a repeating timer and a per-frame update counter.
struct Busy : Node {
    int updates = 0;
    int ticks = 0;
    void update(float) override { ++updates; }
    // The timer's interval of 0 makes it fire once per frame, and the lambda holds a bare this, so
    // the timer must not outlive the node. The move covers 60 points in 1 s, which is one point
    // per 1/60 s frame, so position, ticks and updates can all be read as frame counts.
    void start() {
        runAction(MoveBy::create(1, Vec2(60, 0)));
        schedule([this](float) { ++ticks; }, 0, "tick");
        scheduleUpdate();
    }
};
}  // namespace

TEST(NodeLifecycle, ActionsAndTimersWaitUntilTheNodeEnters) {
    Harness h;
    h.runScene(Scene::create());
    auto* node = createObject<Busy>();
    node->retain();  // outside the graph only our reference keeps it
    node->start();
    // These ten frames must leave no trace. If the move or the timer ran while the node is outside
    // the scene, the totals after the 60 frames below would come out too high.
    h.step(10);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->updates + node->ticks, 0);
    h.runningScene()->addChild(node);
    EXPECT_TRUE(node->isRunning());
    // Sixty frames are exactly the 1 s of the move, counted from entering the scene and not from
    // start().
    h.step(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->updates, 60);
    EXPECT_EQ(node->ticks, 60);
    node->release();
}

// Runs the same story twice, once for each value of cleanup. Cleanup drops the action, the timer
// and the listener for good, while removal without it keeps them on hold until the node enters
// again.
TEST(NodeLifecycle, RemovalWithCleanupEndsEverythingWithoutCleanupPauses) {
    for (bool cleanup : {true, false}) {
        Harness h;
        h.runScene(Scene::create());
        auto* node = createObject<Busy>();
        // Removal takes away the scene's reference, and the node is still read and added again
        // afterwards.
        node->retain();
        h.runningScene()->addChild(node);
        node->start();
        auto* listener = EventListenerTouchOneByOne::create();
        listener->retain();  // read after a cleanup unregisters it
        int touches = 0;
        // The comma expression counts the touch and then returns true, which claims it.
        listener->onTouchBegan = [&](Touch*, Event*) { return ++touches, true; };
        h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        h.step(30);
        node->removeFromParentAndCleanup(cleanup);
        EXPECT_FALSE(node->isRunning());
        // Without cleanup the half-done move still counts as a running action, although it makes
        // no progress outside the scene.
        EXPECT_EQ(node->getNumberOfRunningActions(), cleanup ? 0u : 1u) << cleanup;
        h.step(30);
        // The node is outside the scene here, so the tap must miss the listener in both passes,
        // even where it stays registered.
        h.tap({0, 0});
        EXPECT_EQ(touches, 0);
        EXPECT_FLOAT_EQ(node->getPositionX(), 30);
        h.runningScene()->addChild(node);
        h.step(30);
        h.tap({0, 0});
        EXPECT_FLOAT_EQ(node->getPositionX(), cleanup ? 30 : 60) << cleanup;
        // Without cleanup this is 30 ticks before the removal, 30 after the return and 2 more for
        // the frames that the second tap runs. The position stops at 60 all the same, because the
        // move is over by then.
        EXPECT_EQ(node->ticks, cleanup ? 30 : 62) << cleanup;
        EXPECT_EQ(node->isScheduled("tick"), !cleanup);
        EXPECT_EQ(touches, cleanup ? 0 : 1) << cleanup;
        EXPECT_EQ(listener->isRegistered(), !cleanup);
        listener->release();
        node->release();
    }
}

TEST(NodeLifecycle, PauseStopsActionsTimersUpdateAndListeners) {
    Harness h;
    h.runScene(Scene::create());
    auto* node = createObject<Busy>();
    h.runningScene()->addChild(node);
    node->start();
    auto* listener = EventListenerKeyboard::create();
    int keys = 0;
    listener->onKeyPressed = [&](KeyCode, Event*) { ++keys; };
    h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    h.step(30);
    node->pause();
    // A key press runs one frame itself, so with the 29 below the node sits paused for 30 frames
    // and everything must still read 30.
    h.pressBack();
    h.step(29);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->updates, 30);
    EXPECT_EQ(node->ticks, 30);
    EXPECT_EQ(keys, 0);
    node->resume();
    // The frame of this key press plus the next 29 give the move its missing 30 frames, ending at
    // 60. The key pressed during the pause is not delivered late, so keys is 1.
    h.pressBack();
    h.step(29);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->updates, 60);
    EXPECT_EQ(keys, 1);
}

TEST(NodeLifecycle, CallBackMayRemoveItsOwnNodeAndStartActions) {
    Harness h;
    h.runScene(Scene::create());
    Node* doomed = Node::create();
    Node* other = Node::create();
    h.runningScene()->addChild(doomed);
    h.runningScene()->addChild(other);
    int afterRemoval = 0, started = 0;
    // The scene holds the only references: a use after free shows under the sanitizers.
    doomed->runAction(Sequence::create({
        CallFunc::create([&] {
            // Starts an action on another node while actions are being run, so the set of running
            // actions grows in the middle of the pass.
            other->runAction(CallFunc::create([&] { ++started; }));
            // Removes the node whose sequence is running this very call-back. The rest of the
            // sequence must be dropped, or afterRemoval would become 1.
            doomed->removeFromParent();
        }),
        CallFunc::create([&] { ++afterRemoval; }),
    }));
    // The delay lasts three frames, and RemoveSelf follows in the frame in which it ends, so three
    // steps are enough to empty the scene. The last call-back must not run, since its node has
    // left by then.
    other->runAction(Sequence::create(
        {DelayTime::create(3.0f / 60), RemoveSelf::create(), CallFunc::create([&] { ++afterRemoval; })}));
    h.step(3);
    EXPECT_EQ(afterRemoval, 0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(h.runningScene()->getChildrenCount(), 0u);
}

TEST(NodeLifecycle, EnterAndExitReachTheWholeSubtree) {
    Harness h;
    h.runScene(Scene::create());
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    // The subtree is put together before it touches the scene, so one addChild on the parent has
    // to carry the enter down two levels, and one removal has to carry the exit.
    child->addChild(grandchild);
    parent->addChild(child);
    EXPECT_FALSE(grandchild->isRunning());
    h.runningScene()->addChild(parent);
    EXPECT_TRUE(grandchild->isRunning());
    EXPECT_EQ(grandchild->getScene(), h.runningScene());
    parent->removeFromParentAndCleanup(true);
    EXPECT_FALSE(grandchild->isRunning());
}

TEST(NodeLifecycle, CallBackMayStopEveryActionOfItsNodeAndStartAnother) {
    Harness h;
    h.runScene(Scene::create());
    Node* node = Node::create();
    h.runningScene()->addChild(node);
    int afterStop = 0;
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    node->runAction(Sequence::create({
        DelayTime::create(0.5f),
        CallFunc::create([&] {
            node->stopAllActions();  // stops the move and the sequence running this call-back
            // The stopped move had brought the node about halfway, near x = 50. The new move
            // starts from there and has the second half of the 60 frames to reach -10, which holds
            // only if the old move no longer adds to the position.
            node->runAction(MoveTo::create(0.5f, Vec2(-10, 0)));
        }),
        CallFunc::create([&] { ++afterStop; }),
    }));
    h.step(60);
    EXPECT_EQ(afterStop, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), -10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
