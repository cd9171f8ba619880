// Body definitions read from property lists and built into engine bodies.
#include <string>

#include "EntityTestWorld.h"
#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "gameplay/entities/PhysicsShapeCache.h"

namespace {

using gptest::EntityTest;

// Builds a POLYGON fixture holding a single polygon. The points argument is pasted in as finished
// string elements, so a caller can chain further vertices in front of TRIANGLE. The fixed
// material, tag and group values are compared again in the test of built bodies, so changing one
// here means changing it there.
std::string polygonFixture(const std::string& points, int category = 1, int contactTest = 2) {
    return "<dict><key>density</key><real>2</real><key>restitution</key><real>0.5</real>"
           "<key>friction</key><real>0.25</real><key>tag</key><integer>7</integer>"
           "<key>group</key><integer>-3</integer><key>category_mask</key><integer>" +
           std::to_string(category) +
           "</integer><key>collision_mask</key><integer>0</integer><key>contact_test_mask</key><integer>" +
           std::to_string(contactTest) +
           "</integer><key>fixture_type</key><string>POLYGON</string>"
           "<key>polygons</key><array><array>" +
           points + "</array></array></dict>";
}

// Radius 15 and centre {3,6} divide exactly by 1.5, which lets the scaling test compare whole
// numbers. The bad-file cases search for the literal texts of both values and replace them; if
// either is respelled, find returns npos and replace throws std::out_of_range.
std::string circleFixture() {
    return "<dict><key>density</key><real>1</real><key>restitution</key><real>0</real>"
           "<key>friction</key><real>0</real><key>tag</key><integer>0</integer>"
           "<key>group</key><integer>0</integer><key>category_mask</key><integer>4</integer>"
           "<key>collision_mask</key><integer>0</integer><key>contact_test_mask</key><integer>2</integer>"
           "<key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict><key>radius</key><real>15</real>"
           "<key>position</key><string>{3,6}</string></dict></dict>";
}

// The non-zero coordinates are multiples of 1.5, so a scale of 1.5 turns 30 into 20 and 60 into 40
// without rounding.
const std::string TRIANGLE = "<string>{30,60}</string><string>{-30,60}</string><string>{0,-60}</string>";

// Yields a key followed by its dictionary, not a complete document, so several results can be
// joined with + into one bodies dictionary. The name is the key that getBodyDef later looks up;
// fixtures may likewise be several joined fixture dictionaries.
std::string body(const std::string& name, const std::string& fixtures, const std::string& anchor = "{0.5,0.5}") {
    return "<key>" + name + "</key><dict><key>anchorpoint</key><string>" + anchor +
           "</string><key>is_dynamic</key><true/><key>affected_by_gravity</key><false/>"
           "<key>allows_rotation</key><false/><key>linear_damping</key><real>0</real>"
           "<key>angular_damping</key><real>0.1</real><key>velocity_limit</key><real>100</real>"
           "<key>angular_velocity_limit</key><real>5</real><key>fixtures</key><array>" +
           fixtures + "</array></dict>";
}

// Format 1 is the version the cache accepts; the bad-file cases pass 0 and 2 to have a well-formed
// file refused.
std::string bodyFile(const std::string& bodies, int format = 1) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>bodies</key><dict>" + bodies +
           "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer></dict></dict></plist>";
}

class PhysicsShapeCacheTest : public EntityTest {
protected:
    // The base class goes first because it provides the folder and the picture helper. Run_005.png
    // has to exist before a test creates a sprite from it.
    void SetUp() override {
        EntityTest::SetUp();
        picture("Run_005.png", 100, 120);
        cache_ = PhysicsShapeCache::getInstance();
    }
    // The scale defaults to an explicit 1, so points stay as written; the overload of
    // addShapesWithFile without a scale uses the content scale factor instead. The cache's own
    // result is passed on, which lets tests assert failures too.
    bool read(const std::string& file, const std::string& text, float scale = 1) {
        gptest::writeText(folder_, file, text);
        return cache_->addShapesWithFile(file, scale);
    }
    PhysicsShapeCache* cache_ = nullptr;
};

