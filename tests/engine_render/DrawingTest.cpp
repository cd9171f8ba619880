// Pixels of small scenes drawn by the real renderer onto an offscreen surface.
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine_services/TestFiles.h"
#include "engine/scene/Layer.h"
#include "engine/render/PixelScale.h"
#include "engine/render/RenderView.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"

namespace vtest {
namespace {

const ve::Color4B RED{255, 0, 0, 255};
const ve::Color4B GREEN{0, 255, 0, 255};
const ve::Color4B BLACK{0, 0, 0, 255};

/// An 8×8 sprite, left half red and right half green, centred at (20, 20).
ve::Sprite* halfAndHalf(ve::Node* parent) {
    ve::Sprite* sprite = ve::Sprite::createWithTexture(makeTexture(8, 8, RED, GREEN));
    sprite->setPosition(20, 20);
    parent->addChild(sprite);
    return sprite;
}

/// An 8×8 sprite, top half red and bottom half green, centred at (20, 20).
ve::Sprite* topAndBottom(ve::Node* parent) {
    ve::PixelBuffer pixels;
    pixels.width = pixels.height = 8;
    for (int i = 0; i < 64; ++i) {
        const ve::Color4B& c = i < 32 ? RED : GREEN;  // the first rows are the top
        pixels.rgba.insert(pixels.rgba.end(), {c.r, c.g, c.b, c.a});
    }
    ve::Sprite* sprite = ve::Sprite::createWithTexture(ve::Texture2D::createWithPixels(std::move(pixels)));
    sprite->setPosition(20, 20);
    parent->addChild(sprite);
    return sprite;
}

/// A w×h sheet coloured by colourAt(x, y), and a sprite of its frame centred at (20, 20).
ve::Sprite* sheetFrame(ve::Node* parent, int w, int h, const std::function<ve::Color4B(int, int)>& colourAt,
                       const ve::Rect& frame, bool rotated) {
    ve::PixelBuffer pixels;
    pixels.width = w;
    pixels.height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const ve::Color4B c = colourAt(x, y);
            pixels.rgba.insert(pixels.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    ve::Texture2D* sheet = ve::Texture2D::createWithPixels(std::move(pixels));
    ve::Sprite* sprite = ve::Sprite::createWithSpriteFrame(ve::SpriteFrame::createWithTexture(sheet, frame, rotated));
    sprite->setPosition(20, 20);
    parent->addChild(sprite);
    return sprite;
}

/// A sheet frame stored turned 90° clockwise: the 4×8 stored picture is red on top, green below,
/// which shows as 8×4, red on the left.
ve::Sprite* rotatedFrame(ve::Node* parent) {
    return sheetFrame(
        parent, 4, 8, [](int, int y) { return y < 4 ? RED : GREEN; }, ve::Rect(0, 0, 8, 4), true);
}

/// An 8×8 frame (red left, green right) two columns into a 16×8 sheet that is blue elsewhere.
ve::Sprite* frameOfSheet(ve::Node* parent) {
    const auto colourAt = [](int x, int) {
        return x < 2 || x >= 10 ? ve::Color4B{0, 0, 255, 255} : x < 6 ? RED : GREEN;
    };
    return sheetFrame(parent, 16, 8, colourAt, ve::Rect(2, 0, 8, 8), false);
}

struct Probe {
    int x, y;
    ve::Color4B color;
};

struct DrawCase {
    std::string name;
    std::function<void(ve::Scene*)> build;
    std::vector<Probe> probes;
};

using DrawingTest = RenderTest;

TEST_F(DrawingTest, SpritesLandWhereTheirTransformsPutThem) {
    const std::vector<DrawCase> cases = {
        {"plain",
         [](ve::Scene* s) { halfAndHalf(s); },
         {{17, 20, RED}, {22, 20, GREEN}, {14, 20, BLACK}, {26, 20, BLACK}, {20, 25, BLACK}}},
        {"mirrored by negative scale",
         [](ve::Scene* s) { halfAndHalf(s)->setScaleX(-1); },
         {{17, 20, GREEN}, {22, 20, RED}}},
        {"mirrored by flip", [](ve::Scene* s) { halfAndHalf(s)->setFlippedX(true); }, {{17, 20, GREEN}, {22, 20, RED}}},
        {"mirrored frame of a sheet",
         [](ve::Scene* s) { frameOfSheet(s)->setFlippedX(true); },
         {{16, 20, GREEN}, {19, 20, GREEN}, {20, 20, RED}, {23, 20, RED}, {15, 20, BLACK}, {24, 20, BLACK}}},
        {"mirrored and enlarged",
         [](ve::Scene* s) {
             ve::Sprite* sprite = halfAndHalf(s);
             sprite->setScaleX(-2);
             sprite->setScaleY(2);
         },
         {{13, 20, GREEN}, {18, 26, GREEN}, {21, 20, RED}, {26, 14, RED}, {11, 20, BLACK}, {28, 20, BLACK}}},
        {"faded",
         [](ve::Scene* s) { halfAndHalf(s)->setOpacity(128); },
         {{17, 20, {128, 0, 0, 255}}, {22, 20, {0, 128, 0, 255}}}},
        {"tinted",
         [](ve::Scene* s) { halfAndHalf(s)->setColor(ve::Color3B(255, 0, 0)); },
         {{17, 20, RED}, {22, 20, BLACK}}},
        {"rotated clockwise", [](ve::Scene* s) { halfAndHalf(s)->setRotation(90); }, {{20, 22, RED}, {20, 17, GREEN}}},
        {"top row first", [](ve::Scene* s) { topAndBottom(s); }, {{20, 22, RED}, {20, 17, GREEN}}},
        {"upside down by flip",
         [](ve::Scene* s) { topAndBottom(s)->setFlippedY(true); },
         {{20, 22, GREEN}, {20, 17, RED}}},
        {"upside down by negative scale",
         [](ve::Scene* s) { topAndBottom(s)->setScaleY(-1); },
         {{20, 22, GREEN}, {20, 17, RED}}},
        {"rotated 45", [](ve::Scene* s) { halfAndHalf(s)->setRotation(45); }, {{18, 22, RED}, {22, 18, GREEN}}},
        {"rotated -90", [](ve::Scene* s) { halfAndHalf(s)->setRotation(-90); }, {{20, 22, GREEN}, {20, 17, RED}}},
        {"rotated 180", [](ve::Scene* s) { halfAndHalf(s)->setRotation(180); }, {{17, 20, GREEN}, {22, 20, RED}}},
        {"rotated sheet frame",
         [](ve::Scene* s) { rotatedFrame(s); },
         {{17, 20, RED}, {22, 20, GREEN}, {20, 23, BLACK}}},
        {"scaled through a parent chain",
         [](ve::Scene* s) {
             ve::Node* parent = ve::Node::create();
             parent->setPosition(10, 10);
             parent->setScale(2);
             s->addChild(parent);
             halfAndHalf(parent)->setPosition(5, 5);  // centre (20, 20), 16×16
         },
         {{13, 20, RED}, {27, 20, GREEN}, {22, 27, GREEN}, {11, 20, BLACK}}},
        {"cascaded opacity",
         [](ve::Scene* s) {
             ve::Node* parent = ve::Node::create();
             parent->setCascadeOpacityEnabled(true);
             parent->setOpacity(128);
             s->addChild(parent);
             halfAndHalf(parent);
         },
         {{17, 20, {128, 0, 0, 255}}}},
        {"invisible parent hides its subtree",
         [](ve::Scene* s) {
             ve::Node* parent = ve::Node::create();
             parent->setVisible(false);
             s->addChild(parent);
             halfAndHalf(parent);
         },
         {{17, 20, BLACK}, {22, 20, BLACK}}},
        {"higher z on top whatever the order of adding",
         [](ve::Scene* s) {
             ve::Sprite* top = halfAndHalf(s);
             top->setLocalZOrder(1);
             ve::Sprite* below = ve::Sprite::createWithTexture(makeTexture(8, 8, GREEN));
             below->setPosition(20, 20);
             s->addChild(below);
         },
         {{17, 20, RED}}},
        {"negative z child under its parent, positive above",
         [](ve::Scene* s) {
             ve::Sprite* parent = ve::Sprite::createWithTexture(makeTexture(8, 8, GREEN));
             parent->setPosition(20, 20);
             s->addChild(parent);
             ve::Sprite* under = ve::Sprite::createWithTexture(makeTexture(4, 4, RED));
             under->setPosition(2, 4);  // left part of the parent
             parent->addChild(under, -1);
             ve::Sprite* over = ve::Sprite::createWithTexture(makeTexture(4, 4, RED));
             over->setPosition(6, 4);  // right part
             parent->addChild(over, 1);
         },
         {{17, 20, GREEN}, {22, 20, RED}}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        ve::Scene* scene = ve::Scene::create();
        c.build(scene);
        // The second frame copies what the renderer kept of the first (resampled, mirrored pictures).
        for (int frame = 1; frame <= 2; ++frame) {
            ve::PixelBuffer pixels = grab_->draw(*scene);
            ASSERT_EQ(pixels.width, 64);
            for (const Probe& p : c.probes) {
                ve::Color4B got = FrameGrab::pixelAt(pixels, p.x, p.y);
                EXPECT_TRUE(near(got, p.color, 3)) << "frame " << frame << " at (" << p.x << ", " << p.y << ") got "
                                                   << int(got.r) << "," << int(got.g) << "," << int(got.b);
            }
        }
    }
}

TEST_F(DrawingTest, ArtForABiggerScreenIsShrunkByTheContentScale) {
    ve::Director::getInstance()->setContentScaleFactor(2);
    ve::Sprite* sprite = ve::Sprite::createWithTexture(makeTexture(16, 16, RED, GREEN));
    EXPECT_EQ(sprite->getContentSize(), ve::Size(8, 8));
    sprite->setPosition(20, 20);
    scene_->addChild(sprite);
    ve::PixelBuffer pixels = grab_->draw(*scene_);
    EXPECT_EQ(FrameGrab::litPixels(pixels, 0, 0, 64, 64), 64);
    EXPECT_EQ(FrameGrab::litPixels(pixels, 16, 16, 24, 24), 64);
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 19, 20), RED));
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 20, 20), GREEN));
}

