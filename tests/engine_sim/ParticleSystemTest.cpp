// Particle systems read from small property lists written for the test: emission and end,
// self-removal, bad files, and where the particles are drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "FrameGrab.h"
#include "Harness.h"
#include "SimTestFiles.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/render/TextureCache.h"

namespace {

using Keys = std::map<std::string, double>;

/// A one-shot white burst: 20 particles living 0.3 s, emitted for 0.2 s, no motion.
Keys burst() {
    // Tests copy this map and overwrite single keys. Emission ends at 0.2 s and a particle lives
    // 0.3 s, so the last one is gone by about 0.5 s. Size and colour are the same at start and
    // end, so a particle looks alike through its life.
    return {{"maxParticles", 20},      {"duration", 0.2},        {"particleLifespan", 0.3},  {"startParticleSize", 4},
            {"finishParticleSize", 4}, {"startColorRed", 1},     {"startColorGreen", 1},     {"startColorBlue", 1},
            {"startColorAlpha", 1},    {"finishColorRed", 1},    {"finishColorGreen", 1},    {"finishColorBlue", 1},
            {"finishColorAlpha", 1},   {"blendFuncSource", 770}, {"blendFuncDestination", 1}};
}

std::string plist(const Keys& keys, const std::string& texture) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    // Each number is written as a real, whole ones too; large values come out in exponent form,
    // 1e12 as 1e+12.
    for (const auto& [key, value] : keys) out << "<key>" << key << "</key><real>" << value << "</real>\n";
    if (!texture.empty()) out << "<key>textureFileName</key><string>" << texture << "</string>\n";
    out << "</dict></plist>\n";
    return out.str();
}

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = simtest::useAssetFolder(harness_.tempDataDir());
        scene_ = ve::Scene::create();
        harness_.runScene(scene_);
        // A fixed seed makes the values drawn from std::rand repeat from run to run.
        std::srand(7);
    }
    ve::ParticleSystem* make(const Keys& keys, const std::string& texture = "") {
        simtest::writeText(folder_, "fx.plist", plist(keys, texture));
        // Each call rewrites the same fx.plist, so cached file entries are purged before the new
        // content is read.
        ve::FileUtils::getInstance().purgeCachedEntries();
        return ve::ParticleSystem::create("fx.plist");
    }
    Harness harness_;
    std::string folder_;
    ve::Scene* scene_ = nullptr;
};

TEST_F(ParticleSystemTest, BurstEmitsForItsDurationThenRemovesItselfWhenTheLastParticleDies) {
    ve::Node* holder = ve::Node::create();
    scene_->addChild(holder);
    ve::ParticleSystem* fx = make(burst());
    ASSERT_NE(fx, nullptr);
    fx->setAutoRemoveOnFinish(true);
    holder->addChild(fx);
    harness_.step(6);  // 0.1 s at 20 / 0.3 s ≈ 67 a second
    EXPECT_TRUE(fx->isActive());
    // 0.1 s at 67 a second is about 6.7 particles; the bounds leave room for rounding and frame
    // timing.
    EXPECT_GE(fx->getParticleCount(), 5u);
    EXPECT_LE(fx->getParticleCount(), 8u);
    harness_.step(9);  // 0.25 s: emission over, particles alive
    // Active means still emitting, not still visible: the system stays in its parent while its
    // last particles live.
    EXPECT_FALSE(fx->isActive());
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    // 45 frames in all, 0.75 s, well past the end of the last particle. The system has removed
    // itself by then, so fx must not be used any more.
    harness_.step(30);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveAFinishedSystemStaysAndAnEndlessOneKeepsItsCount) {
    ve::ParticleSystem* once = make(burst());
    Keys endless = burst();
    // A negative duration means emission without end.
    endless["duration"] = -1;
    // The file is overwritten here, but the first system has already read its values from it.
    ve::ParticleSystem* forever = make(endless);
    ASSERT_TRUE(once && forever);
    scene_->addChild(once);
    scene_->addChild(forever);
    harness_.step(120);
    EXPECT_EQ(once->getParent(), scene_);
    EXPECT_EQ(once->getParticleCount(), 0u);
    EXPECT_TRUE(forever->isActive());
    EXPECT_GE(forever->getParticleCount(), 17u);  // emission rate = max / life holds it near the max
    EXPECT_LE(forever->getParticleCount(), 20u);
}

