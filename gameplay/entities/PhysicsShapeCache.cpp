/*
 * Reads physics body definitions from a property list and builds bodies from them for sprites.
 * addShapesWithFile() checks and scales the numbers once and stores them as BodyDefs;
 * createBodyWithName() later turns a stored def into a new engine body, and setBodyOnSprite()
 * attaches one at once or after a delay. owned_ holds the defs, while bodyDefs_ and bodiesInFile_
 * only point into it, so those pointers have to go before the defs do. A delayed attachment needs
 * baseNode_ to run its action.
 */
#include "gameplay/entities/PhysicsShapeCache.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/AppName.h"
#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"
#include "engine/scene/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "gameplay/entities/RetainedRef.h"
#include "util/GameLog.h"
#include "util/SingletonSlot.h"

namespace {

using ve::Value;
using ve::ValueMap;

constexpr int SUPPORTED_FORMAT = 1;
// A polygon needs three points; the engine splits larger ones for the backend itself.
constexpr std::size_t MIN_POLYGON_POINTS = 3;
// Beyond these the physics backend's mass and area sums overflow and it aborts the game: a real
// body is a few hundred points across with a density near 1.
constexpr float MAX_COORDINATE = 1e5f;
constexpr float MAX_DENSITY = 1e4f;

// Both limits count as inside, so a density of 0 passes.
bool isWithin(float value, float low, float high) { return std::isfinite(value) && value >= low && value <= high; }

bool isReachable(const ve::Vec2& point) {
    return isWithin(point.x, -MAX_COORDINATE, MAX_COORDINATE) && isWithin(point.y, -MAX_COORDINATE, MAX_COORDINATE);
}

/// Reads the keys of one dictionary; the first missing key marks the whole read as failed.
class Reader {
public:
    // Keeps a reference, so the map has to outlive the reader.
    explicit Reader(const ValueMap& map) : map_(map) {}
    // A missing key yields Null instead of stopping, which lets a caller read a whole group of
    // keys and test ok() once afterwards. Only the first failure is logged.
    const Value& get(const char* key) {
        auto it = map_.find(key);
        if (it != map_.end()) return it->second;
        if (ok_) GAME_LOG("body definition lacks \"%s\"", key);
        ok_ = false;
        return Value::Null;
    }
    /// A number that is not finite fails the read like a missing key.
    float real(const char* key) {
        const float value = get(key).asFloat();
        if (std::isfinite(value)) return value;
        if (ok_) GAME_LOG("body definition has a non-finite \"%s\"", key);
        ok_ = false;
        return 0;
    }
    int integer(const char* key) { return get(key).asInt(); }
    bool flag(const char* key) { return get(key).asBool(); }
    ve::Vec2 point(const char* key) { return ve::pointFromString(get(key).asString()); }
    bool ok() const { return ok_; }

private:
    const ValueMap& map_;
    bool ok_ = true;
};

bool readPolygons(const Value& polygons, float scale, PhysicsShapeCache::FixtureData* fixture) {
    for (const Value& polygon : polygons.asValueVector()) {
        std::vector<ve::Vec2> points;
        for (const Value& point : polygon.asValueVector()) {
            const ve::Vec2 read = ve::pointFromString(point.asString());
            // The limit applies to the number as written in the file, before the division by
            // scale. With scale 2 the point (100, 40) is stored as (50, 20).
            if (!isReachable(read)) {
                GAME_LOG("polygon point %s out of reach", point.asString().c_str());
                return false;
            }
            points.push_back(read / scale);
        }
        if (points.size() < MIN_POLYGON_POINTS) {
            GAME_LOG("polygon of %zu points", points.size());
            return false;
        }
        fixture->polygons.push_back(std::move(points));
    }
    return true;
}

// Fills the fixture step by step and may leave it half filled when it returns false; the caller
// then has to discard it.
bool readFixture(const ValueMap& map, float scale, PhysicsShapeCache::FixtureData* fixture) {
    Reader in(map);
    fixture->density = in.real("density");
    fixture->restitution = in.real("restitution");
    fixture->friction = in.real("friction");
    fixture->tag = in.integer("tag");
    fixture->group = in.integer("group");
    fixture->categoryMask = in.integer("category_mask");
    fixture->collisionMask = in.integer("collision_mask");
    fixture->contactTestMask = in.integer("contact_test_mask");
    const std::string type = in.get("fixture_type").asString();
    // Covers the keys read so far. The shape keys come later because which one is needed depends
    // on the type.
    if (!in.ok()) return false;
    if (!isWithin(fixture->density, 0, MAX_DENSITY)) {
        GAME_LOG("fixture density %f", fixture->density);
        return false;
    }
    if (type == "POLYGON") {
        fixture->fixtureType = PhysicsShapeCache::FixtureData::POLYGON;
        // ok() is tested after the read, since a missing "polygons" key is noticed only when get()
        // runs for the first operand.
        return readPolygons(in.get("polygons"), scale, fixture) && in.ok();
    }
    if (type == "CIRCLE") {
        fixture->fixtureType = PhysicsShapeCache::FixtureData::CIRCLE;
        Reader circle(in.get("circle").asValueMap());
        const float radius = circle.real("radius");
        const ve::Vec2 center = circle.point("position");
        fixture->radius = radius / scale;
        fixture->center = center / scale;
        // The engine refuses a circle without a positive radius; a hostile file must not reach it.
        if (!(fixture->radius > 0) || !isWithin(radius, 0, MAX_COORDINATE) || !isReachable(center)) {
            GAME_LOG("circle of radius %f", fixture->radius);
            return false;
        }
        // The outer reader reports a missing "circle", the inner one a missing radius or position.
        return in.ok() && circle.ok();
    }
    GAME_LOG("unknown fixture type \"%s\"", type.c_str());
    return false;
}

bool readBody(const ValueMap& map, float scale, PhysicsShapeCache::BodyDef* def) {
    Reader in(map);
    def->anchorPoint = in.point("anchorpoint");
    def->isDynamic = in.flag("is_dynamic");
    def->affectedByGravity = in.flag("affected_by_gravity");
    def->allowsRotation = in.flag("allows_rotation");
    def->linearDamping = in.real("linear_damping");
    def->angularDamping = in.real("angular_damping");
    def->velocityLimit = in.real("velocity_limit");
    def->angularVelocityLimit = in.real("angular_velocity_limit");
    const Value& fixtures = in.get("fixtures");
    if (!in.ok()) return false;
    for (const Value& fixture : fixtures.asValueVector()) {
        // The fixture joins the def before it is read. That is harmless on failure, because
        // addShapesWithFile() then drops the whole def.
        def->fixtures.push_back(std::make_unique<PhysicsShapeCache::FixtureData>());
        if (!readFixture(fixture.asValueMap(), scale, def->fixtures.back().get())) return false;
    }
    return true;
}

void applyFixture(ve::PhysicsShape* shape, const PhysicsShapeCache::FixtureData& fixture) {
    // A null shape is passed over, so the body is still returned, just without that shape.
    if (!shape) return;
    shape->setGroup(fixture.group);
    shape->setCategoryBitmask(fixture.categoryMask);
    shape->setCollisionBitmask(fixture.collisionMask);
    shape->setContactTestBitmask(fixture.contactTestMask);
    shape->setTag(fixture.tag);
}

}  // namespace

