// The generated "body_1.plist": every body the game asks for, well-formed convex shapes placed by
// the anchor-relative rule, and masks that give exactly the contacts the game relies on.
#include <cmath>
#include <map>

#include "PackFixture.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/files/PropertyList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/entities/PhysicsShapeCache.h"

namespace {

// Body name → the role its masks must give it.
enum class Role { PLAYER, ENEMY, WEAPON };
// Used in both directions: a name listed here must be in the file, and a body in the file must be
// listed here. A new body therefore needs an entry with its role.
const std::map<std::string, Role> BODIES = {
    {"Run_005", Role::PLAYER},           {"Orange_Walk_00", Role::ENEMY},   {"Bos_Walk_04", Role::ENEMY},
    {"Warior_Walk_05", Role::ENEMY},     {"Spearman_Walk_06", Role::ENEMY}, {"Shieldman_Walk_03", Role::ENEMY},
    {"SkullStone_Walk_05", Role::ENEMY}, {"Onager_Walk_06", Role::ENEMY},   {"Giant_Walk_04", Role::ENEMY},
    {"Bomber_Walk_05", Role::ENEMY},     {"BatSword_Fly_02", Role::ENEMY},  {"BatBom_Fly_002", Role::ENEMY},
    {"Weapon_000", Role::WEAPON},        {"Bullet_1", Role::WEAPON},        {"Bullet_2", Role::WEAPON},
    {"Bullet_3", Role::WEAPON},          {"rocket_0", Role::WEAPON},        {"Laser", Role::WEAPON},
};

class BodyFileTest : public PackFixture {
protected:
    // Returns the "bodies" dictionary, or an empty map if there is none, so that the first test
    // then fails on the name it looks up. EXPECT is used because a gtest ASSERT can't stand in a
    // function that returns a value.
    ve::ValueMap bodies() {
        const ve::ValueMap root = files().getValueMapFromFile("body_1.plist");
        auto meta = root.find("metadata");
        EXPECT_TRUE(meta != root.end() && meta->second.asValueMap().at("format").asInt() == 1);
        auto b = root.find("bodies");
        return b == root.end() ? ve::ValueMap{} : b->second.asValueMap();
    }
};

// Twice the signed area of the triangle o, a, b; with y up it is positive when the path turns left
// at a. For (0,0), (1,0), (1,1) it gives 1 * 1 - 0 * 1 = 1.
double cross(const ve::Vec2& o, const ve::Vec2& a, const ve::Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

TEST_F(BodyFileTest, EveryBodyIsThereWithConvexPolygonsInsideItsPicture) {
    const ve::ValueMap all = bodies();
    for (const auto& [name, role] : BODIES) {
        SCOPED_TRACE(name);
        auto it = all.find(name);
        // ASSERT, because the iterator is dereferenced on the next line.
        ASSERT_NE(it, all.end());
        const ve::ValueMap& body = it->second.asValueMap();
        for (const char* key : {"anchorpoint", "is_dynamic", "affected_by_gravity", "allows_rotation", "linear_damping",
                                "angular_damping", "velocity_limit", "angular_velocity_limit", "fixtures"})
            EXPECT_TRUE(body.count(key)) << key;
        // The anchor is a fraction of the picture, while the points are pixels measured from it.
        // For a 100 x 200 picture with anchor (0.5, 0), x may run from -50 to 50 and y from 0 to
        // 200, each with half a pixel to spare for rounding.
        const ve::Vec2 anchor = ve::pointFromString(body.at("anchorpoint").asString());
        const auto [w, h] = pngSize(name + ".png");
        ASSERT_GT(w, 0);
        const ve::ValueVector& fixtures = body.at("fixtures").asValueVector();
        ASSERT_FALSE(fixtures.empty());
        for (const ve::Value& f : fixtures) {
            const ve::ValueMap& fixture = f.asValueMap();
            EXPECT_EQ(fixture.at("fixture_type").asString(), "POLYGON");
            const ve::ValueVector& polygons = fixture.at("polygons").asValueVector();
            ASSERT_FALSE(polygons.empty());
            for (const ve::Value& p : polygons) {
                std::vector<ve::Vec2> pts;
                for (const ve::Value& s : p.asValueVector()) pts.push_back(ve::pointFromString(s.asString()));
                ASSERT_GE(pts.size(), 3u);
                ASSERT_LE(pts.size(), 8u);  // the physics backend's limit
                // The indices wrap round, so the corners at the closing edge are tested as well.
                // Three points in a line give 0 and fail, since the comparison is strict.
                for (size_t i = 0; i < pts.size(); ++i) {
                    // Convex and counter-clockwise: every turn is to the left.
                    EXPECT_GT(cross(pts[i], pts[(i + 1) % pts.size()], pts[(i + 2) % pts.size()]), 0);
                    // Relative to the anchor point, y up: inside the picture.
                    EXPECT_GE(pts[i].x, -anchor.x * w - 0.5);
                    EXPECT_LE(pts[i].x, (1 - anchor.x) * w + 0.5);
                    EXPECT_GE(pts[i].y, -anchor.y * h - 0.5);
                    EXPECT_LE(pts[i].y, (1 - anchor.y) * h + 0.5);
                }
            }
        }
    }
}

// Works on the numbers in the file alone: it gathers the masks of each fixture by role, then
// applies the contact rule to each pair of roles in the table. The test after this one asks the
// physics world the same question.
TEST_F(BodyFileTest, MasksGiveTheContactTable) {
    struct Masks {
        int category, contactTest, collision;
    };
    std::map<Role, std::vector<Masks>> byRole;
    for (const auto& [name, body] : bodies()) {
        // ASSERT, because BODIES.at below would throw for a name that isn't listed.
        ASSERT_TRUE(BODIES.count(name)) << "unexpected body " << name;
        for (const ve::Value& f : body.asValueMap().at("fixtures").asValueVector()) {
            const ve::ValueMap& m = f.asValueMap();
            EXPECT_EQ(m.at("group").asInt(), 0) << name;  // a non-zero group would override the masks
            byRole[BODIES.at(name)].push_back(
                {m.at("category_mask").asInt(), m.at("contact_test_mask").asInt(), m.at("collision_mask").asInt()});
        }
    }
    // Coins are made in code: every category bit, contact test 1, collision 0.
    const std::vector<Masks> coin = {{-1, 1, 0}};
    // Returns a reference, so the loops below walk the stored masks without copying them. A name
    // other than coin, player or enemy is taken as a weapon.
    auto of = [&](const char* who) -> const std::vector<Masks>& {
        const std::string w = who;
        if (w == "coin") return coin;
        return byRole[w == "player" ? Role::PLAYER : w == "enemy" ? Role::ENEMY : Role::WEAPON];
    };
    struct Pair {
        const char *a, *b;
        bool reports;
    };
    // The coin rows bind the enemy masks tightly. A coin has all category bits, so "enemy-coin:
    // false" needs an enemy contact test of 0; a coin tests for bit 1, so that bit must also be
    // clear in the enemy category. The player and weapon masks therefore have to ask for enemies
    // themselves.
    const Pair table[] = {
        {"player", "enemy", true},
        {"weapon", "enemy", true},
        {"player", "coin", true},
        {"enemy", "enemy", false},
        {"enemy", "coin", false},
        {"player", "weapon", false},
        {"weapon", "weapon", false},
        // Unavoidable with a coin category of every bit: a weapon must test for enemies, so it also
        // tests for coins. The contact handler ignores the pair.
        {"weapon", "coin", true},
    };
    for (const Pair& p : table) {
        SCOPED_TRACE(std::string(p.a) + "-" + p.b);
        // Each fixture of one role against each of the other, so a single fixture with odd masks
        // fails the row.
        for (const Masks& x : of(p.a))
            for (const Masks& y : of(p.b)) {
                // One side asking for the other is enough for a report, whichever of the two it
                // is.
                EXPECT_EQ((x.category & y.contactTest) != 0 || (y.category & x.contactTest) != 0, p.reports);
                // A collision, unlike a report, takes the consent of both sides, so one collision
                // mask of 0 rules it out. That is the case for any pair with a coin.
                EXPECT_FALSE((x.category & y.collision) != 0 && (y.category & x.collision) != 0);  // nothing collides
            }
    }
}

// The same table through the real loader and physics world: sprites overlapping at one point.
TEST_F(BodyFileTest, LoadedBodiesReportContactsInAPhysicsScene) {
    PhysicsShapeCache* cache = PhysicsShapeCache::getInstance();
    // Emptied first, so the bodies placed below come from this load and not from an earlier test.
    cache->removeAllShapes();
    ASSERT_TRUE(cache->addShapesWithFile("body_1.plist", 1.0f));
    ve::Scene* scene = ve::Scene::createWithPhysics();
    ASSERT_NE(scene, nullptr);
    // Without gravity the bodies stay where they are put, which the overlap and the position check
    // at the end both need.
    scene->getPhysicsWorld()->setGravity(ve::Vec2(0, 0));
    harness_.runScene(scene);
    // Filled by the contact listener with the two nodes of each contact that begins, in the order
    // the engine hands them over.
    std::vector<std::pair<ve::Node*, ve::Node*>> begins;
    auto* listener = ve::EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](ve::PhysicsContact& c) {
        begins.emplace_back(c.getShapeA()->getBody()->getNode(), c.getShapeB()->getBody()->getNode());
        return true;
    };
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    const ve::Vec2 centre(800, 500);
    // A sprite of the picture's size with the named body, its picture centred on `centre`.
    auto place = [&](const std::string& body) -> ve::Node* {
        const auto [w, h] = pngSize(body + ".png");
        ve::Sprite* s = ve::Sprite::create();
        // The sprite is made without a picture, so its size is set by hand from the PNG.
        s->setContentSize(ve::Size(float(w), float(h)));
        cache->setBodyOnSprite(body, s, -1);
        EXPECT_NE(s->getPhysicsBody(), nullptr) << body;
        const ve::Vec2 a = s->getAnchorPoint();
        // Moves the anchor away from the centre by as much as it is off the picture's middle. With
        // anchor (0.5, 0) and h = 200 the sprite sits at y = 500 - 100 = 400 and its picture
        // covers 400 to 600. The anchor is read after setBodyOnSprite, so whatever the sprite has
        // by then is used.
        s->setPosition(centre + ve::Vec2((a.x - 0.5f) * w, (a.y - 0.5f) * h));
        scene->addChild(s);
        return s;
    };
    auto coin = [&] {
        ve::Sprite* s = ve::Sprite::create();
        s->setContentSize(ve::Size(120, 120));
        // The radius is 0.5 * 0.85 * 120 = 51, a circle a little smaller than the sprite. The
        // category mask is left at its default, which the coin row of the mask test takes as all
        // bits.
        ve::PhysicsBody* b = ve::PhysicsBody::createCircle(0.5f * 0.85f * 120);
        b->setContactTestBitmask(1);
        b->setCollisionBitmask(0);
        s->setPhysicsBody(b);
        s->setPosition(centre);
        scene->addChild(s);
        return static_cast<ve::Node*>(s);
    };
    // Counts the begins between two nodes in either order, since the test doesn't fix which shape
    // comes first.
    auto between = [&](ve::Node* a, ve::Node* b) {
        int n = 0;
        for (auto& [x, y] : begins) n += (x == a && y == b) || (x == b && y == a);
        return n;
    };

    for (const auto& [name, role] : BODIES) {
        // One round per enemy body, because the enemy is the only part that changes; the player,
        // the weapons and the coin are the same each time.
        if (role != Role::ENEMY) continue;
        SCOPED_TRACE(name);
        // Cleared before the new nodes are placed, so the counts belong to this round alone.
        begins.clear();
        ve::Node* player = place("Run_005");
        ve::Node* enemy = place(name);
        // A second enemy for the enemy-enemy check. In the round for "Orange_Walk_00" itself, two
        // bodies of the same kind meet.
        ve::Node* other = place("Orange_Walk_00");
        ve::Node* weapon = place("Weapon_000");
        ve::Node* bullet = place("Bullet_2");
        ve::Node* c = coin();
        // Noted before the first step, so any push from the physics world would show as a
        // difference.
        const ve::Vec2 enemyAt = enemy->getPosition();
        harness_.step(2);
        // One begin per touching pair of shapes, so "reports" is at least one.
        EXPECT_GE(between(player, enemy), 1);
        EXPECT_GE(between(weapon, enemy), 1);
        EXPECT_GE(between(bullet, enemy), 1);
        EXPECT_GE(between(player, c), 1);
        // These pairs overlap just like the ones above, so a count of 0 comes from the masks and
        // not from distance.
        EXPECT_EQ(between(enemy, other), 0);
        EXPECT_EQ(between(enemy, c), 0);
        EXPECT_EQ(between(player, weapon), 0);
        EXPECT_EQ(between(weapon, bullet), 0);
        EXPECT_EQ(enemy->getPosition(), enemyAt);  // nothing was pushed
        for (ve::Node* n : {player, enemy, other, weapon, bullet, c}) n->removeFromParent();
        // A step with the nodes gone, so that the physics world has run without them before the
        // next round puts new bodies on the same point.
        harness_.step();
    }
}

}  // namespace