TEST(PixelScaleTest, ShrinkingAveragesAreasWithoutDarkFringes) {
    // 4×2: opaque red, transparent black, opaque blue, opaque blue (both rows alike).
    ve::PixelBuffer source;
    source.width = 4;
    source.height = 2;
    for (int row = 0; row < 2; ++row)
        source.rgba.insert(source.rgba.end(), {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 255, 255});
    ve::PixelBuffer half = ve::resamplePixels(source, 2, 1);
    ASSERT_EQ(half.rgba.size(), 8u);
    // Red half covered: still pure red, half transparent (not a darker red).
    EXPECT_EQ(std::vector<int>(half.rgba.begin(), half.rgba.begin() + 4), (std::vector<int>{255, 0, 0, 128}));
    EXPECT_EQ(std::vector<int>(half.rgba.begin() + 4, half.rgba.end()), (std::vector<int>{0, 0, 255, 255}));
    ve::PixelBuffer third = ve::resamplePixels(source, 3, 1);  // fractional footprints
    EXPECT_EQ(third.rgba[3], 191);                             // 3/4 red + 1/4 transparent over 4/3 pixel
}

TEST_F(DrawingTest, QuadsOfOneTextureAndBlendShareADrawCall) {
    struct Case {
        std::string name;
        std::string pattern;  // one letter a sprite: a, b = two textures; A = texture a, additive
        unsigned calls;
    };
    const std::vector<Case> cases = {
        {"one texture", "aaaaaaaa", 1},
        {"two textures in runs", "aaaabbbb", 2},
        {"interleaved", "abab", 4},
        {"blend change splits a run", "aaAAaa", 3},
    };
    ve::Texture2D* a = makeTexture(4, 4, RED);
    ve::Texture2D* b = makeTexture(4, 4, GREEN);
    auto* renderer = dynamic_cast<ve::SdlRenderer*>(grab_->renderer());
    ASSERT_NE(renderer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ve::Scene* scene = ve::Scene::create();
        for (std::size_t i = 0; i < c.pattern.size(); ++i) {
            ve::Sprite* sprite = ve::Sprite::createWithTexture(c.pattern[i] == 'b' ? b : a);
            sprite->setAdditiveBlending(c.pattern[i] == 'A');
            sprite->setPosition(4.f + 6 * i, 10);
            scene->addChild(sprite);
        }
        grab_->draw(*scene);
        EXPECT_EQ(renderer->getDrawCalls(), c.calls);
    }
}