TEST_F(PhysicsShapeCacheTest, ScaleDividesPointsCentresAndRadiiButNotTheAnchor) {
    ASSERT_TRUE(read("scaled.plist", bodyFile(body("Run_005", polygonFixture(TRIANGLE) + circleFixture())), 1.5f));
    const PhysicsShapeCache::BodyDef* def = cache_->getBodyDef("Run_005");
    ASSERT_NE(def, nullptr);
    // The anchor is a fraction of the picture's size and not a distance, so it stays 0.5 although
    // the scale is 1.5.
    EXPECT_EQ(def->anchorPoint, ve::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(def->isDynamic);
    EXPECT_FALSE(def->affectedByGravity);
    EXPECT_FLOAT_EQ(def->angularDamping, 0.1f);
    ASSERT_EQ(def->fixtures.size(), 2u);
    const PhysicsShapeCache::FixtureData& polygon = *def->fixtures[0];
    ASSERT_EQ(polygon.polygons.size(), 1u);
    // 30 / 1.5 = 20 and 60 / 1.5 = 40; the third point keeps its sign, -60 / 1.5 = -40.
    EXPECT_EQ(polygon.polygons[0][0], ve::Vec2(20, 40));
    EXPECT_EQ(polygon.polygons[0][2], ve::Vec2(0, -40));
    // Fixtures keep the order of the file's array, so the circle written second is at index 1.
    const PhysicsShapeCache::FixtureData& circle = *def->fixtures[1];
    EXPECT_EQ(circle.fixtureType, PhysicsShapeCache::FixtureData::CIRCLE);
    EXPECT_FLOAT_EQ(circle.radius, 10);
    EXPECT_EQ(circle.center, ve::Vec2(2, 4));
}

TEST_F(PhysicsShapeCacheTest, ContentScaleIsTheDefaultScale) {
    gptest::writeText(folder_, "content.plist", bodyFile(body("Run_005", polygonFixture(TRIANGLE))));
    // Has to come before the load, so that the call without a scale can pick the factor up. The
    // result matches an explicit 1.5: {30,60} becomes {20,40}.
    ve::Director::getInstance()->setContentScaleFactor(1.5f);
    ASSERT_TRUE(cache_->addShapesWithFile("content.plist"));
    EXPECT_EQ(cache_->getBodyDef("Run_005")->fixtures[0]->polygons[0][0], ve::Vec2(20, 40));
}

TEST_F(PhysicsShapeCacheTest, BuiltBodiesCarryEveryShapeWithItsMasksGroupTagAndMaterial) {
    // Read at scale 1, so the circle checked below still has radius 15 and offset {3,6}.
    ASSERT_TRUE(read("built.plist", bodyFile(body("Run_005", polygonFixture(TRIANGLE, 1, 2) + circleFixture()))));
    ve::PhysicsBody* built = cache_->createBodyWithName("Run_005");
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->isDynamic());
    EXPECT_FALSE(built->isGravityEnabled());
    EXPECT_FALSE(built->isRotationEnabled());
    EXPECT_FLOAT_EQ(built->getVelocityLimit(), 100);
    // One shape for each fixture, in file order: the polygon at 0 and the circle at 1. Their
    // category masks differ (1 and 4), so masks mixed up between shapes would show.
    ASSERT_EQ(built->getShapes().size(), 2u);
    const ve::PhysicsShape& polygon = *built->getShapes()[0];
    EXPECT_EQ(polygon.getType(), ve::PhysicsShape::Type::POLYGON);
    EXPECT_EQ(polygon.getCategoryBitmask(), 1);
    EXPECT_EQ(polygon.getContactTestBitmask(), 2);
    EXPECT_EQ(polygon.getCollisionBitmask(), 0);
    EXPECT_EQ(polygon.getGroup(), -3);
    EXPECT_EQ(polygon.getTag(), 7);
    EXPECT_FLOAT_EQ(polygon.getMaterial().density, 2);
    EXPECT_FLOAT_EQ(polygon.getMaterial().friction, 0.25f);
    EXPECT_EQ(polygon.getPoints().size(), 3u);
    const ve::PhysicsShape& circle = *built->getShapes()[1];
    EXPECT_FLOAT_EQ(circle.getRadius(), 15);
    EXPECT_EQ(circle.getOffset(), ve::Vec2(3, 6));
    EXPECT_EQ(circle.getCategoryBitmask(), 4);
    // An unknown name gives null, not an empty body, so callers have to check the result.
    EXPECT_EQ(cache_->createBodyWithName("Nobody"), nullptr);
}

