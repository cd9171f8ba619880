// One copy of a picture: once the renderer's copy at the window's scale is made, the decoded pixels
// are let go, and decoded again from the picture's file when they are needed after all (a new
// scale, a new renderer, a copy the budget dropped). Sheets and pictures made in memory keep them,
// and so does a picture in tiles until every tile is made; a file that has gone or changed is said
// once and the picture draws as missing.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine_services/TestFiles.h"
#include "engine/render/PictureMemory.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace vtest {
namespace {

constexpr int SIDE = 20;
const ve::Color4B COLOUR{40, 160, 220, 255};

enum class Source { FILE, WIDE_FILE, SHEET, MEMORY };

/// Wider than the renderer keeps in one texture: drawn from tiles of columns made as they show.
constexpr int WIDE = 1100;
/// Far enough to bring the first tile of the wide picture into the frame instead of the second.
constexpr float SCROLL_BY = 520;

enum class Act {
    DRAW,          ///< drawn as it is
    RESCALE,       ///< the window shows the art twice as large
    NEW_RENDERER,  ///< the renderer is made anew (its copies go with it)
    DROP,          ///< another picture's copy pushes this one's out of the budget
    SHRINK,        ///< the sprite drawn at three quarters of its size
    SCROLL,        ///< the sprite moved on by most of a tile
    REMOVE_FILE,
    CHANGE_FILE,
};

struct Step {
    Act act;
    bool pixelsAfter;    ///< decoded pixels in memory after the frame
    int decodedAgain;    ///< decoded again from the file so far
    bool drawn;          ///< the picture's colour at its centre (else the frame's black)
    std::string said{};  ///< part of what this step writes on stderr ("" for nothing)
};

struct LifeCase {
    std::string name;
    Source source;
    std::vector<Step> steps;
};

class PictureLifecycleTest : public RenderTest {
protected:
    /// The picture as a sprite in the scene's middle, from the file, a sheet or memory.
    ve::Sprite* makeSprite(Source source) {
        const int width = source == Source::WIDE_FILE ? WIDE : SIDE;
        // The wide one a shade see-through, as scenery with clear sky is: in tiles of 512 columns
        // (an opaque one's are wider).
        const uint8_t alpha = source == Source::WIDE_FILE ? 254 : 255;
        testfiles::writeFile(dir_ / "pic.png", testfiles::solidPng(width, SIDE, COLOUR.r, COLOUR.g, COLOUR.b, alpha));
        ve::Sprite* sprite = nullptr;
        if (source == Source::FILE) sprite = ve::Sprite::create(dir_ / "pic.png");
        if (source == Source::WIDE_FILE) {
            // Loaded ahead, as a level's scenery is: every tile is made as it arrives.
            ve::TextureCache* cache = ve::Director::getInstance()->getTextureCache();
            cache->addImageAsync(dir_ / "pic.png", nullptr);
            cache->waitForAsyncDecodes();
            cache->processAsyncCompletions();
            sprite = ve::Sprite::createWithTexture(cache->getTextureForKey(dir_ / "pic.png"));
        }
        if (source == Source::MEMORY) sprite = ve::Sprite::createWithTexture(makeTexture(SIDE, SIDE, COLOUR));
        if (source == Source::SHEET) {
            std::ofstream(dir_ / "pic.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
 <key>whole.png</key><dict><key>frame</key><string>{{0,0},{20,20}}</string></dict></dict>
 <key>metadata</key><dict><key>textureFileName</key><string>pic.png</string></dict></dict></plist>)";
            ve::SpriteFrameCache::getInstance().addSpriteFramesWithFile(dir_ / "pic.plist");
            sprite = ve::Sprite::createWithSpriteFrameName("whole.png");
        }
        if (!sprite) return nullptr;
        sprite->setPosition(32, 32);
        scene_->addChild(sprite);
        return sprite;
    }

    /// Does what the step says and draws a frame; what stderr got comes back.
    std::string act(const Step& step, ve::Sprite& sprite) {
        auto& memory = ve::PictureMemory::getInstance();
        testing::internal::CaptureStderr();
        switch (step.act) {
            case Act::DRAW: break;
            case Act::RESCALE:
                ve::Director::getInstance()->setContentScaleFactor(0.5f);
                sprite.setTexture(sprite.getTexture());  // its content size follows
                break;
            case Act::NEW_RENDERER:
                grab_.reset();
                grab_ = std::make_unique<FrameGrab>(ve::Size(64, 64));
                break;
            case Act::DROP: {
                ve::Sprite* other = ve::Sprite::createWithTexture(makeTexture(8, 8, {255, 0, 0, 255}));
                scene_->addChild(other);
                sprite.setVisible(false);
                const std::size_t budget = memory.getBudget();
                memory.setBudget(memory.getUsed());
                grab_->draw(*scene_);
                memory.setBudget(budget);
                other->removeFromParent();
                sprite.setVisible(true);
                break;
            }
            case Act::SHRINK: sprite.setScale(0.75f); break;
            case Act::SCROLL: sprite.setPosition(sprite.getPosition() + ve::Vec2(SCROLL_BY, 0)); break;
            case Act::REMOVE_FILE: std::filesystem::remove(dir_ / "pic.png"); break;
            case Act::CHANGE_FILE:
                testfiles::writeFile(dir_ / "pic.png", testfiles::solidPng(SIDE + 1, SIDE, 1, 2, 3, 255));
                break;
        }
        frame_ = grab_->draw(*scene_);
        return testing::internal::GetCapturedStderr();
    }