TEST_F(DrawingTest, ColourLayersAndAdditiveSpritesBlend) {
    ve::LayerColor* layer = ve::LayerColor::create(ve::Color4B(0, 0, 255, 255), 32, 64);
    scene_->addChild(layer);
    ve::Sprite* glow = ve::Sprite::createWithTexture(makeTexture(8, 8, RED));
    glow->setPosition(32, 20);  // half over the blue layer
    glow->setAdditiveBlending(true);
    scene_->addChild(glow);
    ve::PixelBuffer pixels = grab_->draw(*scene_);
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 10, 50), {0, 0, 255, 255}));
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 30, 20), {255, 0, 255, 255}));
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 34, 20), RED));
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 40, 50), BLACK));
}

TEST_F(DrawingTest, AGameOfAnotherShapeIsFittedWholeWithItsSceneryInTheMargins) {
    // The game laid out for 64×32 in a 64×64 frame: drawn at scale 1, centred, with margins of
    // 16 above and below. Only scenery marked for it shows in the margins, enlarged and dimmed.
    grab_->view()->setDesignSize(ve::Size(64, 32));
    ve::LayerColor* sky = ve::LayerColor::create(ve::Color4B(0, 0, 255, 255), 64, 32);
    sky->setFillsWindowMargins(true);
    scene_->addChild(sky);
    ve::Sprite* pastTheTop = ve::Sprite::createWithTexture(makeTexture(8, 8, RED));
    pastTheTop->setPosition(10, 36);  // just above the game's area
    scene_->addChild(pastTheTop);
    ve::Sprite* inside = ve::Sprite::createWithTexture(makeTexture(8, 8, RED));
    inside->setPosition(40, 10);
    scene_->addChild(inside);
    ve::PixelBuffer pixels = grab_->draw(*scene_);
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 10, 30), {0, 0, 255, 255})) << "the game's own area";
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 40, 26), RED)) << "design (40, 10) lands 16 higher";
    for (int y : {4, 50, 60}) {
        ve::Color4B margin = FrameGrab::pixelAt(pixels, 10, y);
        EXPECT_EQ(margin.r, 0) << "nothing but the scenery in the margins, y " << y;
        EXPECT_GT(margin.b, 80) << y;
        EXPECT_LT(margin.b, 200) << "dimmed, y " << y;
    }
}

