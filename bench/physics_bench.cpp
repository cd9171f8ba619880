// The cost of our physics world's step against a bare Box2D step with the same bodies: 60 boxes
// moved by hand every frame (as the game moves its sprites), sensors only, no sleeping, all pairs
// reporting. The ratio of the two is the figure to watch.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr int BODY_COUNT = 60;
constexpr float BOX = 40, SPACING = 50, DT = 1.0f / 60;

/// Where body i is in frame f: a 10 × 6 grid whose rows sway so neighbours touch and part.
ve::Vec2 placeOf(int i, int frame) {
    const float sway = 12.0f * std::sin(0.05f * static_cast<float>(frame) + static_cast<float>(i));
    return {100 + SPACING * static_cast<float>(i % 10) + sway, 100 + SPACING * static_cast<float>(i / 10)};
}

void BM_PhysicsWorldStep(benchmark::State& state) {
    ve::Scene* scene = ve::Scene::createWithPhysics();
    ve::Director::getInstance()->runWithScene(scene);
    std::vector<ve::Node*> nodes;
    for (int i = 0; i < BODY_COUNT; ++i) {
        ve::Node* node = ve::Node::create();
        node->setContentSize(ve::Size(BOX, BOX));
        node->setAnchorPoint(ve::Vec2::ANCHOR_MIDDLE);
        node->setPosition(placeOf(i, 0));
        ve::PhysicsBody* body = ve::PhysicsBody::createBox(ve::Size(BOX, BOX));
        body->setCategoryBitmask(1);
        body->setContactTestBitmask(1);
        node->setPhysicsBody(body);
        scene->addChild(node);
        nodes.push_back(node);
    }
    ve::PhysicsWorld* world = scene->getPhysicsWorld();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < BODY_COUNT; ++i) nodes[i]->setPosition(placeOf(i, frame));
        world->step(DT);
    }
    state.counters["touching"] = static_cast<double>(world->getTouchingPairCount());
    ve::Director::destroyInstance();
}

void BM_BareBox2dStep(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    std::vector<b2Body*> bodies;
    b2PolygonShape box;
    const float half = BOX * 0.5f / ve::PhysicsWorld::PTM_RATIO;
    box.SetAsBox(half, half);
    for (int i = 0; i < BODY_COUNT; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.allowSleep = false;
        const ve::Vec2 p = placeOf(i, 0) / ve::PhysicsWorld::PTM_RATIO;
        def.position.Set(p.x, p.y);
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
        bodies.push_back(body);
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < BODY_COUNT; ++i) {
            const ve::Vec2 p = placeOf(i, frame) / ve::PhysicsWorld::PTM_RATIO;
            bodies[i]->SetTransform(b2Vec2(p.x, p.y), 0);
        }
        world.Step(DT, 1, 1);
    }
    int touching = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
    state.counters["touching"] = touching;
}

}  // namespace

BENCHMARK(BM_PhysicsWorldStep);
BENCHMARK(BM_BareBox2dStep);
