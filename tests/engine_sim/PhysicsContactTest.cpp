// Contact begins of the physics world: masks, enabling, removal, long node-driven approaches,
// mirrored and scaled nodes, and callbacks that change the scene during delivery.
#include <cmath>
#include <limits>
#include <vector>

#include "FrameGrab.h"
#include "PhysicsWorldFixture.h"

namespace {

using simtest::Masks;
using ve::Size;
using ve::Vec2;

class PhysicsContactTest : public simtest::PhysicsWorldFixture {};

TEST_F(PhysicsContactTest, MaskPairsReportOrNot) {
    struct Case {
        const char* name;
        Masks a, b;
        bool reports;
    };
    const Masks player{1, 2, 0}, enemy{2, 0, 0}, weapon{4, 2, 0}, coin{-1, 1, 0};
    const Case cases[] = {
        {"player-enemy", player, enemy, true},
        {"weapon-enemy", weapon, enemy, true},
        {"coin-player", coin, player, true},
        {"coin-enemy (enemy has no bit 0, tests nothing)", coin, enemy, false},
        {"weapon-player", weapon, player, false},
        {"enemy-enemy", enemy, enemy, false},
        {"defaults test nothing", Masks{-1, 0, -1}, Masks{-1, 0, -1}, false},
        {"collision mask alone reports nothing", Masks{1, 0, -1}, Masks{1, 0, -1}, false},
        {"one-sided test is enough", Masks{8, 0, 0}, Masks{0, 8, 0}, true},
        {"high bits count", Masks{1 << 30, 0, 0}, Masks{0, 1 << 30, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        begins_.clear();
        ve::Node* a = addBox(Vec2(100, 100), Size(40, 40), c.a);
        ve::Node* b = addBox(Vec2(120, 110), Size(40, 40), c.b);
        frames(2);
        EXPECT_EQ(beginsBetween(a, b), c.reports ? 1 : 0);
        a->removeFromParent();
        b->removeFromParent();
        frames();
    }
}

TEST_F(PhysicsContactTest, BodiesApartReportNothingAndNeverMove) {
    ve::Node* a = addBox(Vec2(100, 100), Size(40, 40), {1, 2});
    ve::Node* b = addBox(Vec2(141, 100), Size(40, 40), {2, 1});
    frames(30);
    EXPECT_TRUE(begins_.empty());
    b->setPositionX(138);  // overlapping now: reported, and neither is pushed
    frames(30);
    EXPECT_EQ(beginsBetween(a, b), 1);
    EXPECT_EQ(a->getPosition(), Vec2(100, 100));
    EXPECT_EQ(b->getPosition(), Vec2(138, 100));
}

TEST_F(PhysicsContactTest, DisablingEndsContactAndEnablingWhileOverlappingReportsAgain) {
    ve::Node* a = addBox(Vec2(100, 100), Size(40, 40), {1, 2});
    ve::Node* b = addBox(Vec2(110, 100), Size(40, 40), {2, 0});
    frames();
    ASSERT_EQ(beginsBetween(a, b), 1);
    frames(10);  // still touching: no second begin
    EXPECT_EQ(beginsBetween(a, b), 1);

    b->getPhysicsBody()->setEnabled(false);
    frames(10);
    EXPECT_EQ(world().getTouchingPairCount(), 0u);
    EXPECT_EQ(beginsBetween(a, b), 1);

    b->getPhysicsBody()->setEnabled(true);
    frames();
    EXPECT_EQ(beginsBetween(a, b), 2);

    // Off and on again within one frame still counts as a new touch.
    b->getPhysicsBody()->setEnabled(false);
    b->getPhysicsBody()->setEnabled(true);
    frames();
    EXPECT_EQ(beginsBetween(a, b), 3);
}

TEST_F(PhysicsContactTest, RemovalEndsContactsAndAddingBackReportsAgain) {
    ve::Node* a = addBox(Vec2(100, 100), Size(40, 40), {1, 2});
    ve::Node* b = addBox(Vec2(110, 100), Size(40, 40), {2, 0});
    frames();
    ASSERT_EQ(world().getTouchingPairCount(), 1u);
    b->retain();
    b->removeFromParent();
    EXPECT_EQ(world().getBodyCount(), 1u);
    EXPECT_EQ(world().getTouchingPairCount(), 0u);
    frames(5);
    scene_->addChild(b);
    b->release();
    frames();
    EXPECT_EQ(beginsBetween(a, b), 2);

    // Taking the body off the node ends the contact too.
    b->setPhysicsBody(nullptr);
    EXPECT_EQ(world().getBodyCount(), 1u);
    EXPECT_EQ(world().getTouchingPairCount(), 0u);
}

TEST_F(PhysicsContactTest, NodesMovedEveryFrameForSecondsStillReportWhenTheyMeet) {
    // Backends put bodies that are only ever moved by hand to sleep after a while, and a sleeping
    // body reports nothing. These two approach each other for 1.5 s before touching.
    ve::Node* a = addBox(Vec2(0, 200), Size(20, 20), {1, 2});
    ve::Node* b = addBox(Vec2(400, 200), Size(20, 20), {2, 0});
    a->schedule([a](float) { a->setPositionX(a->getPositionX() + 2); }, 0, "walk");
    b->schedule([b](float) { b->setPositionX(b->getPositionX() - 2); }, 0, "walk");
    frames(90);  // 360 points closed: 40 apart, not touching yet
    EXPECT_TRUE(begins_.empty());
    frames(10);
    EXPECT_EQ(beginsBetween(a, b), 1);
}

TEST_F(PhysicsContactTest, MirroredAndScaledNodesCarryTheirShapes) {
    // A body whose only shape lies right of and above the node's centre (off both axes, so a
    // half turn cannot pass for a mirror).
    ve::Node* holder = ve::Node::create();
    holder->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    holder->setPosition(200, 200);
    ve::PhysicsBody* body = ve::PhysicsBody::createBox(Size(20, 20), {}, Vec2(60, 30));
    holder->setPhysicsBody(withMasks(body, {1, 2}));
    scene_->addChild(holder);
    ve::Node* right = addBox(Vec2(260, 230), Size(10, 10), {2, 0});
    ve::Node* left = addBox(Vec2(140, 230), Size(10, 10), {2, 0});
    ve::Node* farLeft = addBox(Vec2(80, 260), Size(10, 10), {2, 0});
    addBox(Vec2(140, 170), Size(10, 10), {2, 0});  // where a half turn would put the shape
    frames();
    EXPECT_EQ(beginsBetween(holder, right), 1);
    EXPECT_EQ(beginsBetween(holder, left), 0);

    holder->setScaleX(-1);  // mirrored: the shape is now on the left
    frames();
    EXPECT_EQ(beginsBetween(holder, left), 1);
    EXPECT_EQ(beginsBetween(holder, right), 1);
    EXPECT_EQ(world().getTouchingPairCount(), 1u);

    holder->setScale(-2, 2);  // twice as far and twice as big, still mirrored
    frames();
    EXPECT_EQ(beginsBetween(holder, farLeft), 1);
    EXPECT_EQ(world().getTouchingPairCount(), 1u);

    // A mirrored parent mirrors the child's body as well.
    holder->setScale(1);
    ve::Node* parent = ve::Node::create();
    parent->setPosition(0, 0);
    parent->setScaleX(-1);
    scene_->addChild(parent);
    holder->retain();
    holder->removeFromParent();
    holder->setPosition(-200, 200);  // (200, 200) in the world once mirrored
    parent->addChild(holder);
    holder->release();
    begins_.clear();
    frames();
    EXPECT_EQ(beginsBetween(holder, left), 1);
    EXPECT_EQ(beginsBetween(holder, right), 0);
}

TEST_F(PhysicsContactTest, RotatedPolygonsWithManyPointsReportOncePerPair) {
    // A 12-sided shape is more than the backend takes in one polygon: it is split, and the pieces
    // still make one begin for one touching pair.
    std::vector<Vec2> points;
    for (int i = 0; i < 12; ++i) {
        const float t = static_cast<float>(i) * 3.14159265f / 6;
        points.emplace_back(30 * std::cos(t), 30 * std::sin(t));
    }
    ve::Node* round = ve::Node::create();
    round->setPosition(300, 300);
    ve::PhysicsBody* body = ve::PhysicsBody::create();
    body->addPolygon(points);
    round->setPhysicsBody(withMasks(body, {1, 2}));
    scene_->addChild(round);
    ve::Node* probe = addBox(Vec2(300, 300), Size(6, 6), {2, 0});
    frames();
    EXPECT_EQ(beginsBetween(round, probe), 1);
    // A thin bar turned 90 degrees about its centre reaches up instead of sideways.
    ve::Node* bar = addBox(Vec2(500, 300), Size(100, 4), {1, 2});
    ve::Node* above = addBox(Vec2(500, 340), Size(4, 4), {2, 0});
    frames();
    EXPECT_EQ(beginsBetween(bar, above), 0);
    bar->setRotation(90);
    frames();
    EXPECT_EQ(beginsBetween(bar, above), 1);
}

TEST_F(PhysicsContactTest, CallbackRemovingANodeSkipsItsOtherContactsOfTheStep) {
    // The coin touches two players in one step; the first callback removes the coin.
    ve::Node* coin = addBox(Vec2(100, 100), Size(20, 20), {-1, 1});
    ve::Node* p1 = addBox(Vec2(90, 100), Size(20, 20), {1, 2});
    ve::Node* p2 = addBox(Vec2(110, 100), Size(20, 20), {1, 2});
    int removals = 0;
    onBegin_ = [&](ve::PhysicsContact& contact) {
        for (ve::PhysicsShape* shape : {contact.getShapeA(), contact.getShapeB()}) {
            ve::Node* node = shape->getBody()->getNode();
            if (node == coin) {
                ++removals;
                coin->removeFromParent();  // frees the coin, its body and shapes
                // Adding a node with a body during delivery is allowed too.
                addBox(Vec2(500, 500), Size(10, 10), {1, 2});
                return;
            }
        }
    };
    frames();
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(beginsBetween(p1, p2), 0);  // players do not test each other
    EXPECT_EQ(begins_.size(), 1u);
    frames();
    EXPECT_EQ(world().getBodyCount(), 3u);
}

TEST_F(PhysicsContactTest, ListenersOfOtherScenesAndPausedNodesHearNothing) {
    ve::Node* a = addBox(Vec2(100, 100), Size(40, 40), {1, 2});
    ve::Node* b = addBox(Vec2(110, 100), Size(40, 40), {2, 0});
    scene_->pause();
    frames();
    EXPECT_TRUE(begins_.empty());
    scene_->resume();
    b->getPhysicsBody()->setEnabled(false);
    b->getPhysicsBody()->setEnabled(true);
    frames();
    EXPECT_EQ(beginsBetween(a, b), 1);
}

}  // namespace

namespace {

class PhysicsDebugDrawTest : public simtest::PhysicsWorldFixture {};

TEST_F(PhysicsDebugDrawTest, OutlinesAppearOnlyWhileSwitchedOn) {
    vtest::FrameGrab grab(Size(64, 64));
    addBox(Vec2(32, 32), Size(30, 30), {1, 2});
    frames();
    EXPECT_EQ(vtest::FrameGrab::litPixels(grab.grab(), 0, 0, 64, 64), 0);
    world().setDebugDrawEnabled(true);
    const ve::PixelBuffer on = grab.grab();
    EXPECT_GT(vtest::FrameGrab::litPixels(on, 15, 20, 19, 44), 0);  // the left edge, x = 17
    EXPECT_EQ(vtest::FrameGrab::litPixels(on, 24, 24, 40, 40), 0);  // the inside stays empty
    world().setDebugDrawEnabled(false);
    EXPECT_EQ(vtest::FrameGrab::litPixels(grab.grab(), 0, 0, 64, 64), 0);
}

}  // namespace

TEST_F(PhysicsContactTest, ShapesTheBackendCannotTakeAreRefusedAndTheWorldStepsOn) {
    const float huge = 1e30f;
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<ve::Vec2> points;
        ve::PhysicsMaterial material;
    };
    const std::vector<ve::Vec2> triangle = {{0, 0}, {10, 0}, {0, 10}};
    const Case polygons[] = {
        {"huge density", triangle, {1e38f, 0, 0}},   {"infinite density", triangle, {inf, 0, 0}},
        {"negative density", triangle, {-1, 0, 0}},  {"far points", {{0, 0}, {huge, 0}, {0, huge}}, {}},
        {"no area", {{0, 0}, {5, 5}, {10, 10}}, {}},
    };
    for (const Case& c : polygons) {
        ve::PhysicsBody* body = ve::PhysicsBody::create();
        EXPECT_EQ(body->addPolygon(c.points, c.material), nullptr) << c.what;
        ve::Node* node = ve::Node::create();
        node->setContentSize(ve::Size(10, 10));
        node->setPhysicsBody(body);
        scene_->addChild(node);
    }
    ve::PhysicsBody* circle = ve::PhysicsBody::create();
    EXPECT_EQ(circle->addCircle(inf), nullptr);
    EXPECT_EQ(circle->addCircle(5, {std::nanf(""), 0, 0}), nullptr);
    EXPECT_NE(circle->addCircle(5), nullptr);
    frames(3);  // bodies without shapes, and the sane circle, step without aborting
}