TEST_F(DrawingTest, MarginSceneryReachesEveryEdgeOfTheWindow) {
    // A picture the size of the game fills the margins of windows of awkward shapes: no edge row
    // or column may be left uncovered by the rounding of the enlarged picture.
    for (ve::Size frame : {ve::Size(37, 91), ve::Size(45, 101), ve::Size(101, 29), ve::Size(173, 61)}) {
        grab_.reset();
        grab_ = std::make_unique<FrameGrab>(frame);
        grab_->view()->setDesignSize(ve::Size(64, 32));
        ve::Scene* scene = ve::Scene::create();
        // Drawn enlarged from a picture of another size, as the game's scenery is.
        ve::Sprite* scenery = ve::Sprite::createWithTexture(makeTexture(47, 23, GREEN));
        scenery->setScale(64.f / 47, 32.f / 23);
        scenery->setPosition(32, 16);
        scenery->setFillsWindowMargins(true);
        scene->addChild(scenery);
        ve::PixelBuffer pixels = grab_->draw(*scene);
        const int w = pixels.width, h = pixels.height;
        EXPECT_EQ(FrameGrab::litPixels(pixels, 0, 0, w, 1), w) << "bottom row, " << w << "x" << h;
        EXPECT_EQ(FrameGrab::litPixels(pixels, 0, h - 1, w, h), w) << "top row, " << w << "x" << h;
        EXPECT_EQ(FrameGrab::litPixels(pixels, 0, 0, 1, h), h) << "left column, " << w << "x" << h;
        EXPECT_EQ(FrameGrab::litPixels(pixels, w - 1, 0, w, h), h) << "right column, " << w << "x" << h;
    }
}

