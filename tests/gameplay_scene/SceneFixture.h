#pragma once
// A real game scene driven frame by frame in the headless harness, with a recording host, a
// clean profile and, where a test needs it, an injected list of enemy kinds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "gameplay/GameScene.h"

class Ninja;
class RecordingHost;

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts level `level` with these enemy kinds and runs its first frame.
    GameScene* start(std::vector<int> kinds = {0}, int level = 1);
    /// Frames of 1/60 s.
    void step(int frames = 1) { harness_->step(frames); }
    /// Steps until the condition holds (at most limit frames); the frames it took, or -1.
    template <class Condition>
    int stepUntil(Condition condition, int limit = 60 * 30) {
        for (int frame = 1; frame <= limit; ++frame) {
            step();
            if (condition()) return frame;
        }
        return -1;
    }
    /// Steps until the entry run is over and the world scrolls.
    void finishEntryRun();
    /// Steps until the next enemy is released (the list of kinds still to come gets shorter).
    int waitForRelease();

    Ninja* player() const;
    /// The first enemy on any list, as its Ninja (melee: the controller's ninja).
    Ninja* firstEnemy() const;
    float width() const { return 1920; }
    float height() const { return 1080; }

    RecordingHost& host() const;
    /// Names (and arguments, after a space) of the host calls since the last clearHost().
    std::vector<std::string> hostCalls() const;
    void clearHost() const;
    /// The analytics events sent since the last clearHost(), in order.
    std::vector<std::string> events() const;
    bool logged(const std::string& text) const;

    std::unique_ptr<Harness> harness_;
    GameScene* scene_ = nullptr;
    std::vector<std::string> lines_;
};
