#pragma once
// The screens driven headless through the real director, with a recording host and a clean
// profile stored in the harness's temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Director.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"

class RecordingHost;

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// A fresh engine at this visible size with the player and pack of SetUp (the harness's start()
    /// alone would leave the game's state at its very start).
    void startAt(ve::Size visible);

    void step(int frames = 1) { harness_->step(frames); }
    /// Steps, letting the texture loader finish between frames, until the condition holds (at most
    /// limit frames); the frames it took, or -1.
    template <class Condition>
    int stepUntil(Condition condition, int limit = 60 * 60) {
        for (int frame = 1; frame <= limit; ++frame) {
            settleLoads();
            step();
            if (condition()) return frame;
        }
        return -1;
    }
    /// The first direct child of the running scene that is a T, or null.
    template <class T>
    T* screen() const {
        ve::Scene* scene = harness_->runningScene();
        if (!scene) return nullptr;
        for (ve::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    /// Taps the centre of a node (in world space).
    void tapNode(ve::Node* node);
    /// Waits for every outstanding picture decode.
    void settleLoads();

    RecordingHost& host() const;
    /// The analytics events sent since the last clearHost(), in order.
    std::vector<std::string> events() const;
    /// "method argument" of every host call since the last clearHost().
    std::vector<std::string> hostCalls() const;
    void clearHost() const;
    bool logged(const std::string& text) const;
    std::size_t sceneStackSize() const { return ve::Director::getInstance()->getSceneStackSize(); }

    std::unique_ptr<Harness> harness_;
    std::vector<std::string> lines_;
};
