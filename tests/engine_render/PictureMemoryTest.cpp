// One budget for all picture memory: decoded pixels and the renderer's copies together. Copies are
// dropped least recently drawn first and made again when drawn; a decode that cannot fit is refused.
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine_services/TestFiles.h"
#include "engine/files/FileUtils.h"
#include "engine/render/PictureMemory.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace vtest {
namespace {

/// One step of a ledger script: decode (admitted or not), copy, touch, next frame, release.
struct Step {
    char kind;  // 'd' decode, 'c' copy, 'a' copy made ahead, 't' touch, 'f' next frame, 'r' release decoded
    // The script's own number for a copy, used as an index into the eight slots of `ids`, so it
    // must stay between 0 and 7. Decode, release and frame steps ignore it.
    int id = 0;
    std::size_t bytes = 0;
    bool admitted = true;  // for 'd'
};

struct LedgerCase {
    std::string name;
    std::size_t budget;
    std::vector<Step> steps;
    // Script numbers rather than the ledger's own ids, and the order counts: {1, 2, 3} fails if
    // the same three go in another order.
    std::vector<int> dropped;  // the copies dropped, in order
    // Decoded bytes and copy bytes still counted when the script ends.
    std::size_t used;
};

// In "the least recently drawn copy goes first", copies 1 and 2 hold 40 each and 1 is touched a
// frame after 2 was made. Adding 3 would bring the total to 120 against 100, so 2 goes and 80
// remain.
TEST(PictureMemoryTest, CopiesGoLeastRecentlyDrawnFirstAndDecodesThatCannotFitAreRefused) {
    const std::vector<LedgerCase> cases = {
        {"everything fits", 100, {{'d', 0, 20}, {'c', 1, 40}, {'c', 2, 40}}, {}, 100},
        {"the least recently drawn copy goes first",
         100,
         {{'c', 1, 40}, {'f'}, {'c', 2, 40}, {'f'}, {'t', 1}, {'f'}, {'c', 3, 40}},
         {2},
         80},
        {"as many go as it takes",
         100,
         {{'c', 1, 30}, {'f'}, {'c', 2, 30}, {'f'}, {'c', 3, 30}, {'f'}, {'c', 4, 80}},
         {1, 2, 3},
         80},
        {"copies drawn in this frame stay, even over the budget", 100, {{'c', 1, 60}, {'c', 2, 60}}, {}, 120},
        {"a decode makes room by dropping copies", 100, {{'c', 1, 50}, {'f'}, {'d', 0, 60}}, {1}, 60},
        {"a decode that cannot fit is refused and counts nothing",
         100,
         {{'d', 0, 60}, {'d', 0, 50, false}, {'c', 1, 30}},
         {},
         90},
        {"a decode larger than the budget is refused", 100, {{'d', 0, 150, false}}, {}, 0},
        {"released pixels make room again", 100, {{'d', 0, 60}, {'r', 0, 60}, {'d', 0, 90}}, {}, 90},
        {"copies made ahead in this frame give way to a decode, the first made first",
         100,
         {{'a', 1, 40}, {'a', 2, 40}, {'d', 0, 60}},
         {1},
         100},
        {"a copy made ahead goes before one drawn in the same frame, after those drawn before",
         100,
         {{'c', 1, 30}, {'f'}, {'a', 2, 30}, {'c', 3, 30}, {'c', 4, 30}},
         {1},
         90},
        {"drawn, a copy made ahead is protected like any other", 100, {{'a', 1, 50}, {'t', 1}, {'c', 2, 60}}, {}, 110},
    };
    for (const LedgerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A ledger of its own for each case, apart from the shared instance, so that `used` can be
        // compared with exact totals.
        ve::PictureMemory memory;
        memory.setBudget(c.budget);
        std::vector<int> dropped;
        // Filled in by the 'a' and 'c' steps; a touch has to come after the step that made its
        // copy.
        std::vector<ve::PictureMemory::CopyId> ids(8, 0);
        for (const Step& step : c.steps) {
            switch (step.kind) {
                // A refusal must also leave the total alone, which the final `used` shows: 60
                // admitted, 50 refused, then a copy of 30 gives 90.
                case 'd': EXPECT_EQ(memory.admitDecoded(step.bytes), step.admitted); break;
                case 'r': memory.releaseDecoded(step.bytes); break;
                case 'f': memory.nextFrame(); break;
                case 't': memory.touch(ids[step.id]); break;
                case 'a':
                case 'c': {
                    // Captured by value, since the callback may run during a later step, when this
                    // local is gone.
                    const int id = step.id;
                    // The last argument tells a copy being drawn (true) from one made ahead
                    // (false). Two drawn copies of 60 in one frame both stay, at 120 of 100, while
                    // of two made ahead at 40 each the first gives way to a decode of 60, leaving
                    // 100.
                    ids[id] = memory.addCopy(
                        step.bytes, {}, [&dropped, id] { dropped.push_back(id); }, step.kind == 'c');
                    break;
                }
            }
        }
        EXPECT_EQ(dropped, c.dropped);
        EXPECT_EQ(memory.getUsed(), c.used);
        EXPECT_LE(memory.getUsed(), memory.getPeak());
    }
}

/// A w×h picture of one colour.
ve::Texture2D* plainPicture(int w, int h, const ve::Color4B& color) { return makeTexture(w, h, color); }

using PictureBudgetTest = RenderTest;

TEST_F(PictureBudgetTest, AWidePictureKeepsCopiesOfTheTilesThatShowOnly) {
    // 4000 pixels wide, of which the 64 of the frame show: one or two tiles, of 1024 columns
    // since the picture is opaque (nothing to trim).
    ve::Sprite* wide = ve::Sprite::createWithTexture(plainPicture(4000, 32, {200, 50, 50, 255}));
    // With the anchor at the corner, the position is the picture's edge: x = -1000 puts column
    // 1000 at the frame's left.
    wide->setAnchorPoint(ve::Vec2::ZERO);
    wide->setPosition(-1000, 0);
    scene_->addChild(wide);
    ve::PixelBuffer pixels = grab_->draw(*scene_);
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 10, 10), {200, 50, 50, 255}));
    const std::size_t tile = 1024 * 32 * 4;
    EXPECT_GE(ve::PictureMemory::getInstance().getCopyBytes(), tile);
    // Two tiles are 262144 bytes, while a copy of the whole picture would take 4000 * 32 * 4 =
    // 512000 and fail here.
    EXPECT_LE(ve::PictureMemory::getInstance().getCopyBytes(), 2 * tile);
    // Scrolled on, the tiles that come into view are made as they show.
    wide->setPosition(-3000, 0);
    pixels = grab_->draw(*scene_);
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 10, 10), {200, 50, 50, 255}));
    // Tiles from the first position may still be held, as nothing here forces them out, so the
    // bound allows two for each position.
    EXPECT_LE(ve::PictureMemory::getInstance().getCopyBytes(), 4 * tile);
}

