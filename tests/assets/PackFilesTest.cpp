// The non-picture files of the pack: sprite sheet, particle burst, sounds and fonts.
#include "PackFixture.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/files/PropertyList.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

class PackFilesTest : public PackFixture {};

TEST_F(PackFilesTest, HourglassSheetHoldsSixFramesInsideItsPicture) {
    // The file is asked for by bare name: SetUp() in the fixture has set the sub-folder order
    // through which the name is found.
    const ve::ValueMap sheet = files().getValueMapFromFile("hourglass.plist");
    ASSERT_FALSE(sheet.empty());
    const ve::ValueMap& meta = sheet.at("metadata").asValueMap();
    EXPECT_EQ(meta.at("format").asInt(), 2);
    EXPECT_EQ(meta.at("textureFileName").asString(), "hourglass.png");
    const auto [w, h] = pngSize("hourglass.png");
    // The size text must equal the pixel size in the PNG header, since frame rectangles are
    // measured in the picture's own pixels.
    EXPECT_EQ(ve::sizeFromString(meta.at("size").asString()), ve::Size(float(w), float(h)));
    const ve::ValueMap& frames = sheet.at("frames").asValueMap();
    EXPECT_EQ(frames.size(), 6u);
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "hourglass_" + std::to_string(i) + ".png";
        SCOPED_TRACE(name);
        ASSERT_TRUE(frames.count(name));
        const ve::ValueMap& f = frames.at(name).asValueMap();
        const ve::Rect r = ve::rectFromString(f.at("frame").asString());
        EXPECT_FALSE(f.at("rotated").asBool());
        // A source size equal to the frame's size means that no margin was trimmed. With no
        // rotation either, width and height apply to the picture's axes as they stand in the
        // bounds checks below.
        EXPECT_EQ(ve::sizeFromString(f.at("sourceSize").asString()), r.size);
        EXPECT_GE(r.origin.x, 0);
        EXPECT_GE(r.origin.y, 0);
        // The far edges may touch the border: a frame 100 wide at x 300 just fits a picture 400
        // wide.
        EXPECT_LE(r.origin.x + r.size.width, w);
        EXPECT_LE(r.origin.y + r.size.height, h);
    }
}

TEST_F(PackFilesTest, EngineLoadsTheHourglassFramesAndTheStarBurst) {
    ve::SpriteFrameCache& frames = ve::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("hourglass.plist");
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "hourglass_" + std::to_string(i) + ".png";
        SCOPED_TRACE(name);
        ve::SpriteFrame* frame = frames.getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr);
        EXPECT_GT(frame->getRect().size.width, 0);
    }
    ve::ParticleSystem* burst = ve::ParticleSystem::create("star_level_win_particle.plist");
    ASSERT_NE(burst, nullptr);
}

TEST_F(PackFilesTest, StarParticleIsAShortBurstWithItsTexture) {
    const ve::ValueMap p = files().getValueMapFromFile("star_level_win_particle.plist");
    for (const char* key : {"maxParticles", "duration", "particleLifespan", "angle", "angleVariance", "speed",
                            "gravityy", "startColorRed", "startColorAlpha", "finishColorAlpha", "startParticleSize",
                            "finishParticleSize", "emitterType", "blendFuncSource", "blendFuncDestination"})
        EXPECT_TRUE(p.count(key)) << key;
    EXPECT_GT(p.at("duration").asFloat(), 0);  // a burst that ends, so the system removes itself
    EXPECT_LT(p.at("duration").asFloat(), 1);
    EXPECT_EQ(p.at("emitterType").asInt(), 0);
    // The texture is named inside the particle file and has to be found through the same search
    // folders.
    EXPECT_FALSE(files().fullPathForFilename(p.at("textureFileName").asString()).empty());
}

TEST_F(PackFilesTest, SoundsAreMp3AndTheMusicLoopLasts20To40Seconds) {
    for (const std::string& rel : manifest()) {
        // The length test comes first because size() - 4 is unsigned: for a path of 3 characters
        // it would wrap to a huge position and compare() would throw.
        if (rel.size() < 4 || rel.compare(rel.size() - 4, 4, ".mp3") != 0) continue;
        SCOPED_TRACE(rel);
        // Keeps what follows the last slash, so "a/b.mp3" gives "b.mp3". Without a slash rfind()
        // returns npos, npos + 1 wraps to 0 and the whole path is used.
        const std::vector<uint8_t> d = files().getDataFromFile(rel.substr(rel.rfind('/') + 1));
        ASSERT_GE(d.size(), 4u);
        // An MPEG-1 Layer III frame header at once (no tag before it).
        EXPECT_EQ(d[0], 0xFF);
        // The mask drops the lowest bit, which only tells whether a checksum follows, so 0xFA and
        // 0xFB both pass, while an MPEG-2 header such as 0xF3 becomes 0xF2 and fails.
        EXPECT_EQ(d[1] & 0xFE, 0xFA);
        if (rel.find("A_Thousand_Swords") != std::string::npos) {
            // 128000 bits are 16000 bytes a second, so the limits below allow files from 320000 to
            // 640000 bytes.
            const double seconds = d.size() * 8.0 / 128000.0;  // written at a constant 128 kbit/s
            EXPECT_GE(seconds, 20);
            EXPECT_LE(seconds, 40);
        }
    }
}

TEST_F(PackFilesTest, FontsAreFontFiles) {
    for (const char* name :
         {"fonts/ComixLoud.ttf", "fonts/FightingSpirit.ttf", "fonts/arial.ttf", "fonts/arial_black.ttf"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> d = files().getDataFromFile(name);
        ASSERT_GE(d.size(), 4u);
        const std::string tag(d.begin(), d.begin() + 4);
        // The length 4 is needed because a plain literal would end at its first zero byte. The
        // tags stand for OpenType with CFF outlines, TrueType, and Apple's TrueType, so a .ttf
        // name may hold any of the three.
        EXPECT_TRUE(tag == "OTTO" || tag == std::string("\0\1\0\0", 4) || tag == "true");
    }
}

}  // namespace
