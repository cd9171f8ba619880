// The physics world over Box2D. Box2D only detects touches here: every fixture is a sensor and
// every body follows its node, so bodies never push each other and nodes stay where the game put
// them. Contact begins are found by comparing the touching shape pairs after each step with those
// of the step before; they are delivered after the step so that callbacks may change the scene.
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/PhysicsGeometry.h"

namespace ve {

namespace {

constexpr float SCALE_EPSILON = 1e-4f;
// Points closer than this (in metres, after scaling) are one point for the backend.
constexpr float WELD_METRES = 0.5f * b2_linearSlop + 1e-4f;

PhysicsShape* shapeOf(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsShape*>(fixture->GetUserData().pointer);
}

b2Vec2 toMetres(const Vec2& p) { return b2Vec2(p.x / PhysicsWorld::PTM_RATIO, p.y / PhysicsWorld::PTM_RATIO); }

/// Only pairs whose masks ask for a report get a backend contact at all.
class MaskFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return PhysicsShape::reportsContact(*shapeOf(a), *shapeOf(b));
    }
};

/// A fixture and the masks it was filtered with (masks may change between steps).
struct FixtureRecord {
    b2Fixture* fixture;
    PhysicsShape* shape;
    int category, contactTest;
};

/// The motion settings last given to the backend body.
struct MotionSettings {
    float gravityScale = 1, linearDamping = 0, angularDamping = 0;
    bool fixedRotation = false;
    bool operator==(const MotionSettings&) const = default;
};

MotionSettings motionOf(const PhysicsBody& body) {
    return {body.isDynamic() && body.isGravityEnabled() ? 1.0f : 0.0f, body.getLinearDamping(),
            body.getAngularDamping(), !body.isRotationEnabled()};
}

struct BodyEntry {
    PhysicsBody* body = nullptr;
    std::uint64_t serial = 0;
    b2Body* backend = nullptr;
    Vec2 bakedScale{0, 0};
    bool fixturesDirty = true;
    MotionSettings motion;
    std::vector<FixtureRecord> fixtures;
};

/// A touching pair of shapes, stored in a fixed order.
using ShapePair = std::pair<const PhysicsShape*, const PhysicsShape*>;
ShapePair makePair(const PhysicsShape* a, const PhysicsShape* b) {
    return std::less<const PhysicsShape*>()(a, b) ? ShapePair(a, b) : ShapePair(b, a);
}

/// A begin waiting for delivery; serials tell whether a body was removed (and maybe another made
/// at the same address) in the meantime.
struct PendingBegin {
    PhysicsShape* shapeA;
    PhysicsShape* shapeB;
    PhysicsBody* bodyA;
    PhysicsBody* bodyB;
    std::uint64_t serialA, serialB;
};

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s) : scene(s), world(b2Vec2(0, 0)) {
        world.SetAllowSleeping(false);
        world.SetContactFilter(&filter);
    }

    Scene& scene;
    b2World world;
    MaskFilter filter;
    Vec2 gravity;
    std::vector<std::unique_ptr<BodyEntry>> entries;
    std::uint64_t nextSerial = 1;
    std::set<ShapePair> touching;

    BodyEntry* find(const PhysicsBody* body) const {
        for (const auto& entry : entries)
            if (entry->body == body) return entry.get();
        return nullptr;
    }
    bool isLive(const PhysicsBody* body, std::uint64_t serial) const {
        const BodyEntry* entry = find(body);
        return entry && entry->serial == serial && body->isEnabled();
    }
    void forgetPairsOf(const PhysicsBody* body) {
        std::erase_if(touching, [body](const ShapePair& p) {
            return p.first->getBody() == body || p.second->getBody() == body;
        });
    }

    void syncBody(BodyEntry& entry);
    void createBackendBody(BodyEntry& entry, const PhysicsPose& pose);
    void buildFixtures(BodyEntry& entry, const Vec2& scale);
    void addShapeFixtures(BodyEntry& entry, PhysicsShape& shape, const Vec2& scale);
    void refilterIfMasksChanged(BodyEntry& entry);
    std::vector<PendingBegin> collectBegins();
    void deliver(const std::vector<PendingBegin>& begins);
};

void PhysicsWorld::Impl::createBackendBody(BodyEntry& entry, const PhysicsPose& pose) {
    b2BodyDef def;
    // Always dynamic for the backend: two non-dynamic backend bodies would never touch. The
    // game's dynamic flag only decides whether gravity applies.
    def.type = b2_dynamicBody;
    def.position = toMetres(pose.position);
    def.angle = pose.angle;
    def.allowSleep = false;
    def.awake = true;
    def.enabled = entry.body->isEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(entry.body);
    entry.backend = world.CreateBody(&def);
    entry.motion = MotionSettings{0, -1, -1, false};  // forces the first apply
}

