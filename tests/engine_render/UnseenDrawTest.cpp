// A scene drawn once unseen before it shows: every copy of a picture its first frame needs is made
// then, nothing is drawn or presented, and what changes afterwards is still drawn as it stands.
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/actions/ActionInstant.h"
#include "engine/render/PictureMemory.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Sprite.h"

namespace vtest {
namespace {

using UnseenDrawTest = RenderTest;

// Checks that preparing a scene makes the picture copies its frames will need, using the copy
// count of the picture memory as the measure. The tests build a scene from sprites, call
// prepareScene on the renderer, note the count, and then draw real frames that must leave it
// unchanged while showing the right colours. Others check that preparing leaves the frame's pixels
// and its observer alone, that later changes to the scene are still drawn, and that the director
// prepares scenes by itself when told to. The count is shared by everything drawn, so each reading
// has to be taken right before or after the step it measures.
ve::Sprite* addSprite(ve::Node* parent, ve::Texture2D* picture, ve::Vec2 at) {
    ve::Sprite* sprite = ve::Sprite::createWithTexture(picture);
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

// One way of showing a picture that needs copies of its own. The probe is in points of the 64×64
// frame and not of the design, so it may lie outside the design's area.
struct SceneCase {
    std::string name;
    ve::Size design;  ///< the game's shape in the 64×64 frame (another shape leaves margins)
    std::function<void(ve::Scene&)> build;
    ve::Vec2 probe;     ///< a frame point showing the picture
    ve::Color4B shows;  ///< and what it shows there
};

constexpr ve::Color4B TEAL{20, 160, 150, 255};
/// Teal under the margins' see-through black.
constexpr ve::Color4B DIMMED_TEAL{11, 91, 85, 255};

TEST_F(UnseenDrawTest, TheUnseenDrawMakesEveryCopySoTheFirstFramesMakeNone) {
    const std::vector<SceneCase> cases = {
        {"a picture at the window's scale",
         {64, 64},
         [](ve::Scene& s) {
             addSprite(&s, makeTexture(20, 20, TEAL), {32, 32});
         },
         {32, 32},
         TEAL},
        {"a picture shown enlarged",
         {64, 64},
         [](ve::Scene& s) {
             // Scaled by 2.5 the picture covers 25 points, from 19.5 to 44.5, so the probe at 32
             // lies well inside it.
             addSprite(&s, makeTexture(10, 10, TEAL), {32, 32})->setScale(2.5f);
         },
         {32, 32},
         TEAL},
        {"a sprite facing left",
         {64, 64},
         [](ve::Scene& s) {
             addSprite(&s, makeTexture(20, 20, TEAL), {32, 32})->setFlippedX(true);
         },
         {32, 32},
         TEAL},
        {"a wide picture in tiles",
         {64, 64},
         [](ve::Scene& s) {
             // With its anchor at the corner the picture spans x from -1200 to 1800, so the
             // frame's 64 points show its columns 1200 to 1263, far from its first tile.
             ve::Sprite* wide = addSprite(&s, makeTexture(3000, 16, TEAL), {-1200, 24});
             wide->setAnchorPoint(ve::Vec2::ZERO);
         },
         {32, 32},
         TEAL},
        {"scenery enlarged into the margins",
         {64, 32},
         [](ve::Scene& s) {
             ve::Sprite* scenery = addSprite(&s, makeTexture(64, 32, TEAL), {32, 16});
             // The design is 32 points high in a frame of 64, which leaves margins; the probe at y
             // 60 lies in one of them and sees the scenery through the dimming.
             scenery->setFillsWindowMargins(true);
         },
         {32, 60},
         DIMMED_TEAL},
    };
    auto& memory = ve::PictureMemory::getInstance();
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The shape has to be set before the empty scene is drawn, since it is this draw that
        // settles the scales for the case.
        grab_->view()->setDesignSize(c.design);
        // The window's scales settle first: copies made for other scales go then.
        grab_->draw(*ve::Scene::create());
        ve::Scene* scene = ve::Scene::create();
        c.build(*scene);
        // Read after the scene is built, so that the growth measured below comes from prepareScene
        // and not from creating the picture.
        const std::size_t before = memory.copyCount();
        grab_->renderer()->prepareScene(*scene);
        const std::size_t prepared = memory.copyCount();
        // Without this the equal counts below would also hold if preparing did nothing and the
        // frames needed no copies at all.
        EXPECT_GT(prepared, before);
        for (int frame = 0; frame < 2; ++frame) {
            ve::PixelBuffer pixels = grab_->draw(*scene);
            EXPECT_TRUE(
                near(FrameGrab::pixelAt(pixels, static_cast<int>(c.probe.x), static_cast<int>(c.probe.y)), c.shows, 6));
            // The second frame is checked as well, so a copy made one frame late does not slip
            // through.
            EXPECT_EQ(memory.copyCount(), prepared) << "frame " << frame;
        }
    }
}

// Preparing has to cover the tiles outside the frame too: at x 0 just the first 64 of the 3000
// columns are in view, yet no later position may add a copy.
TEST_F(UnseenDrawTest, AWidePictureScrolledAcrossItsWidthAfterTheUnseenDrawMakesNoCopies) {
    auto& memory = ve::PictureMemory::getInstance();
    grab_->draw(*ve::Scene::create());
    ve::Scene* scene = ve::Scene::create();
    ve::Sprite* wide = addSprite(scene, makeTexture(3000, 16, TEAL), {0, 24});
    wide->setAnchorPoint(ve::Vec2::ZERO);
    grab_->renderer()->prepareScene(*scene);
    const std::size_t prepared = memory.copyCount();
    // Scenery scrolls by: every tile comes into view in turn.
    for (float x = 0; x > -3000; x -= 200) {
        // The loop runs from 0 down to -2800. At the last position the picture still reaches from
        // -2800 to 200, so the probe at x 32 always falls on it.
        wide->setPositionX(x);
        const ve::PixelBuffer pixels = grab_->draw(*scene);
        EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 32, 32), TEAL, 6)) << x;
        EXPECT_EQ(memory.copyCount(), prepared) << x;
    }
}

