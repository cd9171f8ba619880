// Sprite sheets read into the sprite-frame cache, frame animations, and the physics-body hook.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Harness.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/loop/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

using namespace ve;

namespace {
// A 16 x 8 red PNG.
const unsigned char SHEET_PNG[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                                   0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x08, 0x08, 0x06,
                                   0x00, 0x00, 0x00, 0xf0, 0x76, 0x7f, 0x97, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44,
                                   0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x9f, 0x12, 0xcc, 0x30,
                                   0x6a, 0xc0, 0x70, 0x30, 0x00, 0x00, 0x0d, 0x35, 0xff, 0x01, 0x26, 0x76, 0x34,
                                   0x40, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Newer keys for "a", older ones for "b", a frame outside the picture, and a malformed one.
const char* SHEET_PLIST = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>a.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
  <key>b.png</key><dict><key>textureRect</key><string>{{8,0},{4,8}}</string><key>spriteOffset</key><string>{1,0}</string>
   <key>textureRotated</key><true/><key>spriteSourceSize</key><string>{10,8}</string></dict>
  <key>outside.png</key><dict><key>frame</key><string>{{12,0},{8,8}}</string></dict>
  <key>broken.png</key><dict><key>frame</key><string>nonsense</string></dict>
 </dict>
 <key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";

// Writes the picture and its plist side by side, because the plist names sheet.png without a path,
// and returns the path of the plist. The folder must end in a separator, as the names are simply
// appended.
std::string writeSheet(const std::string& folder) {
    // Binary mode keeps newline bytes in the picture from being translated. The stream is a
    // temporary, so it is flushed and closed at the end of the statement, before anyone reads the
    // file.
    std::ofstream(folder + "sheet.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(SHEET_PNG), sizeof SHEET_PNG);
    std::ofstream(folder + "sheet.plist") << SHEET_PLIST;
    return folder + "sheet.plist";
}
}  // namespace

TEST(SpriteSheet, ReadsFramesInBothKeyStylesAndSkipsBadOnes) {
    Harness h;
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    std::string plist = writeSheet(h.tempDataDir());
    // Loading must survive bad entries. The frame outside.png would reach x = 12 + 8 = 20 in a
    // picture 16 pixels wide, and broken.png has no readable rectangle, so both are left out while
    // a.png and b.png still load.
    cache.addSpriteFramesWithFile(plist);
    ASSERT_TRUE(cache.isSpriteFramesWithFileLoaded(plist));
    SpriteFrame* a = cache.getSpriteFrameByName("a.png");
    SpriteFrame* b = cache.getSpriteFrameByName("b.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getRect(), Rect(0, 0, 8, 8));
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(b->getOffset(), Vec2(1, 0));
    EXPECT_EQ(b->getOriginalSize(), Size(10, 8));
    // Frames of one sheet share one texture object; the comparison is between pointers.
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(cache.getSpriteFrameByName("outside.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("broken.png"), nullptr);

    Sprite* sprite = Sprite::createWithSpriteFrameName("b.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the frame's original size of 10 x 8, not the 4 x 8 rectangle cut from the
    // sheet.
    EXPECT_EQ(sprite->getContentSize(), Size(10, 8));

    // A file that is not there must neither stop the test nor be recorded as loaded.
    cache.addSpriteFramesWithFile(h.tempDataDir() + "missing.plist");
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded(h.tempDataDir() + "missing.plist"));
    cache.removeSpriteFramesFromFile(plist);
    EXPECT_EQ(cache.getSpriteFrameByName("a.png"), nullptr);
    // Creating a sprite from a name the cache no longer knows gives null, so callers have to check
    // the result.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("a.png"), nullptr);
}

TEST(SpriteSheet, AnimateShowsEachFrameForItsDelay) {
    Harness h;
    h.runScene(Scene::create());
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile(writeSheet(h.tempDataDir()));
    SpriteFrame* a = cache.getSpriteFrameByName("a.png");
    SpriteFrame* b = cache.getSpriteFrameByName("b.png");
    // At 0.1 s each, a frame of the animation lasts 6 steps, and both together take 12.
    Animation* animation = Animation::createWithSpriteFrames({a, b}, 0.1f);
    AnimationCache::getInstance().addAnimation(animation, "TEST_ANIMATION");
    Sprite* sprite = Sprite::create();
    h.runningScene()->addChild(sprite);
    sprite->runAction(Animate::create(AnimationCache::getInstance().getAnimation("TEST_ANIMATION")));
    EXPECT_EQ(sprite->getSpriteFrame(), a);  // shown at once
    h.step(5);
    EXPECT_EQ(sprite->getSpriteFrame(), a);
    // This is the sixth step, 0.1 s in, where the picture changes from a to b.
    h.step(1);
    EXPECT_EQ(sprite->getSpriteFrame(), b);
    // Twelve steps in all, or 0.2 s. The action ends by itself and the sprite keeps the last frame
    // instead of returning to the first.
    h.step(6);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getSpriteFrame(), b);
}

TEST(PhysicsHook, BodiesJoinTheWorldWhileTheirNodeIsRunning) {
    Harness h;
    h.runScene(Scene::createWithPhysics());
    PhysicsWorld* world = h.runningScene()->getPhysicsWorld();
    ASSERT_NE(world, nullptr);
    Node* node = Node::create();
    // The node is taken out of the scene and added again below, so it needs a reference besides
    // the scene's.
    node->retain();
    PhysicsBody* body = PhysicsBody::createCircle(5);
    node->setPhysicsBody(body);
    EXPECT_EQ(body->getNode(), node);
    // Attaching a body to a node outside the scene only links the two; the world takes the body
    // when the node enters.
    EXPECT_EQ(world->getBodyCount(), 0u);
    h.runningScene()->addChild(node);
    EXPECT_EQ(world->getBodyCount(), 1u);
    // No cleanup is asked for, and the body must leave the world all the same: membership follows
    // whether the node is running. The body stays attached to the node meanwhile.
    node->removeFromParentAndCleanup(false);
    EXPECT_EQ(world->getBodyCount(), 0u);
    h.runningScene()->addChild(node);
    node->setPhysicsBody(nullptr);  // while running: leaves at once
    EXPECT_EQ(world->getBodyCount(), 0u);
    // The node is already running, so the new body joins the world right away, without waiting for
    // another enter.
    node->setPhysicsBody(PhysicsBody::createBox(Size(4, 4)));
    EXPECT_EQ(world->getBodyCount(), 1u);
    // Runs whole frames with a body in the world, so the physics step is exercised too.
    h.step(2);
    node->release();
}