void PhysicsWorld::Impl::addShapeFixtures(BodyEntry& entry, PhysicsShape& shape, const Vec2& scale) {
    b2FixtureDef def;
    def.isSensor = true;
    def.density = shape.getMaterial().density;
    def.friction = shape.getMaterial().friction;
    def.restitution = shape.getMaterial().restitution;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&shape);
    auto add = [&](const b2Shape& backendShape) {
        def.shape = &backendShape;
        b2Fixture* fixture = entry.backend->CreateFixture(&def);
        entry.fixtures.push_back({fixture, &shape, shape.getCategoryBitmask(), shape.getContactTestBitmask()});
    };
    const Vec2 offset(shape.getOffset().x * scale.x, shape.getOffset().y * scale.y);
    if (shape.getType() == PhysicsShape::Type::CIRCLE) {
        const float radius = shape.getRadius() * (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5f;
        if (!(radius / PTM_RATIO > WELD_METRES)) return;
        b2CircleShape circle;
        circle.m_radius = radius / PTM_RATIO;
        circle.m_p = toMetres(offset);
        add(circle);
        return;
    }
    std::vector<Vec2> points;
    points.reserve(shape.getPoints().size());
    for (const Vec2& p : shape.getPoints())
        points.push_back((Vec2(p.x * scale.x, p.y * scale.y) + offset) / PTM_RATIO);
    for (const auto& piece : convexPieces(convexHull(points, WELD_METRES), b2_maxPolygonVertices)) {
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < piece.size(); ++i) vertices[i] = b2Vec2(piece[i].x, piece[i].y);
        b2PolygonShape polygon;
        polygon.Set(vertices, static_cast<int32>(piece.size()));
        add(polygon);
    }
}

void PhysicsWorld::Impl::buildFixtures(BodyEntry& entry, const Vec2& scale) {
    // Destroying fixtures ends their backend contacts; the touching set keeps the pairs, so a
    // shape that still touches after the rebuild reports no second begin.
    for (const FixtureRecord& record : entry.fixtures) entry.backend->DestroyFixture(record.fixture);
    entry.fixtures.clear();
    for (const auto& shape : entry.body->getShapes()) addShapeFixtures(entry, *shape, scale);
    entry.bakedScale = scale;
    entry.fixturesDirty = false;
}

void PhysicsWorld::Impl::refilterIfMasksChanged(BodyEntry& entry) {
    for (FixtureRecord& record : entry.fixtures) {
        const int category = record.shape->getCategoryBitmask();
        const int test = record.shape->getContactTestBitmask();
        if (category == record.category && test == record.contactTest) continue;
        record.category = category;
        record.contactTest = test;
        record.fixture->Refilter();
    }
}

void PhysicsWorld::Impl::syncBody(BodyEntry& entry) {
    PhysicsBody& body = *entry.body;
    Node* node = body.getNode();
    if (!node) return;  // nothing to follow yet
    if (!body.isEnabled()) {
        if (entry.backend && entry.backend->IsEnabled()) entry.backend->SetEnabled(false);
        return;
    }
    const PhysicsPose pose = poseFromTransform(node->getNodeToWorldTransform(), node->getAnchorPointInPoints());
    if (!entry.backend) createBackendBody(entry, pose);
    if (!entry.backend->IsEnabled()) entry.backend->SetEnabled(true);
    const bool scaleChanged = std::fabs(pose.scale.x - entry.bakedScale.x) > SCALE_EPSILON ||
                              std::fabs(pose.scale.y - entry.bakedScale.y) > SCALE_EPSILON;
    if (entry.fixturesDirty || scaleChanged)
        buildFixtures(entry, pose.scale);
    else
        refilterIfMasksChanged(entry);

    const MotionSettings motion = motionOf(body);
    if (!(motion == entry.motion)) {
        entry.backend->SetGravityScale(motion.gravityScale);
        entry.backend->SetLinearDamping(motion.linearDamping);
        entry.backend->SetAngularDamping(motion.angularDamping);
        entry.backend->SetFixedRotation(motion.fixedRotation);
        entry.motion = motion;
    }
    const b2Vec2 target = toMetres(pose.position);
    if (entry.backend->GetPosition() != target || entry.backend->GetAngle() != pose.angle)
        entry.backend->SetTransform(target, pose.angle);
    // The node is the authority on motion: no momentum is carried from one frame to the next.
    entry.backend->SetLinearVelocity(b2Vec2(0, 0));
    entry.backend->SetAngularVelocity(0);
}

