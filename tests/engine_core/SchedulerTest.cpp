// Timers and per-frame updates: timing in frames, order, and changes made from inside call-backs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/loop/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace ve;

namespace {
// Gives the 1-based number of the frame being run. The total does not yet include that frame while
// its call-backs run, so the first frame reads 0 and yields 1.
unsigned frameNow() { return Director::getInstance()->getTotalFrames() + 1; }

/// A node that logs its update with a label.
class LoggingNode : public Node {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    void update(float) override { log->push_back(std::to_string(frameNow()) + label); }
};

LoggingNode* makeLogger(std::vector<std::string>& log, const std::string& label) {
    auto* node = createObject<LoggingNode>();
    node->log = &log;
    node->label = label;
    return node;
}
}  // namespace

TEST(Scheduler, TimersFireOnTheExpectedFrames) {
    struct Case {
        const char* name;
        float interval;
        // Counts the calls after the first one, so 0 means a single call and 2 means three.
        unsigned repeat;
        // Seconds waited before the interval starts to count. A delay of 1 s with an interval of
        // 0.25 s first fires at 1.25 s, which is frame 75, and then 15 frames later at 90.
        float delay;
        std::vector<unsigned> frames;  // frames with a call, within the first 130
    };
    const std::vector<Case> cases = {
        {"once after 1 s", 0, 0, 1, {60}},
        {"once with no delay", 0, 0, 0, {1}},
        {"every 0.5 s, 3 calls", 0.5f, 2, 0, {30, 60, 90}},
        {"every frame, 3 calls", 0, 2, 0, {1, 2, 3}},
        {"delay 1 s then every 0.25 s", 0.25f, 1, 1, {75, 90}},
        {"0.72 s keeps its phase", 0.72f, Node::REPEAT_FOREVER, 0, {44, 88}},
    };
    for (const Case& c : cases) {
        // Each case gets its own harness, so the frame numbers start at 1 again.
        Harness h;
        h.runScene(Scene::create());
        Node* node = Node::create();
        h.runningScene()->addChild(node);
        std::vector<unsigned> frames;
        node->schedule([&](float) { frames.push_back(frameNow()); }, c.interval, c.repeat, c.delay, "t");
        // The run goes on past the last expected call, so surplus ones would be caught: a fourth
        // call of the 0.5 s timer would fall on frame 120.
        h.step(130);
        EXPECT_EQ(frames, c.frames) << c.name;
    }
}

TEST(Scheduler, UpdatesRunBeforeTimersInOrderOfScheduling) {
    Harness h;
    h.runScene(Scene::create());
    std::vector<std::string> log;
    LoggingNode* second = makeLogger(log, "u2");
    LoggingNode* first = makeLogger(log, "u1");
    h.runningScene()->addChild(second);
    h.runningScene()->addChild(first);
    // Scheduled before either update and still expected after both, so updates and timers run as
    // two separate passes. Within each pass the order of scheduling counts: u1 precedes u2
    // although its node joined the scene later.
    first->schedule([&](float) { log.push_back(std::to_string(frameNow()) + "t1"); }, 0, "a");
    first->scheduleUpdate();
    second->scheduleUpdate();
    second->schedule([&](float) { log.push_back(std::to_string(frameNow()) + "t2"); }, 0, "b");
    h.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"1u1", "1u2", "1t1", "1t2"}));
}

TEST(Scheduler, CallBacksMayChangeNodesAndTimersWhileIterating) {
    Harness h;
    h.runScene(Scene::create());
    std::vector<std::string> log;
    Node* a = Node::create();
    Node* b = Node::create();
    h.runningScene()->addChild(a);
    h.runningScene()->addChild(b);
    // a's timer removes b (with its timer), reschedules itself under the same key, and adds c.
    a->scheduleOnce(
        [&](float) {
            log.push_back("a");
            b->removeFromParent();
            // The key belongs to the timer that is firing right now. Ending that timer must not
            // take the new one of the same name with it, or "a again" would be lost.
            a->scheduleOnce([&](float) { log.push_back("a again"); }, 0, "once");
            Node* c = Node::create();
            h.runningScene()->addChild(c);
            c->scheduleOnce([&](float) { log.push_back("c"); }, 0, "c");
        },
        0, "once");
    // Scheduled after a's timer, so it comes later in the same pass. By its turn b has been
    // removed, and "b" must not appear even once.
    b->schedule([&](float) { log.push_back("b"); }, 0, "b");
    h.step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a again", "c"}));
    EXPECT_FALSE(a->isScheduled("once"));
}

TEST(Scheduler, AnUpdateRemovingItsOwnNodeIsSafe) {
    Harness h;
    h.runScene(Scene::create());
    std::vector<std::string> log;
    struct SelfRemoving : Node {
        std::vector<std::string>* log = nullptr;
        void update(float) override {
            // The log pointer is a member, so it is used before the removal below gives up the
            // scene's reference to this node.
            log->push_back("update");
            removeFromParent();  // the scene held the only reference
        }
    };
    auto* node = createObject<SelfRemoving>();
    node->log = &log;
    h.runningScene()->addChild(node);
    node->scheduleUpdate();
    // Three frames give a leftover update entry two more chances to run, so a single "update"
    // shows that the removal also unscheduled it.
    h.step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"update"}));
    EXPECT_EQ(h.runningScene()->getChildrenCount(), 0u);
}