TEST_F(PhysicsShapeCacheTest, ANameWithAnExtensionFindsTheBodyWithout) {
    ASSERT_TRUE(read("names.plist", bodyFile(body("Run_005", polygonFixture(TRIANGLE)) +
                                             body("Bullet_1.png", polygonFixture(TRIANGLE)))));
    // Comparing addresses shows that both spellings reach the same stored definition.
    EXPECT_EQ(cache_->getBodyDef("Run_005.png"), cache_->getBodyDef("Run_005"));
    // Here the extension is part of the key. A lookup that cut it first would search for Bullet_1
    // and miss this body.
    EXPECT_NE(cache_->getBodyDef("Bullet_1.png"), nullptr);     // the full name first
    // One cut leaves Run_005.png, which is no key in this file, so the lookup ends with null.
    EXPECT_EQ(cache_->getBodyDef("Run_005.png.png"), nullptr);  // only the last extension is cut
    EXPECT_EQ(cache_->getBodyDef("Run_004.png"), nullptr);
    EXPECT_EQ(cache_->getBodyDef(""), nullptr);
}

TEST_F(PhysicsShapeCacheTest, AFileReadTwiceKeepsTheFirstDefinitions) {
    ASSERT_TRUE(read("twice.plist", bodyFile(body("Run_005", polygonFixture(TRIANGLE), "{0.5,0.5}"))));
    // This pointer is held across the second read, which must neither move nor replace the
    // definition.
    const PhysicsShapeCache::BodyDef* first = cache_->getBodyDef("Run_005");
    // The same file name now carries another anchor for Run_005, so an overwrite would be visible,
    // plus a new body that must still be added. A duplicate name does not make the read fail.
    ASSERT_TRUE(read("twice.plist", bodyFile(body("Run_005", polygonFixture(TRIANGLE), "{0.25,0}") +
                                             body("Run_006", polygonFixture(TRIANGLE)))));
    EXPECT_EQ(cache_->getBodyDef("Run_005"), first);
    // The equal address alone would not reveal a definition overwritten in place, so the content
    // is checked as well.
    EXPECT_EQ(cache_->getBodyDef("Run_005")->anchorPoint, ve::Vec2(0.5f, 0.5f));
    EXPECT_NE(cache_->getBodyDef("Run_006"), nullptr);
    cache_->removeShapesWithFile("twice.plist");  // forgets both readings
    EXPECT_EQ(cache_->getBodyDef("Run_005"), nullptr);
    EXPECT_EQ(cache_->getBodyDef("Run_006"), nullptr);
}

