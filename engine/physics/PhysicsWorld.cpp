// The physics world. It only detects touches: every body follows its node, nothing pushes
// anything, and nodes stay where the game put them. Candidate pairs come from our broad phase,
// which never offers a pair whose masks cannot report; each candidate is then tested with the
// backend's exact shape overlap. Contact begins are found by comparing the touching shape pairs
// after each step with those of the step before; they are delivered after the step so that
// callbacks may change the scene.
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_map>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsBroadPhase.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/PhysicsGeometry.h"

namespace ve {

namespace {

constexpr float SCALE_EPSILON = 1e-4f;
// Points closer than this (in metres, after scaling) are one point for the backend.
constexpr float WELD_METRES = 0.5f * b2_linearSlop + 1e-4f;

b2Vec2 toMetres(const Vec2& p) { return b2Vec2(p.x / PhysicsWorld::PTM_RATIO, p.y / PhysicsWorld::PTM_RATIO); }

struct BodyEntry;

/// One convex piece of a shape in the broad phase, with the masks it was filed under (masks may
/// change between steps).
struct FixtureRecord {
    BodyEntry* entry;
    PhysicsShape* shape;
    std::unique_ptr<b2Shape> geometry;
    std::uint64_t serial;
    int category = 0, contactTest = 0;
    PhysicsBroadPhase::Handle handle;
};

struct BodyEntry {
    PhysicsBody* body = nullptr;
    std::uint64_t serial = 0;
    b2Transform transform;
    bool placed = false;
    Vec2 bakedScale{0, 0};
    bool fixturesDirty = true;
    std::vector<std::unique_ptr<FixtureRecord>> fixtures;
};

/// A touching pair of shapes, stored in a fixed order.
using ShapePair = std::pair<const PhysicsShape*, const PhysicsShape*>;
ShapePair makePair(const PhysicsShape* a, const PhysicsShape* b) {
    return std::less<const PhysicsShape*>()(a, b) ? ShapePair(a, b) : ShapePair(b, a);
}

/// A begin waiting for delivery; serials tell whether a body was removed (and maybe another made
/// at the same address) in the meantime, and give the delivery a fixed order.
struct PendingBegin {
    PhysicsShape* shapeA;
    PhysicsShape* shapeB;
    PhysicsBody* bodyA;
    PhysicsBody* bodyB;
    std::uint64_t serialA, serialB;
    std::uint64_t fixtureA, fixtureB;
};

b2AABB boxOf(const FixtureRecord& record) {
    b2AABB box;
    record.geometry->ComputeAABB(&box, record.entry->transform, 0);
    return box;
}

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s) : scene(s) {}

    Scene& scene;
    Vec2 gravity;
    PhysicsBroadPhase broadPhase;
    std::vector<std::unique_ptr<BodyEntry>> entries;
    std::unordered_map<const PhysicsBody*, BodyEntry*> index;
    std::uint64_t nextSerial = 1;
    std::uint64_t nextFixtureSerial = 1;
    std::set<ShapePair> touching;

    BodyEntry* find(const PhysicsBody* body) const {
        const auto it = index.find(body);
        return it == index.end() ? nullptr : it->second;
    }
    bool isLive(const PhysicsBody* body, std::uint64_t serial) const {
        const BodyEntry* entry = find(body);
        return entry && entry->serial == serial && body->isEnabled();
    }
    void forgetPairsOf(const PhysicsBody* body) {
        std::erase_if(touching,
                      [body](const ShapePair& p) { return p.first->getBody() == body || p.second->getBody() == body; });
    }

    void file(FixtureRecord& record) {
        record.category = record.shape->getCategoryBitmask();
        record.contactTest = record.shape->getContactTestBitmask();
        record.handle = broadPhase.add(boxOf(record), record.category, record.contactTest, &record);
    }
    void unfile(FixtureRecord& record) {
        if (record.handle.valid()) broadPhase.remove(record.handle);
    }
    void leaveBroadPhase(BodyEntry& entry) {
        for (const auto& record : entry.fixtures) unfile(*record);
    }

