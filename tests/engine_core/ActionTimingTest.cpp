// Frame-exact timing of actions at 60 fps, sequence carry-over and call-back order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/loop/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace ve;

namespace {
// The step length behind every expected frame number here: a delay of t seconds ends in frame t *
// 60, so 0.5 s ends in frame 30.
constexpr float FRAME = 1.0f / 60.0f;

// One row of the timing table. It holds a factory rather than an action, so that the action is
// created after the harness of its own case exists.
struct ActionCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    int framesToFinish;  // the frame (counted from 1) whose action phase completes it
};

/// Steps until the action ends on a running node; returns the frame it ended in (0 = not in 10000).
int framesUntilDone(Harness& h, Node* node, Action* action) {
    // The action is added before the first step, so frame 1 already advances it. That is why a 1 s
    // delay ends in frame 60 and not 61, and why even a zero-length action needs one frame.
    node->runAction(action);
    for (int frame = 1; frame <= 10000; ++frame) {
        h.step();
        if (node->getNumberOfRunningActions() == 0) return frame;
    }
    // The limit keeps an action that never ends from hanging the test; 0 can't be mistaken for a
    // real result because frames count from 1.
    return 0;
}
}  // namespace

TEST(ActionTiming, FiniteActionsEndOnTheExpectedFrame) {
    const std::vector<ActionCase> cases = {
        {"delay 1 s", [] { return DelayTime::create(1); }, 60},
        {"zero-length delay", [] { return DelayTime::create(0); }, 1},
        {"instant call", [] { return CallFunc::create([] {}); }, 1},
        {"move 0.5 s", [] { return MoveTo::create(0.5f, Vec2(10, 0)); }, 30},
        {"sequence 0.25 + 0.75",
         [] {
             return Sequence::create({DelayTime::create(0.25f), DelayTime::create(0.75f)});
         },
         60},
        {"repeat 0.25 x4", [] { return Repeat::create(DelayTime::create(0.25f), 4); }, 60},
        {"spawn 1 and 0.5",
         [] {
             return Spawn::create({DelayTime::create(1), FadeOut::create(0.5f)});
         },
         60},
        {"100 s stays frame-exact", [] { return DelayTime::create(100); }, 6000},
        // 1.5 frames twice is 3 frames: the second delay uses the half frame the first left over.
        {"carry-over",
         [] {
             return Sequence::create({DelayTime::create(1.5f * FRAME), DelayTime::create(1.5f * FRAME)});
         },
         3},
    };
    for (const ActionCase& c : cases) {
        // A new harness for each case starts the frame count and the scene afresh, so no case can
        // shift the timing of the next.
        Harness h;
        h.runScene(Scene::create());
        Node* node = Node::create();
        h.runningScene()->addChild(node);
        EXPECT_EQ(framesUntilDone(h, node, c.make()), c.framesToFinish) << c.name;
    }
}

TEST(ActionTiming, ActionStartedDuringAFrameFirstStepsInTheNext) {
    Harness h;
    h.runScene(Scene::create());
    Node* node = Node::create();
    h.runningScene()->addChild(node);
    std::vector<unsigned> callFrames;
    // During a step the director's counter still holds the number of finished frames, so 1 is
    // added to name the frame in progress.
    auto record = [&] { callFrames.push_back(h.director()->getTotalFrames() + 1); };
    // Started from a call-back in frame 1: a 1 s delay then ends in frame 61.
    node->runAction(CallFunc::create([&] {
        record();
        // Added while frame 1 is running, the sequence takes its first step in frame 2 and its
        // 60th in frame 61, where the call-back follows without a further frame.
        node->runAction(Sequence::create({DelayTime::create(1), CallFunc::create(record)}));
    }));
    h.step(61);
    EXPECT_EQ(callFrames, (std::vector<unsigned>{1, 61}));
}

TEST(ActionTiming, CallBacksRunInOrderAndInstantsInARowShareAStep) {
    Harness h;
    h.runScene(Scene::create());
    Node* a = Node::create();
    Node* b = Node::create();
    h.runningScene()->addChild(a);
    h.runningScene()->addChild(b);
    std::vector<std::string> log;
    // The label is captured by value because the call-back runs long after say has returned; log
    // and h outlive the steps, so references do for them.
    auto say = [&](const char* what) {
        return CallFunc::create(
            [&log, &h, what] { log.push_back(std::to_string(h.director()->getTotalFrames() + 1) + what); });
    };
    // Instants use no time, so a one-frame delay after them still ends in the first frame.
    b->runAction(Sequence::create({say("b1"), DelayTime::create(2 * FRAME), say("b2")}));
    // Runs second although its node was added to the scene first: the order of the runAction calls
    // decides. The first one-frame delay uses up frame 1, so a4 still falls in it, and the second
    // puts a5 in frame 2, after b2.
    a->runAction(Sequence::create({say("a1"), say("a2"), DelayTime::create(0), say("a3"), DelayTime::create(FRAME),
                                   say("a4"), DelayTime::create(FRAME), say("a5")}));
    h.step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"1b1", "1a1", "1a2", "1a3", "1a4", "2b2", "2a5"}));
}

TEST(ActionTiming, RepeatForeverAndMoveValues) {
    Harness h;
    h.runScene(Scene::create());
    Node* node = Node::create();
    h.runningScene()->addChild(node);
    int calls = 0;
    // One round lasts 30 frames, so the calls fall in frames 30, 60 and 90: one after the first 30
    // steps, three after all 90.
    node->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })})));
    Node* mover = Node::create();
    h.runningScene()->addChild(mover);
    mover->setPosition(10, 10);
    mover->runAction(Sequence::create({MoveBy::create(0.5f, Vec2(30, -10)), MoveTo::create(0.5f, Vec2(0, 0))}));
    // 15 frames are 0.25 s, half of the move-by: 10 + 30 * 0.5 = 25.
    h.step(15);
    EXPECT_NEAR(mover->getPositionX(), 25, 1e-3);
    h.step(15);
    // The move-to already took its first (tiny) step with the time the move-by left over.
    EXPECT_NEAR(mover->getPositionX(), 40, 1e-3);
    EXPECT_NEAR(mover->getPositionY(), 0, 1e-3);
    EXPECT_EQ(calls, 1);
    h.step(60);
    // A finished move-to lands exactly on its target, so this comparison needs no tolerance,
    // unlike those made on the way.
    EXPECT_EQ(mover->getPosition(), Vec2(0, 0));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST(ActionTiming, TagsPickActions) {
    Harness h;
    h.runScene(Scene::create());
    Node* node = Node::create();
    h.runningScene()->addChild(node);
    // The tag is set on the action that runAction hands back, so it can be given after the action
    // has started. No frame is stepped in this test, so the counts change through the stop calls
    // alone.
    for (int tag : {7, 7, 8}) node->runAction(DelayTime::create(1))->setTag(tag);
    EXPECT_NE(node->getActionByTag(8), nullptr);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    // Takes one of the two actions tagged 7, leaving 2 of 3; the call for all of that tag then
    // removes the other and leaves the one tagged 8.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