TEST_F(UnseenDrawTest, TheUnseenDrawLeavesTheFrameShownAndTellsNoObserver) {
    ve::Scene* shown = ve::Scene::create();
    addSprite(shown, makeTexture(64, 64, {200, 40, 40, 255}), {32, 32});
    const ve::PixelBuffer before = grab_->draw(*shown);
    int observed = 0;
    // Set after the shown scene has been drawn, so the count covers nothing but the unseen draw.
    grab_->renderer()->setFrameObserver([&observed](ve::Renderer&) { ++observed; });
    ve::Scene* next = ve::Scene::create();
    addSprite(next, makeTexture(64, 64, {40, 40, 200, 255}), {32, 32});
    grab_->renderer()->prepareScene(*next);
    ve::PixelBuffer after;
    // Reads the frame back without drawing again; a new draw would hide whatever the unseen one
    // had left behind.
    ASSERT_TRUE(grab_->renderer()->readPixels(after));
    EXPECT_EQ(after.rgba, before.rgba);
    EXPECT_EQ(observed, 0);
    // The observer refers to a local counter, so it is taken off before that counter goes out of
    // scope.
    grab_->renderer()->setFrameObserver(nullptr);
}

TEST_F(UnseenDrawTest, ASceneChangedAfterItsUnseenDrawIsDrawnAsItStands) {
    const ve::Color4B red{220, 30, 30, 255}, green{30, 200, 60, 255}, blue{30, 60, 220, 255};
    ve::Scene* scene = ve::Scene::create();
    ve::Sprite* moved = addSprite(scene, makeTexture(10, 10, red), {10, 10});
    ve::Sprite* retextured = addSprite(scene, makeTexture(10, 10, red), {50, 10});
    ve::Sprite* hidden = addSprite(scene, makeTexture(10, 10, red), {10, 50});
    grab_->renderer()->prepareScene(*scene);
    // Every change from here on comes after the unseen draw, so a renderer that replayed what it
    // prepared would show the old place, size, picture and visibility.
    moved->setPosition(30, 30);
    // At twice its size the sprite covers 20 to 40 on both axes. The probe at (38, 38) is red only
    // if both the move and the scale are seen, as unscaled it would end at 35.
    moved->setScale(2);
    retextured->setTexture(makeTexture(10, 10, green));
    hidden->setVisible(false);
    addSprite(scene, makeTexture(10, 10, blue), {50, 50});
    const ve::PixelBuffer pixels = grab_->draw(*scene);
    const struct {
        int x, y;
        ve::Color4B colour;
    } probes[] = {
        {10, 10, ve::Color4B(0, 0, 0, 255)},  // where the moved sprite was
        {38, 38, red},                        // its new, larger place
        {50, 10, green},
        {10, 50, ve::Color4B(0, 0, 0, 255)},
        {50, 50, blue},
    };
    for (const auto& p : probes) EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, p.x, p.y), p.colour)) << p.x << "," << p.y;
}

TEST_F(UnseenDrawTest, TheDirectorDrawsEachSceneAboutToRunUnseenFirst) {
    auto& memory = ve::PictureMemory::getInstance();
    ve::Director* director = ve::Director::getInstance();
    // Has to be set before runWithScene, which is where the first scene is prepared.
    director->setPreparesScenes(true);
    // The first scene as it starts.
    addSprite(scene_, makeTexture(12, 12, TEAL), {20, 20})->setScale(1.5f);
    const std::size_t empty = memory.copyCount();
    director->runWithScene(scene_);
    const std::size_t first = memory.copyCount();
    // The copies exist as soon as runWithScene returns, with no frame stepped yet; the frame that
    // follows must add none.
    EXPECT_GT(first, empty);
    director->drawFrame(0);
    EXPECT_EQ(memory.copyCount(), first);
    // A scene asked for during a frame (a loading screen done): drawn unseen at that frame's end,
    // so its own first frame makes nothing.
    ve::Scene* next = ve::Scene::create();
    addSprite(next, makeTexture(14, 14, {200, 100, 0, 255}), {40, 40})->setScale(2);
    // Keeps the next scene alive until the action runs in a later frame. The callback gives this
    // hold back once it has handed the scene to the director.
    next->retain();
    scene_->runAction(ve::CallFunc::create([next] {
        ve::Director::getInstance()->replaceScene(next);
        next->release();
    }));
    director->drawFrame(1.f / 60);
    // The switch has been asked for but not made: the old scene is still the running one while the
    // copies for the new one are already there.
    EXPECT_EQ(director->getRunningScene(), scene_);
    const std::size_t behind = memory.copyCount();
    EXPECT_GT(behind, first);
    // Grabbing runs the frame in which the new scene takes over, and the count after it must equal
    // the one taken behind the old scene.
    const ve::PixelBuffer pixels = grab_->grab();
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 40, 40), {200, 100, 0, 255}));
    EXPECT_EQ(memory.copyCount(), behind);
}

}  // namespace
}  // namespace vtest