TEST_F(PictureBudgetTest, PastTheBudgetPicturesNotDrawnLatelyAreDroppedAndMadeAgainWhenDrawn) {
    const ve::Color4B colours[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    ve::Texture2D* pictures[3];
    for (int i = 0; i < 3; ++i) pictures[i] = plainPicture(16, 16, colours[i]);
    auto& memory = ve::PictureMemory::getInstance();
    // Room for the decoded pixels and two copies of 16×16, not three.
    memory.setBudget(memory.getDecodedBytes() + 2 * 16 * 16 * 4 + 100);
    ve::Sprite* sprite = ve::Sprite::createWithTexture(pictures[0]);
    sprite->setPosition(32, 32);
    scene_->addChild(sprite);
    // The second round is what tests remaking: picture 2 pushed out picture 0 at the end of the
    // first, and from then on the picture about to be drawn is the one dropped last.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("round " + std::to_string(round) + ", picture " + std::to_string(i));
            sprite->setTexture(pictures[i]);
            ve::PixelBuffer pixels = grab_->draw(*scene_);
            EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 32, 32), colours[i]));
            EXPECT_LE(memory.getUsed(), memory.getBudget());
        }
    }
    EXPECT_EQ(memory.copyCount(), 2u);
}

TEST_F(PictureBudgetTest, ANewWindowScaleDropsTheCopiesMadeForTheOldOne) {
    ve::Sprite* sprite = ve::Sprite::createWithTexture(plainPicture(20, 20, {255, 255, 0, 255}));
    sprite->setPosition(32, 32);
    scene_->addChild(sprite);
    auto& memory = ve::PictureMemory::getInstance();
    grab_->draw(*scene_);
    EXPECT_EQ(memory.getCopyBytes(), 20u * 20 * 4);
    ve::Director::getInstance()->setContentScaleFactor(0.5f);  // the art shown twice as large
    sprite->setTexture(sprite->getTexture());                  // its content size follows
    ve::PixelBuffer pixels = grab_->draw(*scene_);
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 32, 32), {255, 255, 0, 255}));
    // 6400 bytes; had the old copy of 1600 stayed, the sum would be 8000.
    EXPECT_EQ(memory.getCopyBytes(), 40u * 40 * 4) << "only the copy at the new scale is kept";
}