TEST_F(DrawingTest, ScrollViewClipsItsContentToTheView) {
    ve::ui::ScrollView* view = ve::ui::ScrollView::create();
    view->setContentSize(ve::Size(24, 24));
    view->setInnerContainerSize(ve::Size(24, 48));
    view->setPosition(8, 8);
    scene_->addChild(view);
    ve::Sprite* shown = ve::Sprite::createWithTexture(makeTexture(8, 8, GREEN));
    shown->setPosition(12, 36);  // near the top of the inner content: visible at the start
    view->addChild(shown);
    ve::Sprite* hidden = ve::Sprite::createWithTexture(makeTexture(8, 8, RED));
    hidden->setPosition(12, 12);  // the bottom of the content: below the view
    view->addChild(hidden);
    ve::PixelBuffer pixels = grab_->draw(*scene_);
    // Inner container sits at y = 24 - 48 = -24: "shown" centres at world (20, 20).
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 20, 20), GREEN));
    EXPECT_EQ(FrameGrab::litPixels(pixels, 0, 0, 64, 8), 0) << "the hidden sprite leaked out of the view";
    view->jumpToPercentVertical(100);
    pixels = grab_->draw(*scene_);
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 20, 20), RED));
    EXPECT_EQ(FrameGrab::litPixels(pixels, 0, 32, 64, 64), 0);
}

/// Writes a w×h picture file of one colour through the renderer's own screenshot.
std::string writePicture(const std::string& file, int w, int h, const ve::Color4B& color) {
    FrameGrab small(ve::Size(static_cast<float>(w), static_cast<float>(h)));
    ve::Scene* scene = ve::Scene::create();
    scene->addChild(ve::LayerColor::create(color, static_cast<float>(w), static_cast<float>(h)));
    small.draw(*scene);
    EXPECT_TRUE(small.renderer()->saveScreenshot(file));
    return file;
}

class PictureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // In a folder of this test's own: tests running at once never share the file.
        file_ = writePicture(dir_ / "picture.png", 20, 4, ve::Color4B::WHITE);
        // The small grab above took the director's renderer; give it back.
        ve::Director::getInstance()->setRenderView(grab_->view());
        ve::Director::getInstance()->setRenderer(grab_->renderer());
    }
    testfiles::TempDir dir_;
    std::string file_;
};

TEST_F(PictureTest, LoadingBarShowsItsPictureFromTheLeftUpToThePercentage) {
    ve::ui::LoadingBar* bar = ve::ui::LoadingBar::create(file_, 50);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), ve::Size(20, 4));
    bar->setPosition(32, 32);  // covers x 22..42, y 30..34
    scene_->addChild(bar);
    ve::PixelBuffer pixels = grab_->draw(*scene_);
    EXPECT_EQ(FrameGrab::litPixels(pixels, 22, 30, 32, 34), 40);
    EXPECT_EQ(FrameGrab::litPixels(pixels, 32, 0, 64, 64), 0);
    bar->setPercent(150);
    EXPECT_EQ(bar->getPercent(), 100);
    pixels = grab_->draw(*scene_);
    EXPECT_EQ(FrameGrab::litPixels(pixels, 22, 30, 42, 34), 80);
    bar->setPercent(0);
    pixels = grab_->draw(*scene_);
    EXPECT_EQ(FrameGrab::litPixels(pixels, 0, 0, 64, 64), 0);
}

TEST_F(PictureTest, ButtonStretchesItsPictureOverASetContentSize) {
    // As the pop-ups' touch cover: the picture over the lower half of the screen.
    ve::ui::Button* cover = ve::ui::Button::create(file_);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getContentSize(), ve::Size(20, 4));
    cover->setScale9Enabled(true);
    cover->setContentSize(ve::Size(64, 32));
    cover->setAnchorPoint(ve::Vec2::ZERO);
    cover->setPosition(0, 0);
    scene_->addChild(cover);
    ve::PixelBuffer pixels = grab_->draw(*scene_);
    EXPECT_EQ(FrameGrab::litPixels(pixels, 0, 0, 64, 32), 64 * 32);
    EXPECT_EQ(FrameGrab::litPixels(pixels, 0, 32, 64, 64), 0);
}

}  // namespace
}  // namespace vtest