std::vector<PendingBegin> PhysicsWorld::Impl::collectBegins() {
    std::set<ShapePair> now;
    std::vector<PendingBegin> begins;
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        PhysicsShape* a = shapeOf(contact->GetFixtureA());
        PhysicsShape* b = shapeOf(contact->GetFixtureB());
        if (!PhysicsShape::reportsContact(*a, *b)) continue;
        // Pieces of one split polygon share a pair: it begins once.
        if (!now.insert(makePair(a, b)).second || touching.count(makePair(a, b))) continue;
        const BodyEntry* entryA = find(a->getBody());
        const BodyEntry* entryB = find(b->getBody());
        assert(entryA && entryB);
        if (!entryA || !entryB) continue;
        begins.push_back({a, b, a->getBody(), b->getBody(), entryA->serial, entryB->serial});
    }
    touching = std::move(now);
    return begins;
}

void PhysicsWorld::Impl::deliver(const std::vector<PendingBegin>& begins) {
    if (begins.empty()) return;
    // Listeners may be removed by a callback: hold them for the whole delivery.
    std::vector<EventListenerPhysicsContact*> listeners;
    for (EventListenerPhysicsContact* listener : EventListenerPhysicsContact::getLiveListeners()) {
        listener->retain();
        listeners.push_back(listener);
    }
    for (const PendingBegin& begin : begins) {
        for (EventListenerPhysicsContact* listener : listeners) {
            // A callback may have removed or disabled either body since the step.
            if (!isLive(begin.bodyA, begin.serialA) || !isLive(begin.bodyB, begin.serialB)) break;
            Node* node = listener->getAssociatedNode();
            if (!listener->isRegistered() || !listener->isEnabled() || !listener->onContactBegin || !node ||
                !node->isRunning() || node->isPaused() || node->getScene() != &scene)
                continue;
            PhysicsContact contact(begin.shapeA, begin.shapeB);
            listener->onContactBegin(contact);
        }
    }
    for (EventListenerPhysicsContact* listener : listeners) listener->release();
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() {
    setDebugDrawEnabled(false);
    for (const auto& entry : impl_->entries) entry->body->setWorld(nullptr);
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
    impl_->gravity = gravity;
    impl_->world.SetGravity(toMetres(gravity));
}

Vec2 PhysicsWorld::getGravity() const { return impl_->gravity; }

void PhysicsWorld::setDebugDrawEnabled(bool enabled) {
    if (enabled == isDebugDrawEnabled()) return;
    if (enabled) {
        debugNode_ = createPhysicsDebugNode(impl_->world);
        debugNode_->retain();
        impl_->scene.addChild(debugNode_, INT_MAX);
    } else {
        debugNode_->removeFromParent();
        debugNode_->release();
        debugNode_ = nullptr;
    }
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    assert(body);
    if (!body || impl_->find(body)) return;
    if (body->getWorld() && body->getWorld() != this) body->getWorld()->removeBody(body);
    auto entry = std::make_unique<BodyEntry>();
    entry->body = body;
    entry->serial = impl_->nextSerial++;
    impl_->entries.push_back(std::move(entry));
    body->setWorld(this);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    auto& entries = impl_->entries;
    auto it = std::find_if(entries.begin(), entries.end(), [body](const auto& e) { return e->body == body; });
    if (it == entries.end()) return;
    assert(!impl_->world.IsLocked());
    if ((*it)->backend) impl_->world.DestroyBody((*it)->backend);
    impl_->forgetPairsOf(body);
    entries.erase(it);
    body->setWorld(nullptr);
    body->setBackendBody(nullptr);
}

void PhysicsWorld::bodyEnabledChanged(PhysicsBody* body) {
    BodyEntry* entry = impl_->find(body);
    if (!entry) return;
    if (!body->isEnabled()) {
        // Ends its contacts now; enabling it again while it overlaps gives a new begin.
        if (entry->backend) entry->backend->SetEnabled(false);
        impl_->forgetPairsOf(body);
    }
}

void PhysicsWorld::bodyShapesChanged(PhysicsBody* body) {
    if (BodyEntry* entry = impl_->find(body)) entry->fixturesDirty = true;
}

std::size_t PhysicsWorld::getBodyCount() const { return impl_->entries.size(); }

std::size_t PhysicsWorld::getTouchingPairCount() const { return impl_->touching.size(); }

void PhysicsWorld::step(float dt) {
    for (const auto& entry : impl_->entries) {
        impl_->syncBody(*entry);
        entry->body->setBackendBody(entry->backend);
    }
    impl_->world.Step(dt > 0 ? dt : 0.0f, 1, 1);
    impl_->deliver(impl_->collectBegins());
}

}  // namespace ve