TEST_F(ParticleSystemTest, MissingForeignAndHostileFilesNeverCrash) {
    EXPECT_EQ(ve::ParticleSystem::create("nowhere.plist"), nullptr);
    // A well-formed property list without particle keys is refused, just like the truncated one
    // below.
    simtest::writeText(folder_, "other.plist", plist({{"frames", 3}}, ""));
    EXPECT_EQ(ve::ParticleSystem::create("other.plist"), nullptr);
    simtest::writeText(folder_, "broken.plist", "<plist><dict><key>maxParticles</key>");
    EXPECT_EQ(ve::ParticleSystem::create("broken.plist"), nullptr);

    Keys hostile = burst();
    hostile["maxParticles"] = 1e12;
    hostile["emitterType"] = 1e30;
    // The emission rate is the maximum divided by the life, so a life of zero would mean a
    // division by zero.
    hostile["particleLifespan"] = 0;
    hostile["startParticleSize"] = -5;
    ve::ParticleSystem* fx = make(hostile, "missing_texture.png");
    // A missing texture does not make creation fail; the system is still returned and can be
    // stepped.
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->getTotalParticles(), 10000) << "a huge count is held at the limit, not wrapped to nothing";
    scene_->addChild(fx);
    // Half a second of updates with these values; getting through it is the whole check.
    harness_.step(30);
    SUCCEED();
}

TEST_F(ParticleSystemTest, GravityAndRadiusEmittersDrawWhereTheirParticlesGo) {
    vtest::FrameGrab grab(ve::Size(64, 64));
    // The texture cache loads files: a white picture next to the particle file.
    ASSERT_TRUE(simtest::writePng(folder_, "dot.png", 4, 4));

    Keys falling = burst();
    falling["duration"] = -1;
    falling["gravityy"] = -400;  // falls from the emitter at the top
    ve::ParticleSystem* rain = make(falling, "dot.png");
    ASSERT_NE(rain, nullptr);
    rain->setPosition(16, 56);
    scene_->addChild(rain);

    Keys ring = burst();
    ring["duration"] = -1;
    ring["emitterType"] = 1;
    // Equal radii keep the particles on a circle of 12 around the emitter instead of moving
    // inwards.
    ring["maxRadius"] = 12;
    ring["minRadius"] = 12;
    // 180 degrees to either side of the angle covers the full circle.
    ring["angleVariance"] = 180;
    ve::ParticleSystem* halo = make(ring, "dot.png");
    ASSERT_NE(halo, nullptr);
    halo->setPosition(48, 32);
    scene_->addChild(halo);

    // In 0.25 s a particle falls up to 400 × 0.25² / 2 = 12.5 points, from 56 to about 43, which
    // is inside the lower box checked below.
    harness_.step(15);
    const ve::PixelBuffer pixels = grab.grab();
    ASSERT_EQ(pixels.width, 64);
    // Particles of size 4 reach 2 above the emitter at 56, so the strip from 59 up stays dark
    // unless something rises.
    EXPECT_EQ(vtest::FrameGrab::litPixels(pixels, 10, 59, 22, 64), 0);  // nothing rises
    EXPECT_GT(vtest::FrameGrab::litPixels(pixels, 10, 20, 22, 50), 0);  // particles well below the emitter
    // The box reaches about 4 from the centre at its corners, while the ring's particles come no
    // closer than about 10.
    EXPECT_EQ(vtest::FrameGrab::litPixels(pixels, 45, 29, 51, 35), 0);  // the ring's centre stays dark
    EXPECT_GT(vtest::FrameGrab::litPixels(pixels, 32, 16, 64, 48), 0);
}

}  // namespace

namespace {

TEST_F(ParticleSystemTest, TheGamesStarBurstFindsItsTextureAndEndsByItself) {
    auto& files = ve::FileUtils::getInstance();
    // The search order is process-wide and is put back at the end of the test.
    const auto order = files.getSearchResolutionsOrder();
    files.setSearchResolutionsOrder({"particle"});
    vtest::FrameGrab grab(ve::Size(200, 200));
    ve::ParticleSystem* fx = ve::ParticleSystem::create("star_level_win_particle.plist");
    ASSERT_NE(fx, nullptr);
    fx->setAutoRemoveOnFinish(true);
    fx->setPosition(100, 100);
    scene_->addChild(fx);
    harness_.step(6);
    EXPECT_GT(vtest::FrameGrab::litPixels(grab.grab(), 0, 0, 200, 200), 0);
    // 96 frames in all make 1.6 s, beyond the 1.3 s that emission and the longest life can take
    // together.
    harness_.step(90);  // 0.2 s of emission, at most 1.1 s of life
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    files.setSearchResolutionsOrder(order);
}

}  // namespace
