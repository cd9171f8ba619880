// Drawing order by z-order and arrival, and touches delivered front-most first with swallowing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace ve;

namespace {
struct Recorder {
    std::vector<std::string> log;

    /// A listener on node that logs its events and claims touches when claim is set.
    EventListenerTouchOneByOne* listen(Node* node, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        const std::string name = node->getName();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [=, this](Touch*, Event*) {
            log.push_back(name + " began");
            return claim;
        };
        l->onTouchMoved = [=, this](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [=, this](Touch*, Event*) { log.push_back(name + " ended"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
};

Node* named(const char* name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}
}  // namespace

TEST(ZOrder, ChildrenDrawInZOrderWithTiesInOrderOfArrival) {
    Node* parent = Node::create();
    for (auto [name, z] : std::vector<std::pair<const char*, int>>{{"a", 1}, {"b", 0}, {"c", 1}, {"d", -1}, {"e", 0}})
        parent->addChild(named(name), z);
    auto names = [&] {
        std::string s;
        for (Node* child : parent->getChildren()) s += child->getName();
        return s;
    };
    EXPECT_EQ(names(), "dbeac");
    parent->getChildByName("a")->setLocalZOrder(1);  // re-setting moves it after its equals
    EXPECT_EQ(names(), "dbeca");
    parent->getChildByName("d")->setLocalZOrder(5);
    EXPECT_EQ(names(), "becad");
    // No frame runs here to empty the pool, so the tree would outlive the test.
    AutoreleasePool::current().drain();
}

TEST(TouchPriority, FrontMostFirstAndSwallowingStopsTheRest) {
    Harness h;
    h.runScene(Scene::create());
    Scene* scene = h.runningScene();
    Node* back = named("back");
    Node* front = named("front");
    Node* frontChild = named("frontChild");
    Node* behindParent = named("behindParent");  // z -1: drawn before its parent
    scene->addChild(back, 0);
    scene->addChild(front, 0);
    front->addChild(frontChild, 0);
    front->addChild(behindParent, -1);
    Recorder r;
    r.listen(back, true, false);
    r.listen(behindParent, false, false);
    r.listen(front, true, false);
    EventListenerTouchOneByOne* top = r.listen(frontChild, false, true);

    h.touchDown({1, 1});
    h.touchMove({2, 2});
    h.touchUp({2, 2});
    // Only the claiming listeners follow the touch.
    EXPECT_EQ(r.log, (std::vector<std::string>{"frontChild began", "front began", "behindParent began", "back began",
                                               "front moved", "back moved", "front ended", "back ended"}));

    // A swallowing listener that claims keeps the touch from the ones behind.
    r.log.clear();
    top->onTouchBegan = [&](Touch*, Event*) { return r.log.push_back("frontChild claims"), true; };
    h.tap({1, 1});
    EXPECT_EQ(r.log, (std::vector<std::string>{"frontChild claims", "frontChild ended"}));
}

TEST(TouchPriority, ListenersMayRemoveNodesAndListenersWhileDelivering) {
    Harness h;
    h.runScene(Scene::create());
    Node* a = named("a");
    Node* b = named("b");
    h.runningScene()->addChild(a);
    h.runningScene()->addChild(b);
    Recorder r;
    r.listen(a, true, false);
    auto* lb = EventListenerTouchOneByOne::create();
    lb->onTouchBegan = [&](Touch*, Event*) {
        a->removeFromParent();  // takes a's listener with it
        b->removeFromParent();  // and b's own: this call-back must survive it
        return true;
    };
    h.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(lb, b);
    h.tap({0, 0});
    EXPECT_TRUE(r.log.empty());
    EXPECT_EQ(h.runningScene()->getChildrenCount(), 0u);
}

TEST(TouchPriority, FixedPrioritiesWrapTheSceneGraph) {
    Harness h;
    h.runScene(Scene::create());
    Node* node = named("node");
    h.runningScene()->addChild(node);
    Recorder r;
    r.listen(node, false, false);
    EventDispatcher* d = h.director()->getEventDispatcher();
    for (int priority : {5, -3, 1, -8}) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&r, priority](Touch*, Event*) { return r.log.push_back(std::to_string(priority)), false; };
        d->addEventListenerWithFixedPriority(l, priority);
    }
    h.touchDown({0, 0});
    EXPECT_EQ(r.log, (std::vector<std::string>{"-8", "-3", "node began", "1", "5"}));
}
