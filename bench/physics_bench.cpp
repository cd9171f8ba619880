// Our physics world's step against a bare Box2D step with the same bodies, moved by hand every
// frame as the game moves its sprites (sensors only, no sleeping). Two scenes: a grid of 60 boxes
// where every pair may report, and the game's crowd (a player, weapons, coins and N enemies,
// spread along the lane or all on one spot). The "ratio" counters (ours / bare) and the step
// times of the crowds at 10, 100 and 1000 enemies are the figures to watch.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/loop/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float DT = 1.0f / 60;

struct BodyPlan {
    ve::Size size;
    int category, contactTest;
};

/// The bodies of a scene and where body i is in frame f.
struct Scenario {
    std::vector<BodyPlan> bodies;
    std::function<ve::Vec2(int, int)> placeOf;
};

/// A 10 × 6 grid of 40-point boxes whose rows sway so neighbours touch and part; all pairs report.
Scenario grid() {
    Scenario s;
    s.bodies.assign(60, BodyPlan{ve::Size(40, 40), 1, 1});
    s.placeOf = [](int i, int frame) {
        const float sway = 12.0f * std::sin(0.05f * static_cast<float>(frame) + static_cast<float>(i));
        return ve::Vec2(100 + 50.0f * static_cast<float>(i % 10) + sway, 100 + 50.0f * static_cast<float>(i / 10));
    };
    return s;
}

/// The game's masks: player 1/2, weapons 4/2, coins 8/1, enemies 2/0. Enemies walk to and fro
/// over a 2000-point lane (spread) or around the player's spot (one point).
Scenario crowd(int enemies, bool onePoint) {
    constexpr int WEAPONS = 3, COINS = 10;
    Scenario s;
    s.bodies.push_back({ve::Size(60, 100), 1, 2});
    for (int i = 0; i < WEAPONS; ++i) s.bodies.push_back({ve::Size(24, 12), 4, 2});
    for (int i = 0; i < COINS; ++i) s.bodies.push_back({ve::Size(30, 30), 8, 1});
    for (int i = 0; i < enemies; ++i) s.bodies.push_back({ve::Size(70, 110), 2, 0});
    const float laneStep = 2000.0f / static_cast<float>(enemies);
    s.placeOf = [=](int i, int frame) {
        const float f = static_cast<float>(frame);
        if (i == 0) return ve::Vec2(200, 100);
        if (i <= WEAPONS) return ve::Vec2(240 + std::fmod(8.0f * f + 300.0f * static_cast<float>(i), 1800), 110);
        if (i <= WEAPONS + COINS) return ve::Vec2(260 + 40.0f * static_cast<float>(i) - std::fmod(2.0f * f, 600), 160);
        const int e = i - WEAPONS - COINS - 1;
        const float sway = 30.0f * std::sin(0.03f * f + static_cast<float>(e));
        return ve::Vec2((onePoint ? 220 : 220 + laneStep * static_cast<float>(e)) + sway, 100);
    };
    return s;
}

/// The scenario in our physics world: one node with one box body per plan.
struct OurWorld {
    explicit OurWorld(const Scenario& s) : scenario(s) {
        scene = ve::Scene::createWithPhysics();
        ve::Director::getInstance()->runWithScene(scene);
        for (std::size_t i = 0; i < s.bodies.size(); ++i) {
            ve::Node* node = ve::Node::create();
            node->setContentSize(s.bodies[i].size);
            node->setAnchorPoint(ve::Vec2::ANCHOR_MIDDLE);
            node->setPosition(s.placeOf(static_cast<int>(i), 0));
            ve::PhysicsBody* body = ve::PhysicsBody::createBox(s.bodies[i].size);
            body->setCategoryBitmask(s.bodies[i].category);
            body->setContactTestBitmask(s.bodies[i].contactTest);
            node->setPhysicsBody(body);
            scene->addChild(node);
            nodes.push_back(node);
        }
    }
    ~OurWorld() { ve::Director::destroyInstance(); }
    void step(int frame) {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            nodes[i]->setPosition(scenario.placeOf(static_cast<int>(i), frame));
        scene->getPhysicsWorld()->step(DT);
    }
    std::size_t touching() const { return scene->getPhysicsWorld()->getTouchingPairCount(); }