TEST_F(PhysicsShapeCacheTest, BadFilesReadAsFalseAndKeepWhatCameBefore) {
    struct Case {
        const char* what;
        std::string text;
        bool bodyABefore;  // body "A" (read before the fault, in key order) stays
    };
    // Named A so that it sorts before the faulty B and has been stored by the time B is refused.
    const std::string good = body("A", polygonFixture(TRIANGLE));
    // Has the keys shared by both fixture types, so the type EDGE is what gets it refused and not
    // a missing entry.
    const std::string unknownType =
        body("B",
             "<dict><key>density</key><real>1</real><key>restitution</key><real>0</real><key>friction</key>"
             "<real>0</real><key>tag</key><integer>0</integer><key>group</key><integer>0</integer>"
             "<key>category_mask</key><integer>1</integer><key>collision_mask</key><integer>0</integer>"
             "<key>contact_test_mask</key><integer>0</integer><key>fixture_type</key><string>EDGE</string></dict>");
    std::string zeroCircle = circleFixture();
    // 15 is the length of the text being replaced, 6 + 2 + 7 characters, and not the radius.
    zeroCircle.replace(zeroCircle.find("<real>15</real>"), 15, "<real>0</real>");
    // Values the physics backend aborts the game on.
    auto withDensity = [](const std::string& value) {
        // Density is written first in the fixture, so the first match of its text is the density;
        // that text is 14 characters long.
        std::string fixture = polygonFixture(TRIANGLE);
        return fixture.replace(fixture.find("<real>2</real>"), 14, "<real>" + value + "</real>");
    };
    std::string farCircle = circleFixture();
    farCircle.replace(farCircle.find("{3,6}"), 5, "{3,1e30}");
    // 1e999 overflows to infinity, while 1e38 still fits in a float, so a check for finite values
    // alone would let it through. The far point is put before a complete triangle, so that polygon
    // has four points and cannot be refused for having too few.
    const Case cases[] = {
        {"format 2", bodyFile(good, 2), false},
        {"format 0", bodyFile(good, 0), false},
        {"not a property list", "{ \"bodies\": 1 }", false},
        {"unknown fixture type", bodyFile(good + unknownType), true},
        {"missing key", bodyFile(good + "<key>B</key><dict><key>anchorpoint</key><string>{0,0}</string></dict>"), true},
        {"body that is not a dictionary", bodyFile(good + "<key>B</key><string>x</string>"), true},
        {"polygon of two points",
         bodyFile(good + body("B", polygonFixture("<string>{1,1}</string><string>{2,2}</string>"))), true},
        {"circle of radius 0", bodyFile(good + body("B", zeroCircle)), true},
        {"infinite density", bodyFile(good + body("B", withDensity("1e999"))), true},
        {"huge density", bodyFile(good + body("B", withDensity("1e38"))), true},
        {"negative density", bodyFile(good + body("B", withDensity("-1"))), true},
        {"far polygon point", bodyFile(good + body("B", polygonFixture("<string>{1e30,1e30}</string>" + TRIANGLE))),
         true},
        {"far circle centre", bodyFile(good + body("B", farCircle)), true},
    };
    // Gives each case a file name of its own, bad0.plist to bad12.plist, so no case reads a name
    // that an earlier one used.
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, body A from an earlier case would still be found and would hide a case
        // that failed to keep it, or break one that expects it gone.
        cache_->removeAllShapes();
        EXPECT_FALSE(read("bad" + std::to_string(file++) + ".plist", c.text));
        EXPECT_EQ(cache_->getBodyDef("A") != nullptr, c.bodyABefore);
        // A body that fails partway must not be left behind half read.
        EXPECT_EQ(cache_->getBodyDef("B"), nullptr);
    }
    EXPECT_FALSE(cache_->addShapesWithFile("no_such_file.plist", 1));
}

// A damaged body file let every level run on with nothing able to collide, without a word.
TEST_F(PhysicsShapeCacheTest, AnUnreadableGameBodyFileIsReportedOnceAndAReadOneOnlyOnce) {
    // Starts with nothing loaded, so that addGameBodies really has to read the damaged file.
    cache_->removeAllShapes();
    gptest::writeText(folder_, PhysicsShapeCache::BODY_FILE, "<plist><dict><key>bodies</key>");
    // Capturing spans both calls, because the second must fail as well but add no second message.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(cache_->addGameBodies());
    EXPECT_FALSE(cache_->addGameBodies());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("body_1.plist is missing or damaged"), std::string::npos) << said;
    // The search starts at the word "damaged", which follows the file name in the message, so a
    // further hit could come only from a repeated report.
    EXPECT_EQ(said.find("body_1.plist", said.find("damaged")), std::string::npos) << "said once";

    gptest::writeText(folder_, PhysicsShapeCache::BODY_FILE, bodyFile(body("Run_005", polygonFixture(TRIANGLE))));
    // Drops remembered file lookups before the repaired file is tried. The next call succeeds, so
    // an earlier failure does not stop a later attempt.
    ve::FileUtils::getInstance().purgeCachedEntries();
    EXPECT_TRUE(cache_->addGameBodies());
    // Once a read has succeeded, damage to the file no longer matters: the next call returns true
    // and the body stays available.
    gptest::writeText(folder_, PhysicsShapeCache::BODY_FILE, "damaged later");
    EXPECT_TRUE(cache_->addGameBodies()) << "not read again";
    EXPECT_NE(cache_->getBodyDef("Run_005"), nullptr);
}

