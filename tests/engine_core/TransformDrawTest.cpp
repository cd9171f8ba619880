// Transforms, cascaded colour and opacity, and the quads sprites and colour layers hand the renderer.
#include <gtest/gtest.h>

#include <vector>

#include "Harness.h"
#include "engine/loop/Director.h"
#include "engine/scene/Layer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/render/Texture2D.h"

using namespace ve;

namespace {
/// Records what nodes draw.
struct RecordingRenderer : Renderer {
    std::vector<TexturedQuad> quads;
    // One entry per filled quad: its four corners, then its colour.
    std::vector<std::pair<std::vector<Vec2>, Color4B>> fills;
    // The tests call draw on a node directly, so this and the clip calls have nothing to record.
    void renderScene(Scene&) override {}
    void drawQuad(const TexturedQuad& quad) override { quads.push_back(quad); }
    void fillQuad(const Vec2 corners[4], const Color4B& color) override {
        // The parameter is really a pointer to the caller's array, so the four corners are copied
        // to stay readable after the call.
        fills.push_back({std::vector<Vec2>(corners, corners + 4), color});
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    bool readPixels(PixelBuffer&) override { return false; }
    float getPixelsPerPoint() const override { return 1; }
};

// Compares with a tolerance, because rotated points go through floating-point sines and cosines
// and rarely come out exact.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

Texture2D* makeTexture(int w, int h) {
    PixelBuffer pixels;
    pixels.width = w;
    pixels.height = h;
    // Four bytes per pixel, all 255, which makes an opaque white picture of w x h pixels.
    pixels.rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
    return Texture2D::createWithPixels(std::move(pixels));
}
}  // namespace

TEST(Transform, AnchorScaleMirrorAndClockwiseRotation) {
    Harness h;
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    // With this rotation a point (x, y) in the parent lies at (100 + y, 50 - x) in the world. The
    // child's position (10, 0) therefore becomes (100, 40).
    parent->setRotation(90);  // clockwise: the child's +x points down
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    // Scaling works around the anchor (10, 5). The point (0, 5) is 10 to its left, becomes 20 to
    // its right, and with the position added lies at (30, 0) in the parent, which is (100, 20) in
    // the world.
    child->setScale(-2, 1);  // mirrored
    parent->addChild(child);

    expectNear(child->getAnchorPointInPoints(), Vec2(10, 5));
    // The content's lower-left corner: 10 points left of the anchor becomes 20 to the right (mirror).
    expectNear(child->convertToWorldSpace(Vec2(0, 5)), Vec2(100, 50 - 30));
    expectNear(child->convertToWorldSpaceAR(Vec2::ZERO), Vec2(100, 40));
    expectNear(child->convertToNodeSpace(Vec2(100, 20)), Vec2(0, 5));
    // The box is in the parent's coordinates, so the parent's rotation plays no part. The width 20
    // doubles to 40 around x = 10, giving -10 to 30, and the mirroring must not make it negative.
    Rect box = child->getBoundingBox();
    expectNear(box.origin, Vec2(-10, -5));
    EXPECT_NEAR(box.size.width, 40, 1e-3);
}

TEST(Transform, OpacityAndColourCascadeFromParentsThatCascade) {
    Harness h;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    child->setOpacity(128);
    // The parent does not cascade yet, so its own opacity leaves the child alone.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // The two opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_TRUE(child->getDisplayedColor() == Color3B(255, 0, 128));
}

TEST(SpriteDraw, QuadCornersSourceFlipAndTint) {
    Harness h;
    // Two pixels per point from here on. Rectangles and sizes are given in points, while the
    // quad's source is in pixels, so Rect(4, 2, 8, 6) turns into (8, 4, 16, 12).
    h.director()->setContentScaleFactor(2);
    Texture2D* texture = makeTexture(64, 32);  // 32 x 16 points
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(4, 2, 8, 6));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 6));
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(102);
    parent->addChild(sprite);
    sprite->setPosition(100, 100);
    sprite->setColor(Color3B(10, 20, 30));

    RecordingRenderer r;
    sprite->draw(r, sprite->getNodeToWorldTransform());
    ASSERT_EQ(r.quads.size(), 1u);
    // Refers into the vector, so it holds only until the next draw appends a quad and may move the
    // storage.
    const TexturedQuad& q = r.quads[0];
    EXPECT_EQ(q.texture, texture);
    EXPECT_EQ(q.sourcePixels, Rect(8, 4, 16, 12));
    // The 8 x 6 sprite is centred on (100, 100). Corner 0 is the lower left and corner 2 the upper
    // right.
    expectNear(q.corners[0], Vec2(96, 97));
    expectNear(q.corners[2], Vec2(104, 103));
    EXPECT_TRUE(q.color == Color4B(10, 20, 30, 102));

    sprite->setFlippedX(true);
    sprite->draw(r, sprite->getNodeToWorldTransform());
    // Flipping swaps the x of the corners and keeps their y: corner 0 moves from 96 to 104. The
    // recorder keeps the earlier quad, so this one has index 1.
    expectNear(r.quads[1].corners[0], Vec2(104, 97));
    expectNear(r.quads[1].corners[3], Vec2(104, 103));

    // Setting a texture directly drops the sprite frame, and the size becomes the full 64 x 32
    // pixels, or 32 x 16 points.
    sprite->setTexture(texture);  // the whole picture again
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
}

TEST(SpriteDraw, ColourLayerFillsItsRectangle) {
    Harness h({1280, 720});
    LayerColor* layer = LayerColor::create(Color4B(1, 2, 3, 200));
    // No size was passed, so the layer takes that of the window, and its far corner ends at 10 +
    // 1280 = 1290 once it is moved.
    EXPECT_EQ(layer->getContentSize(), Size(1280, 720));
    layer->setPosition(10, 0);
    RecordingRenderer r;
    layer->draw(r, layer->getNodeToWorldTransform());
    ASSERT_EQ(r.fills.size(), 1u);
    expectNear(r.fills[0].first[2], Vec2(1290, 720));
    EXPECT_TRUE(r.fills[0].second == Color4B(1, 2, 3, 200));
}
