#pragma once
// Physics bodies read by name from body-definition property lists ("body_1.plist").
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace ve {
class Node;
class PhysicsBody;
class Sprite;
}  // namespace ve

/// Keeps the body definitions of the files read, and builds fresh engine bodies from them.
/// One per process.
class PhysicsShapeCache {
public:
    /// The body-definition file of the app package.
    static constexpr const char* BODY_FILE = "body_1.plist";
    /// Seconds after which the player and the enemies get their bodies (setBodyOnSprite's delay).
    static constexpr float CHARACTER_BODY_DELAY = 0.5f;

    /// One shape group of a body.
    struct FixtureData {
        enum FixtureType { POLYGON = 0, CIRCLE = 1 };
        FixtureType fixtureType = POLYGON;
        float density = 0;
        float restitution = 0;
        float friction = 0;
        int tag = 0;
        int group = 0;
        int categoryMask = 0;
        int collisionMask = 0;
        int contactTestMask = 0;
        /// Circle centre and radius, in points (divided by the scale).
        ve::Vec2 center;
        float radius = 0;
        /// Convex polygons, each a list of points in points (divided by the scale).
        std::vector<std::vector<ve::Vec2>> polygons;
    };

    /// One named body.
    struct BodyDef {
        /// Fractions of the sprite's size.
        ve::Vec2 anchorPoint;
        std::vector<std::unique_ptr<FixtureData>> fixtures;
        bool isDynamic = false;
        bool affectedByGravity = false;
        bool allowsRotation = false;
        float linearDamping = 0;
        float angularDamping = 0;
        float velocityLimit = 0;
        float angularVelocityLimit = 0;
    };

    static PhysicsShapeCache* getInstance();
    virtual ~PhysicsShapeCache();
    PhysicsShapeCache(const PhysicsShapeCache&) = delete;
    PhysicsShapeCache& operator=(const PhysicsShapeCache&) = delete;

    /// Reads a file at the director's content scale factor; true when the whole file was read.
    bool addShapesWithFile(const std::string& file);
    /// Reads a file, dividing every polygon point, circle centre and radius by scale (not the anchor).
    /// False for a missing file, a format other than 1, an unknown fixture type or a missing key;
    /// bodies read before the fault stay.
    bool addShapesWithFile(const std::string& file, float scale);
    /// The definition of name, else of name cut before its last "." ("Run_005.png" → "Run_005"), else null.
    BodyDef* getBodyDef(const std::string& name);
    /// A new engine body (autoreleased) from the definition, or null when there is none.
    ve::PhysicsBody* createBodyWithName(const std::string& name);
    /// Attaches a new body of name to sprite and sets its anchor from the definition: at once when
    /// delay < 0, else after delay seconds through an action on the base node (none set: not run).
    /// Always true; nothing is attached when no definition is found.
    bool setBodyOnSprite(const std::string& name, ve::Sprite* sprite, float delay);
    /// Forgets and frees every definition read from file.
    void removeShapesWithFile(const std::string& file);
    /// Forgets and frees every definition.
    void removeAllShapes();
    /// Reads BODY_FILE unless its bodies are there already; true when they are. A file that cannot be
    /// read is reported once on stderr, since the game would run on with nothing able to collide.
    bool addGameBodies();

    ve::Node* getBaseNode() const { return baseNode_; }
    void setBaseNode(ve::Node* node) { baseNode_ = node; }

private:
    PhysicsShapeCache() = default;
    /// Builds, attaches and anchors at once; false when no definition is found.
    bool attachNow(const std::string& name, ve::Sprite* sprite);
    /// A new definition owned by the cache, remembered as read from file.
    BodyDef* newBodyDef(const std::string& file);

    /// Every definition made, with the file it came from (the owner of all of them).
    struct OwnedDef {
        std::unique_ptr<BodyDef> def;
        std::string file;
    };
    std::vector<OwnedDef> owned_;
    std::map<std::string, BodyDef*> bodyDefs_;
    std::map<std::string, std::vector<BodyDef*>> bodiesInFile_;
    ve::Node* baseNode_ = nullptr;
    bool toldBodiesMissing_ = false;  ///< the missing body file is reported once
};