    testfiles::TempDir dir_;
    ve::PixelBuffer frame_;
};

TEST_F(PictureLifecycleTest, PixelsAreLetGoOnceCopiedAndDecodedAgainFromTheFileWhenNeeded) {
    const std::vector<LifeCase> cases = {
        {"at the window's own scale the renderer's copy is the only one", Source::FILE, {{Act::DRAW, false, 0, true}}},
        {"a new scale decodes the file again, then lets the pixels go again",
         Source::FILE,
         {{Act::DRAW, false, 0, true}, {Act::RESCALE, false, 1, true}, {Act::DRAW, false, 1, true}}},
        {"a new renderer decodes the file again",
         Source::FILE,
         {{Act::DRAW, false, 0, true}, {Act::NEW_RENDERER, false, 1, true}}},
        {"a copy the budget dropped is made again from the file",
         Source::FILE,
         {{Act::DRAW, false, 0, true}, {Act::DROP, false, 1, true}}},
        {"a picture drawn at a size of its own keeps its pixels from then on",
         Source::FILE,
         {{Act::DRAW, false, 0, true}, {Act::SHRINK, true, 1, true}, {Act::RESCALE, true, 1, true}}},
        {"a file gone while its copy exists changes nothing; needed again, it is said once and drawn as missing",
         Source::FILE,
         {{Act::DRAW, false, 0, true},
          {Act::REMOVE_FILE, false, 0, true},
          {Act::RESCALE, false, 1, false,
           "pic.png cannot be decoded again (the file has gone): it is drawn as missing"},
          {Act::DRAW, false, 1, false}}},
        {"a file changed since it was decoded is not taken for the picture",
         Source::FILE,
         {{Act::DRAW, false, 0, true},
          {Act::CHANGE_FILE, false, 0, true},
          {Act::NEW_RENDERER, false, 1, false, "(the file has changed)"}}},
        {"a picture in tiles lets them go once every tile is made, and keeps them while tiles are still to show",
         Source::WIDE_FILE,
         {{Act::DRAW, false, 0, true}, {Act::RESCALE, true, 1, true}, {Act::DRAW, true, 1, true}}},
        {"a tile the budget dropped from a picture in tiles is made again from the file, which is kept from then on",
         Source::WIDE_FILE,
         {{Act::DRAW, false, 0, true},
          {Act::DROP, false, 0, true},
          {Act::SCROLL, true, 1, true},
          {Act::DRAW, true, 1, true}}},
        {"a sprite sheet keeps its pixels", Source::SHEET, {{Act::DRAW, true, 0, true}, {Act::RESCALE, true, 0, true}}},
        {"a picture made in memory keeps its pixels",
         Source::MEMORY,
         {{Act::DRAW, true, 0, true}, {Act::RESCALE, true, 0, true}}},
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ve::Sprite* sprite = makeSprite(c.source);
        ASSERT_NE(sprite, nullptr);
        const std::size_t againAtStart = ve::PictureMemory::getInstance().getDecodedAgainCount();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            const std::string said = act(step, *sprite);
            EXPECT_EQ(sprite->getTexture()->hasPixels(), step.pixelsAfter);
            EXPECT_EQ(ve::PictureMemory::getInstance().getDecodedAgainCount() - againAtStart,
                      static_cast<std::size_t>(step.decodedAgain));
            const ve::Color4B shown = FrameGrab::pixelAt(frame_, 32, 32);
            EXPECT_TRUE(near(shown, step.drawn ? COLOUR : ve::Color4B{0, 0, 0, 255}))
                << int(shown.r) << "," << int(shown.g) << "," << int(shown.b);
            if (step.said.empty())
                EXPECT_EQ(said, "");
            else
                EXPECT_NE(said.find(step.said), std::string::npos) << said;
        }
    }
}

TEST_F(PictureLifecycleTest, PicturesLoadedAheadIntoAFullBudgetAreAllLoadedAndAllDrawn) {
    // A level's pictures arriving together, with room for their pixels and hardly any copies:
    // copies made ahead give way to the next decodes instead of refusing them, and the frame that
    // draws them all has every one, made again from its file where the budget had dropped it.
    constexpr int COUNT = 6;
    auto& memory = ve::PictureMemory::getInstance();
    memory.setBudget(memory.getUsed() + (COUNT + 1) * SIDE * SIDE * 4);
    ve::TextureCache* cache = ve::Director::getInstance()->getTextureCache();
    for (int i = 0; i < COUNT; ++i) {
        const std::string name = dir_ / ("ahead" + std::to_string(i) + ".png");
        testfiles::writeFile(name, testfiles::solidPng(SIDE, SIDE, 30 * i, 200, 100, 255));
        cache->addImageAsync(name, nullptr);
    }
    testing::internal::CaptureStderr();
    cache->waitForAsyncDecodes();
    cache->processAsyncCompletions();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing refused";
    for (int i = 0; i < COUNT; ++i) {
        ve::Texture2D* picture = cache->getTextureForKey(dir_ / ("ahead" + std::to_string(i) + ".png"));
        ASSERT_NE(picture, nullptr) << i;
        ve::Sprite* sprite = ve::Sprite::createWithTexture(picture);
        sprite->setPosition(6 + 10 * i, 32);
        scene_->addChild(sprite);
    }
    const ve::PixelBuffer frame = grab_->draw(*scene_);
    for (int i = 0; i < COUNT; ++i)
        EXPECT_TRUE(near(FrameGrab::pixelAt(frame, 2 + 10 * i, 32), {static_cast<uint8_t>(30 * i), 200, 100, 255}))
            << i;
    memory.setBudget(ve::PictureMemory::DEFAULT_BUDGET);
}

}  // namespace
}  // namespace vtest
