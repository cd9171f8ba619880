#pragma once
// A headless world for the entity tests: a visible size, the asset lookup with a folder of test
// pictures in front, a running scene, frames of 1/60 s and a record of log lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace ve {
class Node;
class Scene;
}  // namespace ve

class Harness;

namespace gptest {

constexpr float FRAME = 1.0f / 60;

/// Writes a w×h opaque PNG (points = pixels at content scale 1) into folder; returns its path.
std::string writePicture(const std::string& folder, const std::string& name, int width, int height);
/// Writes a text file into folder; returns its path.
std::string writeText(const std::string& folder, const std::string& name, const std::string& text);

/// Test base over the shared harness: a 1920 × 1080 screen unless visibleSize() is overridden.
class EntityTest : public ::testing::Test {
protected:
    EntityTest();
    ~EntityTest() override;
    void SetUp() override;
    void TearDown() override;
    /// The screen the test runs on.
    virtual ve::Size visibleSize() const { return ve::Size(1920, 1080); }

    /// A picture in the test folder, found before the asset pack's.
    void picture(const std::string& name, int width, int height) { writePicture(folder_, name, width, height); }
    /// Runs frames of the director (dt defaults to one frame).
    void stepFrames(int frames, float dt = FRAME);
    ve::Scene* scene() const { return scene_; }
    /// Log lines seen so far, as "channel|tag|text".
    bool logged(const std::string& channel, const std::string& text) const;

    std::string folder_;
    std::vector<std::string> lines_;

private:
    std::unique_ptr<Harness> harness_;
    ve::Scene* scene_ = nullptr;
};

}  // namespace gptest
