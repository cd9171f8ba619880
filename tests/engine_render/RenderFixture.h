#pragma once
// Shared set-up of the render tests: a fresh director with an offscreen frame of 64×64 points.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/loop/Director.h"
#include "engine/base/EngineReset.h"
#include "engine/scene/Scene.h"
#include "harness/FrameGrab.h"

namespace vtest {

constexpr const char* TEST_FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        grab_ = std::make_unique<FrameGrab>(ve::Size(64, 64));
        scene_ = ve::Scene::create();
        scene_->retain();
    }
    void TearDown() override {
        scene_->release();
        grab_.reset();
        ve::AutoreleasePool::current().drain();
        ve::resetEngineState();
    }
    /// Runs the scene in the director and steps one frame so that it is entered.
    void runScene() {
        ve::Director::getInstance()->runWithScene(scene_);
        ve::Director::getInstance()->drawFrame(0);
    }
    /// Steps frames of 1/60 s.
    static void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) ve::Director::getInstance()->drawFrame(1.f / 60);
    }

    std::unique_ptr<FrameGrab> grab_;
    ve::Scene* scene_ = nullptr;
};

inline bool near(const ve::Color4B& a, const ve::Color4B& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace vtest