    void syncBody(BodyEntry& entry);
    void buildFixtures(BodyEntry& entry, const Vec2& scale);
    void addShapeFixtures(BodyEntry& entry, PhysicsShape& shape, const Vec2& scale);
    void refileIfMasksChanged(BodyEntry& entry);
    void moveTo(BodyEntry& entry, const b2Transform& transform);
    std::vector<PendingBegin> collectBegins();
    void deliver(const std::vector<PendingBegin>& begins);
    void drawOutlines(Renderer& renderer) const;
};

void PhysicsWorld::Impl::addShapeFixtures(BodyEntry& entry, PhysicsShape& shape, const Vec2& scale) {
    auto add = [&](std::unique_ptr<b2Shape> geometry) {
        auto record = std::make_unique<FixtureRecord>();
        record->entry = &entry;
        record->shape = &shape;
        record->geometry = std::move(geometry);
        record->serial = nextFixtureSerial++;
        file(*record);
        entry.fixtures.push_back(std::move(record));
    };
    const Vec2 offset(shape.getOffset().x * scale.x, shape.getOffset().y * scale.y);
    if (shape.getType() == PhysicsShape::Type::CIRCLE) {
        const float radius = shape.getRadius() * (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5f;
        if (!(radius / PTM_RATIO > WELD_METRES)) return;
        auto circle = std::make_unique<b2CircleShape>();
        circle->m_radius = radius / PTM_RATIO;
        circle->m_p = toMetres(offset);
        add(std::move(circle));
        return;
    }
    std::vector<Vec2> points;
    points.reserve(shape.getPoints().size());
    for (const Vec2& p : shape.getPoints()) points.push_back((Vec2(p.x * scale.x, p.y * scale.y) + offset) / PTM_RATIO);
    for (const auto& piece : convexPieces(convexHull(points, WELD_METRES), b2_maxPolygonVertices)) {
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < piece.size(); ++i) vertices[i] = b2Vec2(piece[i].x, piece[i].y);
        auto polygon = std::make_unique<b2PolygonShape>();
        polygon->Set(vertices, static_cast<int32>(piece.size()));
        add(std::move(polygon));
    }
}

void PhysicsWorld::Impl::buildFixtures(BodyEntry& entry, const Vec2& scale) {
    // The touching set keeps the pairs, so a shape that still touches after the rebuild reports
    // no second begin.
    leaveBroadPhase(entry);
    entry.fixtures.clear();
    for (const auto& shape : entry.body->getShapes()) addShapeFixtures(entry, *shape, scale);
    entry.bakedScale = scale;
    entry.fixturesDirty = false;
}

void PhysicsWorld::Impl::refileIfMasksChanged(BodyEntry& entry) {
    for (const auto& record : entry.fixtures) {
        if (record->handle.valid() && record->shape->getCategoryBitmask() == record->category &&
            record->shape->getContactTestBitmask() == record->contactTest)
            continue;
        unfile(*record);
        file(*record);
    }
}

void PhysicsWorld::Impl::moveTo(BodyEntry& entry, const b2Transform& transform) {
    const b2Vec2 displacement = transform.p - entry.transform.p;
    entry.transform = transform;
    for (const auto& record : entry.fixtures)
        if (record->handle.valid()) broadPhase.move(record->handle, boxOf(*record), displacement);
}

void PhysicsWorld::Impl::syncBody(BodyEntry& entry) {
    PhysicsBody& body = *entry.body;
    Node* node = body.getNode();
    if (!node) return;  // nothing to follow yet
    if (!body.isEnabled()) {
        leaveBroadPhase(entry);
        return;
    }
    const PhysicsPose pose = poseFromTransform(node->getNodeToWorldTransform(), node->getAnchorPointInPoints());
    const b2Transform transform(toMetres(pose.position), b2Rot(pose.angle));
    const bool moved = !entry.placed || transform.p != entry.transform.p || transform.q.s != entry.transform.q.s ||
                       transform.q.c != entry.transform.q.c;
    const bool scaleChanged = std::fabs(pose.scale.x - entry.bakedScale.x) > SCALE_EPSILON ||
                              std::fabs(pose.scale.y - entry.bakedScale.y) > SCALE_EPSILON;
    if (entry.fixturesDirty || scaleChanged) {
        entry.transform = transform;
        entry.placed = true;
        buildFixtures(entry, pose.scale);
        return;
    }
    // A body that stands still is not touched at all.
    if (moved) moveTo(entry, transform);
    refileIfMasksChanged(entry);
}

