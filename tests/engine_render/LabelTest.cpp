// Label metrics, wrapping, outline and where its pixels land.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/PictureMemory.h"
#include "engine/render/RenderView.h"
#include "engine/text/Label.h"

namespace vtest {
namespace {

using LabelTest = RenderTest;

// Measures labels and counts the pixels they light. Most tests get their label from this helper at
// 20 px and only read sizes and line counts back, so nothing is drawn. The last test puts labels
// into scenes, draws them through the fixture's frame and compares lit areas with the labels' own
// boxes. The labels are used without a null check in most places, so the font at TEST_FONT must be
// installed.
ve::Label* label(const std::string& text, float size = 20) { return ve::Label::createWithTTF(text, TEST_FONT, size); }

TEST_F(LabelTest, MissingFontGivesNull) {
    EXPECT_EQ(ve::Label::createWithTTF("x", "fonts/no_such_font.ttf", 20), nullptr);
    EXPECT_EQ(ve::Label::createWithTTF("x", "/etc/hostname", 20), nullptr);  // not a font
}

TEST_F(LabelTest, DamagedFontIsSaidOnceOnTheTerminal) {
    const std::string path =
        std::filesystem::temp_directory_path() / ("velmora-damaged-font-" + std::to_string(getpid()) + ".ttf");
    std::ofstream(path) << std::string(4000, '\x9c');
    testing::internal::CaptureStderr();
    for (float size : {20.0f, 20.0f, 31.0f}) EXPECT_EQ(ve::Label::createWithTTF("x", path, size), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    std::filesystem::remove(path);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(path + " cannot be read"), std::string::npos) << said;
}

TEST_F(LabelTest, ContentSizeComesFromTheFontAndFollowsChanges) {
    ve::Label* hello = label("Hello");
    ASSERT_NE(hello, nullptr);
    ve::Size one = hello->getContentSize();
    EXPECT_GT(one.width, 30);
    EXPECT_NEAR(one.height, 23, 3);  // Liberation Sans at 20 px: about 23 px from ascent to descent
    EXPECT_EQ(hello->getLineCount(), 1);

    hello->setString("Hello Hello");
    // Two words and the space between them are wider than twice one word, while the height depends
    // on the font alone.
    EXPECT_GT(hello->getContentSize().width, 2 * one.width);
    EXPECT_EQ(hello->getContentSize().height, one.height);

    hello->setFontSize(40);
    EXPECT_NEAR(hello->getContentSize().height, 2 * one.height, 3);

    hello->setFontSize(20);
    hello->enableOutline(ve::Color4B::BLACK, 3);
    // An outline of 3 adds 3 above and 3 below, hence 6.
    EXPECT_EQ(hello->getContentSize().height, one.height + 6);
    hello->disableOutline();
    EXPECT_EQ(hello->getContentSize().height, one.height);

    hello->setString("");
    EXPECT_EQ(hello->getContentSize(), ve::Size::ZERO);
}

TEST_F(LabelTest, WrapsAtWordsAndBreaksAtNewlines) {
    ve::Label* oneLine = label("alpha beta gamma delta");
    ve::Label* wrapped = label("alpha beta gamma delta");
    float full = oneLine->getContentSize().width;
    // At 60% of the full width the four words cannot share a line, yet each single word still
    // fits, so the width limit can be checked strictly.
    wrapped->setMaxLineWidth(full * 0.6f);
    EXPECT_GE(wrapped->getLineCount(), 2);
    EXPECT_LE(wrapped->getContentSize().width, full * 0.6f);
    EXPECT_GT(wrapped->getContentSize().height, 1.8f * oneLine->getContentSize().height);

    ve::Label* broken = label("Reduce 1/2 loading time \n in this level");
    EXPECT_EQ(broken->getLineCount(), 2);
    ve::Label* longWord = label("incomprehensibilities");
    longWord->setMaxLineWidth(10);
    EXPECT_EQ(longWord->getLineCount(), 1) << "a single word too wide keeps its own line";
    wrapped->setMaxLineWidth(0);
    EXPECT_EQ(wrapped->getLineCount(), 1);
}

TEST_F(LabelTest, PixelsStayInsideTheLabelAndFollowAlignment) {
    ve::Label* text = label("HHH", 16);
    text->setTextColor(ve::Color4B(255, 255, 0, 255));
    text->setPosition(32, 32);
    scene_->addChild(text);
    ve::PixelBuffer pixels = grab_->draw(*scene_);
    ve::Rect box = text->getBoundingBox();
    // The casts cut fractions off, so the upper edges get one more pixel: a box from 10.5 to 53.5
    // is counted from 10 to 54.
    int inside = FrameGrab::litPixels(pixels, int(box.getMinX()), int(box.getMinY()), int(box.getMaxX()) + 1,
                                      int(box.getMaxY()) + 1);
    int all = FrameGrab::litPixels(pixels, 0, 0, 64, 64);
    // Without this minimum, an empty frame would pass the comparison below with 0 equal to 0.
    EXPECT_GT(inside, 40);
    EXPECT_EQ(all, inside);

    // Two lines, the second shorter: right alignment leaves its left part empty.
    ve::Label* lines = ve::Label::createWithTTF("HHHH\nH", TEST_FONT, 12, ve::Size::ZERO, ve::TextHAlignment::RIGHT);
    // With its corner at the origin, the label's own coordinates are also frame pixels.
    lines->setAnchorPoint(ve::Vec2::ZERO);
    lines->setPosition(0, 0);
    ve::Scene* scene = ve::Scene::create();
    scene->addChild(lines);
    pixels = grab_->draw(*scene);
    ve::Size size = lines->getContentSize();
    // Y grows upwards, so the lower half holds the second line; one row less keeps the first
    // line's pixels out.
    int lowerLeft = FrameGrab::litPixels(pixels, 0, 0, int(size.width / 2), int(size.height / 2) - 1);
    int lowerRight = FrameGrab::litPixels(pixels, int(size.width / 2), 0, int(size.width), int(size.height / 2) - 1);
    EXPECT_EQ(lowerLeft, 0);
    EXPECT_GT(lowerRight, 5);
}

/// The largest difference between the frame and the label's picture laid 1:1 over black with its
/// top-left pixel at (left, top) (pixels, y down), over the picture's whole area.
int differenceFromPicture(const ve::PixelBuffer& frame, const ve::PixelBuffer& picture, int left, int top) {
    int worst = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const int fx = left + x, fy = top + y;
            const uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            const int shown = fx < 0 || fy < 0 || fx >= frame.width || fy >= frame.height
                                  ? 0
                                  : frame.rgba[(static_cast<std::size_t>(fy) * frame.width + fx) * 4];
            worst = std::max(worst, std::abs(shown - p[0] * p[3] / 255));
        }
    return worst;
}

TEST(LabelPictureTest, IsRasterisedAtTheFramePixelsItIsShownAtWithTheSameLayoutInPoints) {
    struct Case {
        const char* what;
        float contentScale, density, nodeScale;
    };
    const std::vector<Case> cases = {
        {"the art's own size", 1, 1, 1},
        {"a window 4/3 of the art (2560x1440)", 0.75f, 1, 1},
        {"a window 2/3 of the art (1280x720)", 1.5f, 1, 1},
        {"a 200 % screen", 1, 2, 1},
        {"a phone at 300 %", 1, 3, 1},
        {"a 4/3 screen of its own", 1, 4.f / 3, 1},
        {"under a node shrunk to 0.9", 1, 1, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            FrameGrab grab(ve::Size(64, 64));
            grab.view()->setPixelDensity(c.density);
            ve::Director::getInstance()->setContentScaleFactor(c.contentScale);
            ve::Scene* scene = ve::Scene::create();
            ve::Node* holder = ve::Node::create();
            holder->setScale(c.nodeScale);
            scene->addChild(holder);
            ve::Label* text = label("Hg", 20);
            ASSERT_NE(text, nullptr);
            text->setPosition(30.3f, 31.6f);
            holder->addChild(text);
            const ve::Size layout = text->getContentSize();
            grab.draw(*scene);
            const ve::PixelBuffer frame = grab.draw(*scene);
            const float shown = grab.renderer()->getPixelsPerPoint() * c.nodeScale;  // frame pixels per point
            EXPECT_NEAR(text->getPictureScale(), c.contentScale == shown ? c.contentScale : shown, 1e-3);
            EXPECT_EQ(text->getContentSize(), layout) << "the layout in points does not move";
            ve::Texture2D* picture = text->getTexture();
            ASSERT_NE(picture, nullptr);
            const ve::PixelBuffer* pixels = picture->getPixels();
            ASSERT_NE(pixels, nullptr);
            // The layout at the frame's pixels, give or take the glyphs' own rounding at that size.
            EXPECT_NEAR(picture->getPixelsWide(), layout.width * shown, 2);
            EXPECT_NEAR(picture->getPixelsHigh(), layout.height * shown, 2);
            // Drawn 1:1: somewhere near the label's corner the frame holds the picture's very pixels.
            const ve::Rect box = text->getBoundingBox();  // in the holder's points
            const float ppp = grab.renderer()->getPixelsPerPoint();
            const int left = static_cast<int>(std::lround(box.getMinX() * c.nodeScale * ppp));
            const int top = static_cast<int>(std::lround((64 - box.getMaxY() * c.nodeScale) * ppp));
            int best = 255;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    best = std::min(best, differenceFromPicture(frame, *pixels, left + dx, top + dy));
            EXPECT_LE(best, 2);
        }
        ve::AutoreleasePool::current().drain();
        ve::resetEngineState();
    }
}

/// All the ink of the label's picture (its alpha summed) after one draw of a 400×64 frame, laid
/// out at this content scale.
long inkOf(const char* words, float contentScale, ve::TextHAlignment alignment, int outline) {
    FrameGrab grab(ve::Size(400, 64));
    ve::Director::getInstance()->setContentScaleFactor(contentScale);
    ve::Scene* scene = ve::Scene::create();
    ve::Label* text = ve::Label::createWithTTF(words, TEST_FONT, 23, ve::Size::ZERO, alignment);
    if (!text) return -1;
    if (outline) text->enableOutline(ve::Color4B::BLACK, outline);
    text->setPosition(200, 32);
    scene->addChild(text);
    grab.draw(*scene);
    const ve::PixelBuffer* pixels = text->getTexture() ? text->getTexture()->getPixels() : nullptr;
    long ink = 0;
    for (std::size_t i = 3; pixels && i < pixels->rgba.size(); i += 4) ink += pixels->rgba[i];
    ve::AutoreleasePool::current().drain();
    ve::resetEngineState();
    return ink;
}

TEST(LabelPictureTest, KeepsEveryGlyphWholeWhateverScaleItWasLaidOutAt) {
    // Laid out with a small font (the art shown enlarged) or a large one, rasterised with the
    // frame's: the letters' widths differ from the layout's by rounding, and none may be cut off.
    // Laid out at the frame's own scale, nothing is.
    struct Case {
        const char* words;
        ve::TextHAlignment alignment;
        int outline;
    };
    const std::vector<Case> cases = {
        {"WWWWWWWWWWWW", ve::TextHAlignment::LEFT, 0},       {"iiiiiiiiiiiiiiiiiiii", ve::TextHAlignment::RIGHT, 0},
        {"DAILY REWARDS", ve::TextHAlignment::CENTER, 2},    {"Reduce 1/2 loading", ve::TextHAlignment::LEFT, 1},
        {"VAVAVAVA WAWAWAW", ve::TextHAlignment::CENTER, 0},
    };
    for (const Case& c : cases) {
        const long whole = inkOf(c.words, 1, c.alignment, c.outline);
        ASSERT_GT(whole, 0) << c.words;
        for (float layoutScale : {0.5f, 0.75f, 1.5f})
            EXPECT_EQ(inkOf(c.words, layoutScale, c.alignment, c.outline), whole)
                << c.words << " laid out at " << layoutScale;
    }
}

TEST_F(LabelTest, IsRasterisedAgainOnceWhenItsScaleChangesAndHolds) {
    ve::Label* text = label("Hello", 16);
    text->setPosition(32, 32);
    scene_->addChild(text);
    const ve::Size layout = text->getContentSize();
    grab_->draw(*scene_);
    ve::Texture2D* first = text->getTexture();
    EXPECT_FLOAT_EQ(text->getPictureScale(), 1);

    // A zoom in progress keeps the picture it has; the scale it ends at is rasterised once.
    for (float zoom : {1.1f, 1.2f, 1.3f}) {
        text->setScale(zoom);
        grab_->draw(*scene_);
        EXPECT_EQ(text->getTexture(), first) << zoom;
    }
    grab_->draw(*scene_);
    ve::Texture2D* zoomed = text->getTexture();
    EXPECT_NE(zoomed, first);
    EXPECT_NEAR(text->getPictureScale(), 1.3f, 1e-3);

    // The window goes to twice the pixels: rasterised again once, then kept frame after frame.
    text->setScale(1);
    grab_->view()->setPixelDensity(2);
    for (int frame = 0; frame < 2; ++frame) grab_->draw(*scene_);
    ve::Texture2D* dense = text->getTexture();
    EXPECT_NEAR(text->getPictureScale(), 2, 1e-3);
    for (int frame = 0; frame < 3; ++frame) grab_->draw(*scene_);
    EXPECT_EQ(text->getTexture(), dense);
    EXPECT_EQ(text->getContentSize(), layout);
    // Only the picture in use stays in the picture memory: those of the old scales are gone.
    ve::AutoreleasePool::current().drain();
    EXPECT_EQ(ve::PictureMemory::getInstance().getDecodedBytes(),
              static_cast<std::size_t>(dense->getPixelsWide()) * dense->getPixelsHigh() * 4);

    // New text is rasterised at once, at the scale it is shown at.
    text->setString("Hello!");
    grab_->draw(*scene_);
    EXPECT_NE(text->getTexture(), dense);
    EXPECT_NEAR(text->getPictureScale(), 2, 1e-3);

    // The window resized to three times its size, the game fitted to it: the same again.
    grab_->view()->setPixelDensity(1);
    grab_->view()->setDesignSize(ve::Size(64, 64));
    grab_->view()->resizeFrame(ve::Size(192, 192));
    for (int frame = 0; frame < 2; ++frame) grab_->draw(*scene_);
    ve::Texture2D* fitted = text->getTexture();
    EXPECT_NEAR(text->getPictureScale(), 3, 1e-3);
    grab_->draw(*scene_);
    EXPECT_EQ(text->getTexture(), fitted);
    EXPECT_NEAR(fitted->getPixelsHigh(), text->getContentSize().height * 3, 2);
}

}  // namespace
}  // namespace vtest