TEST_F(PictureBudgetTest, APictureLoadedAheadArrivesWithItsCopyMadeAndItsFirstDrawMakesNone) {
    // A loading screen's pictures: their copies are made as they arrive, not in the level's frames.
    testfiles::TempDir dir;
    testfiles::writeFile(dir / "ahead.png", testfiles::solidPng(24, 24, 10, 200, 30, 255));
    ve::TextureCache* cache = ve::Director::getInstance()->getTextureCache();
    auto& memory = ve::PictureMemory::getInstance();
    // Taken before loading, so that the check below measures just what this picture adds.
    const std::size_t before = memory.getCopyBytes();
    cache->addImageAsync(dir / "ahead.png", nullptr);
    cache->waitForAsyncDecodes();
    // Has to follow the wait: the copy is expected once the finished decodes are handled here,
    // before anything is drawn.
    cache->processAsyncCompletions();
    EXPECT_EQ(memory.getCopyBytes(), before + 24u * 24 * 4) << "one copy: mirrored drawing reads it right to left";
    ve::Texture2D* picture = cache->getTextureForKey(dir / "ahead.png");
    ASSERT_NE(picture, nullptr);
    // Counted before the sprites exist, so a second copy made for the mirrored one would show in
    // the last check.
    const std::size_t copies = memory.copyCount();
    for (bool flipped : {false, true}) {
        ve::Sprite* sprite = ve::Sprite::createWithTexture(picture);
        sprite->setPosition(flipped ? 16 : 48, 32);
        sprite->setFlippedX(flipped);
        scene_->addChild(sprite);
    }
    ve::PixelBuffer pixels = grab_->draw(*scene_);
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 16, 32), {10, 200, 30, 255}));
    EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 48, 32), {10, 200, 30, 255}));
    EXPECT_EQ(memory.copyCount(), copies);
}

TEST_F(PictureBudgetTest, APictureThatCannotFitIsNotLoadedAndSaysSo) {
    testfiles::TempDir dir;
    testfiles::writeFile(dir / "big.png", testfiles::solidPng(64, 64, 10, 20, 30, 255));
    // The picture needs 64 * 64 * 4 = 16384 bytes decoded, far more than the 1000 left.
    ve::PictureMemory::getInstance().setBudget(ve::PictureMemory::getInstance().getUsed() + 1000);
    testing::internal::CaptureStderr();
    ve::Texture2D* texture = ve::Director::getInstance()->getTextureCache()->addImage(dir / "big.png");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(texture, nullptr);
    EXPECT_NE(said.find("big.png (64x64) is not loaded"), std::string::npos) << said;
    // The budget belongs to the shared instance, so it is put back here. Loading the same file
    // again then shows that the refusal was not remembered.
    ve::PictureMemory::getInstance().setBudget(ve::PictureMemory::DEFAULT_BUDGET);
    EXPECT_NE(ve::Director::getInstance()->getTextureCache()->addImage(dir / "big.png"), nullptr);
}

}  // namespace
}  // namespace vtest