std::vector<PendingBegin> PhysicsWorld::Impl::collectBegins() {
    std::set<ShapePair> now;
    std::vector<PendingBegin> begins;
    broadPhase.forEachCandidate([&](void* first, void* second) {
        const auto* a = static_cast<FixtureRecord*>(first);
        const auto* b = static_cast<FixtureRecord*>(second);
        if (a->serial > b->serial) std::swap(a, b);
        if (a->entry == b->entry || !PhysicsShape::reportsContact(*a->shape, *b->shape)) return;
        if (!b2TestOverlap(a->geometry.get(), 0, b->geometry.get(), 0, a->entry->transform, b->entry->transform))
            return;
        // Pieces of one split polygon share a pair: it begins once.
        const ShapePair pair = makePair(a->shape, b->shape);
        if (!now.insert(pair).second || touching.count(pair)) return;
        begins.push_back({a->shape, b->shape, a->entry->body, b->entry->body, a->entry->serial, b->entry->serial,
                          a->serial, b->serial});
    });
    touching = std::move(now);
    // The broad phase's order depends on addresses: deliver in the order the shapes were made.
    std::sort(begins.begin(), begins.end(), [](const PendingBegin& x, const PendingBegin& y) {
        return std::pair(x.fixtureA, x.fixtureB) < std::pair(y.fixtureA, y.fixtureB);
    });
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

void PhysicsWorld::Impl::drawOutlines(Renderer& renderer) const {
    for (const auto& entry : entries) {
        const bool enabled = entry->body->isEnabled();
        for (const auto& record : entry->fixtures)
            drawShapeOutline(renderer, *record->geometry, entry->transform, enabled);
    }
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() {
    setDebugDrawEnabled(false);
    for (const auto& entry : impl_->entries) entry->body->setWorld(nullptr);
}

void PhysicsWorld::setGravity(const Vec2& gravity) { impl_->gravity = gravity; }

Vec2 PhysicsWorld::getGravity() const { return impl_->gravity; }

void PhysicsWorld::setDebugDrawEnabled(bool enabled) {
    if (enabled == isDebugDrawEnabled()) return;
    if (enabled) {
        const Impl* impl = impl_.get();
        debugNode_ = createPhysicsDebugNode([impl](Renderer& renderer) { impl->drawOutlines(renderer); });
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
    impl_->index[body] = entry.get();
    impl_->entries.push_back(std::move(entry));
    body->setWorld(this);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    BodyEntry* entry = impl_->find(body);
    if (!entry) return;
    impl_->leaveBroadPhase(*entry);
    impl_->forgetPairsOf(body);
    impl_->index.erase(body);
    std::erase_if(impl_->entries, [entry](const auto& e) { return e.get() == entry; });
    body->setWorld(nullptr);
}

void PhysicsWorld::bodyEnabledChanged(PhysicsBody* body) {
    BodyEntry* entry = impl_->find(body);
    if (!entry) return;
    if (!body->isEnabled()) {
        // Ends its contacts now; enabling it again while it overlaps gives a new begin.
        impl_->leaveBroadPhase(*entry);
        impl_->forgetPairsOf(body);
    }
}

void PhysicsWorld::bodyShapesChanged(PhysicsBody* body) {
    if (BodyEntry* entry = impl_->find(body)) entry->fixturesDirty = true;
}

std::size_t PhysicsWorld::getBodyCount() const { return impl_->entries.size(); }

std::size_t PhysicsWorld::getTouchingPairCount() const { return impl_->touching.size(); }

void PhysicsWorld::step(float dt) {
    (void)dt;  // touches only: nothing here moves with time
    for (const auto& entry : impl_->entries) impl_->syncBody(*entry);
    impl_->deliver(impl_->collectBegins());
}

}  // namespace ve
