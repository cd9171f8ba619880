// Label metrics, wrapping, outline and where its pixels land.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "RenderFixture.h"
#include "engine/text/Label.h"

namespace vtest {
namespace {

using LabelTest = RenderTest;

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
    EXPECT_GT(hello->getContentSize().width, 2 * one.width);
    EXPECT_EQ(hello->getContentSize().height, one.height);

    hello->setFontSize(40);
    EXPECT_NEAR(hello->getContentSize().height, 2 * one.height, 3);

    hello->setFontSize(20);
    hello->enableOutline(ve::Color4B::BLACK, 3);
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
    int inside = FrameGrab::litPixels(pixels, int(box.getMinX()), int(box.getMinY()), int(box.getMaxX()) + 1,
                                      int(box.getMaxY()) + 1);
    int all = FrameGrab::litPixels(pixels, 0, 0, 64, 64);
    EXPECT_GT(inside, 40);
    EXPECT_EQ(all, inside);

    // Two lines, the second shorter: right alignment leaves its left part empty.
    ve::Label* lines = ve::Label::createWithTTF("HHHH\nH", TEST_FONT, 12, ve::Size::ZERO, ve::TextHAlignment::RIGHT);
    lines->setAnchorPoint(ve::Vec2::ZERO);
    lines->setPosition(0, 0);
    ve::Scene* scene = ve::Scene::create();
    scene->addChild(lines);
    pixels = grab_->draw(*scene);
    ve::Size size = lines->getContentSize();
    int lowerLeft = FrameGrab::litPixels(pixels, 0, 0, int(size.width / 2), int(size.height / 2) - 1);
    int lowerRight = FrameGrab::litPixels(pixels, int(size.width / 2), 0, int(size.width), int(size.height / 2) - 1);
    EXPECT_EQ(lowerLeft, 0);
    EXPECT_GT(lowerRight, 5);
}

}  // namespace
}  // namespace vtest