PhysicsShapeCache* PhysicsShapeCache::getInstance() {
    return SingletonSlot<PhysicsShapeCache>::get([] { return new PhysicsShapeCache(); });
}

PhysicsShapeCache::~PhysicsShapeCache() { removeAllShapes(); }

bool PhysicsShapeCache::addShapesWithFile(const std::string& file) {
    return addShapesWithFile(file, ve::Director::getInstance()->getContentScaleFactor());
}

// Each def is a separate heap object, so the returned pointer stays valid while owned_ grows. The
// file name is kept beside it for removeShapesWithFile().
PhysicsShapeCache::BodyDef* PhysicsShapeCache::newBodyDef(const std::string& file) {
    owned_.push_back(OwnedDef{std::make_unique<BodyDef>(), file});
    return owned_.back().def.get();
}

bool PhysicsShapeCache::addShapesWithFile(const std::string& file, float scale) {
    logEnter("bool PhysicsShapeCache::addShapesWithFile(const std::string&, float)");
    assert(scale > 0 && std::isfinite(scale));
    // The assert stops a debug build; with NDEBUG defined this test refuses the scale instead.
    // Coordinates are divided by it, so zero, negative and non-finite values are turned away.
    if (!(scale > 0) || !std::isfinite(scale)) return false;
    const ValueMap root = ve::FileUtils::getInstance().getValueMapFromFile(file);
    if (root.empty()) return false;
    auto metadata = root.find("metadata");
    auto bodies = root.find("bodies");
    if (metadata == root.end() || bodies == root.end()) return false;
    const ValueMap& meta = metadata->second.asValueMap();
    auto format = meta.find("format");
    if (format == meta.end() || format->second.asInt() != SUPPORTED_FORMAT) return false;

    std::vector<BodyDef*> read;
    for (const auto& [name, body] : bodies->second.asValueMap()) {
        // The new def is now the last element of owned_, which is why pop_back() below removes
        // exactly this one.
        BodyDef* def = newBodyDef(file);
        if (!readBody(body.asValueMap(), scale, def)) {
            // A half-read body would build without some of its shapes: drop it, keep the ones before.
            owned_.pop_back();
            return false;
        }
        // When the name is already taken the new def stays in owned_ but cannot be found by that
        // name.
        bodyDefs_.emplace(name, def);  // an earlier definition of the name stays
        read.push_back(def);
    }
    // Written only after every body has been read, so an entry here means a complete load;
    // addGameBodies() relies on that.
    bodiesInFile_[file] = std::move(read);
    return true;
}