    const Scenario& scenario;
    ve::Scene* scene = nullptr;
    std::vector<ve::Node*> nodes;
};

/// The same mask rule as ours, in the backend's own filter.
class MaskFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const BodyPlan& pa = *reinterpret_cast<const BodyPlan*>(a->GetUserData().pointer);
        const BodyPlan& pb = *reinterpret_cast<const BodyPlan*>(b->GetUserData().pointer);
        return (pa.category & pb.contactTest) != 0 || (pb.category & pa.contactTest) != 0;
    }
};

/// The scenario in a bare Box2D world: dynamic bodies with one sensor box each, moved by hand.
struct BareWorld {
    explicit BareWorld(const Scenario& s) : scenario(s), world(b2Vec2(0, 0)) {
        world.SetAllowSleeping(false);
        world.SetContactFilter(&filter);
        for (std::size_t i = 0; i < s.bodies.size(); ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.allowSleep = false;
            const ve::Vec2 p = s.placeOf(static_cast<int>(i), 0) / ve::PhysicsWorld::PTM_RATIO;
            def.position.Set(p.x, p.y);
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(s.bodies[i].size.width * 0.5f / ve::PhysicsWorld::PTM_RATIO,
                         s.bodies[i].size.height * 0.5f / ve::PhysicsWorld::PTM_RATIO);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.isSensor = true;
            fixture.userData.pointer = reinterpret_cast<uintptr_t>(&s.bodies[i]);
            body->CreateFixture(&fixture);
            bodies.push_back(body);
        }
    }
    void step(int frame) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const ve::Vec2 p = scenario.placeOf(static_cast<int>(i), frame) / ve::PhysicsWorld::PTM_RATIO;
            bodies[i]->SetTransform(b2Vec2(p.x, p.y), 0);
        }
        world.Step(DT, 1, 1);
    }
    std::size_t touching() const {
        std::size_t n = 0;
        for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
        return n;
    }

    const Scenario& scenario;
    MaskFilter filter;
    b2World world;
    std::vector<b2Body*> bodies;
};

/// Both worlds stepped in turn through the same frames, so the ratio sees the same machine state.
void runOverBare(benchmark::State& state, const Scenario& scenario) {
    using Clock = std::chrono::steady_clock;
    OurWorld ours(scenario);
    BareWorld bare(scenario);
    Clock::duration oursTime{}, bareTime{};
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const auto t0 = Clock::now();
        ours.step(frame);
        const auto t1 = Clock::now();
        bare.step(frame);
        const auto t2 = Clock::now();
        oursTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ratio"] = bareTime.count() > 0 ? static_cast<double>(oursTime.count()) / bareTime.count() : 0;
    state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(oursTime).count() / iterations;
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bareTime).count() / iterations;
    state.counters["touching"] = static_cast<double>(ours.touching());
    state.counters["bare_touching"] = static_cast<double>(bare.touching());
}

void BM_GridOverBareBox2d(benchmark::State& state) { runOverBare(state, grid()); }

/// Args: enemies, and 1 when they all stand on one spot.
void BM_CrowdOverBareBox2d(benchmark::State& state) {
    runOverBare(state, crowd(static_cast<int>(state.range(0)), state.range(1) != 0));
}

/// Our step alone, per enemy count and layout.
void BM_CrowdStep(benchmark::State& state) {
    const Scenario scenario = crowd(static_cast<int>(state.range(0)), state.range(1) != 0);
    OurWorld ours(scenario);
    int frame = 0;
    for (auto _ : state) ours.step(++frame);
    state.counters["touching"] = static_cast<double>(ours.touching());
}

}  // namespace

BENCHMARK(BM_GridOverBareBox2d)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdStep)->ArgsProduct({{10, 100, 1000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdOverBareBox2d)->ArgsProduct({{10, 100, 1000}, {0, 1}})->Unit(benchmark::kMicrosecond);