TEST_F(PhysicsShapeCacheTest, AttachingAtOnceSetsTheBodyAndTheAnchor) {
    ASSERT_TRUE(read("attach.plist", bodyFile(body("Run_005", polygonFixture(TRIANGLE), "{0.5,0.25}"))));
    ve::Sprite* sprite = ve::Sprite::create("Run_005.png");
    // A delay of -1 attaches within the call itself, so the body can be checked without stepping a
    // frame. The name may carry its extension here too.
    EXPECT_TRUE(cache_->setBodyOnSprite("Run_005.png", sprite, -1));
    ASSERT_NE(sprite->getPhysicsBody(), nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), ve::Vec2(0.5f, 0.25f));
    ve::Sprite* other = ve::Sprite::create("Run_005.png");
    // The result is true even though no body has this name, so it does not tell a caller whether
    // anything was attached.
    EXPECT_TRUE(cache_->setBodyOnSprite("Nobody", other, -1));
    EXPECT_EQ(other->getPhysicsBody(), nullptr);
}

TEST_F(PhysicsShapeCacheTest, ADelayOfZeroAttachesOnALaterFrameThroughTheBaseNode) {
    ASSERT_TRUE(read("later.plist", bodyFile(body("Run_005", polygonFixture(TRIANGLE)))));
    ve::Sprite* onStage = ve::Sprite::create("Run_005.png");
    scene()->addChild(onStage);
    // Not added anywhere: the pending call alone keeps this one alive.
    ve::Sprite* offStage = ve::Sprite::create("Run_005.png");

    // Delayed attaching runs through the base node, so this request is dropped and not kept until
    // a node is set.
    cache_->setBodyOnSprite("Run_005", onStage, 0);  // no base node: never attached
    cache_->setBaseNode(scene());
    EXPECT_TRUE(cache_->setBodyOnSprite("Run_005", onStage, 0));
    EXPECT_TRUE(cache_->setBodyOnSprite("Run_005", offStage, 0.5f));
    // Even a delay of 0 waits for a frame; the body must not appear during the call.
    EXPECT_EQ(onStage->getPhysicsBody(), nullptr);
    stepFrames(1);
    EXPECT_NE(onStage->getPhysicsBody(), nullptr);
    EXPECT_EQ(onStage->getPhysicsBody()->getShapes().size(), 1u);  // attached once
    // At 60 frames a second, 30 frames make up the half second offStage waits for.
    stepFrames(30);  // offStage got its body and was released; sanitizers watch the rest
}

TEST_F(PhysicsShapeCacheTest, TheGeneratedBodyFileLoads) {
    // Skips, instead of failing, where the generated body file has not been put into the assets.
    if (ve::FileUtils::getInstance().fullPathForFilename(PhysicsShapeCache::BODY_FILE).empty())
        GTEST_SKIP() << "the asset pack has no body file yet";
    ASSERT_TRUE(cache_->addShapesWithFile(PhysicsShapeCache::BODY_FILE, 1));
    // Names that the real body file must define; each must build a body with at least one shape.
    // The trace names the one that fails, and the assertion ends the test there.
    for (const char* name : {"Run_005", "Orange_Walk_00", "Weapon_000", "Bullet_1", "Bullet_2", "Bullet_3", "rocket_0",
                             "Laser", "Bos_Walk_04", "BatBom_Fly_002"}) {
        SCOPED_TRACE(name);
        ve::PhysicsBody* built = cache_->createBodyWithName(name);
        ASSERT_NE(built, nullptr);
        EXPECT_FALSE(built->getShapes().empty());
    }
}

}  // namespace