PhysicsShapeCache::BodyDef* PhysicsShapeCache::getBodyDef(const std::string& name) {
    auto it = bodyDefs_.find(name);
    if (it != bodyDefs_.end()) return it->second;
    // Lets a picture's file name find its body: "hero.png" is looked up as it stands, then as
    // "hero". Only the last extension is cut, so "hero.run.png" becomes "hero.run".
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return nullptr;
    it = bodyDefs_.find(name.substr(0, dot));
    return it != bodyDefs_.end() ? it->second : nullptr;
}

// Returns a new body on each call, so sprites using the same name do not share one. An unknown
// name gives null.
ve::PhysicsBody* PhysicsShapeCache::createBodyWithName(const std::string& name) {
    const BodyDef* def = getBodyDef(name);
    if (!def) return nullptr;
    ve::PhysicsBody* body = ve::PhysicsBody::create();
    if (!body) return nullptr;
    body->setGravityEnable(def->affectedByGravity);
    body->setDynamic(def->isDynamic);
    body->setRotationEnable(def->allowsRotation);
    body->setLinearDamping(def->linearDamping);
    body->setAngularDamping(def->angularDamping);
    body->setVelocityLimit(def->velocityLimit);
    body->setAngularVelocityLimit(def->angularVelocityLimit);
    for (const auto& fixture : def->fixtures) {
        const ve::PhysicsMaterial material{fixture->density, fixture->restitution, fixture->friction};
        if (fixture->fixtureType == FixtureData::CIRCLE) {
            applyFixture(body->addCircle(fixture->radius, material, fixture->center), *fixture);
            continue;
        }
        // A polygon fixture may hold several polygons; each becomes a shape of its own with the
        // same material, masks and tag.
        for (const std::vector<ve::Vec2>& polygon : fixture->polygons)
            applyFixture(body->addPolygon(polygon, material), *fixture);
    }
    return body;
}

bool PhysicsShapeCache::attachNow(const std::string& name, ve::Sprite* sprite) {
    const BodyDef* def = getBodyDef(name);
    ve::PhysicsBody* body = createBodyWithName(name);
    if (!def || !body) return false;
    sprite->setPhysicsBody(body);
    // Replaces an anchor set earlier on the sprite. With an unknown name the function has already
    // returned and the sprite is unchanged.
    sprite->setAnchorPoint(def->anchorPoint);
    return true;
}

// Returns true on every path, even when no body was attached, so the result does not tell whether
// the name was found.
bool PhysicsShapeCache::setBodyOnSprite(const std::string& name, ve::Sprite* sprite, float delay) {
    logEnter("bool PhysicsShapeCache::setBodyOnSprite(const std::string&, ve::Sprite*, float)");
    if (!sprite) return true;
    // Only a negative delay attaches within this call; 0 still goes through an action on
    // baseNode_.
    if (delay < 0) {
        attachNow(name, sprite);
        return true;
    }
    if (!baseNode_) {
        GAME_LOG("no base node: body %s not attached", name.c_str());
        return true;
    }
    // The pending call keeps the sprite valid even if it leaves the scene meanwhile.
    std::shared_ptr<ve::Sprite> held = retainShared(sprite);
    // The name is looked up when the delay ends, not now, so a definition removed in the meantime
    // is no longer attached.
    baseNode_->runAction(ve::Sequence::create({
        ve::DelayTime::create(delay),
        ve::CallFunc::create([name, held] { PhysicsShapeCache::getInstance()->attachNow(name, held.get()); }),
    }));
    return true;
}

void PhysicsShapeCache::removeShapesWithFile(const std::string& file) {
    auto fromFile = [&file](const OwnedDef& owned) { return owned.file == file; };
    for (auto it = bodyDefs_.begin(); it != bodyDefs_.end();) {
        // bodyDefs_ does not record the file, so the owner is found by comparing pointers.
        auto owner = std::find_if(owned_.begin(), owned_.end(),
                                  [def = it->second](const OwnedDef& owned) { return owned.def.get() == def; });
        it = (owner != owned_.end() && fromFile(*owner)) ? bodyDefs_.erase(it) : std::next(it);
    }
    // Frees the defs only after the names pointing to them are gone; the search above also needs
    // them still in owned_.
    std::erase_if(owned_, fromFile);
    bodiesInFile_.erase(file);
}

bool PhysicsShapeCache::addGameBodies() {
    // A file already loaded is not read again, while a failed load is tried anew on the next call.
    if (bodiesInFile_.count(BODY_FILE) || addShapesWithFile(BODY_FILE)) return true;
    // The flag limits the message to one, however often the load is retried.
    if (!toldBodiesMissing_) {
        std::fprintf(stderr, "%s: the body file %s is missing or damaged; nothing in the game can collide\n",
                     ve::getAppName().c_str(), BODY_FILE);
        toldBodiesMissing_ = true;
    }
    return false;
}

void PhysicsShapeCache::removeAllShapes() {
    // The two maps of plain pointers are emptied before owned_ destroys what they point to.
    bodyDefs_.clear();
    bodiesInFile_.clear();
    owned_.clear();
}
