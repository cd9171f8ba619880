/*
 * Drives the back-key handling of HardKeyLayer, which tells a first click from a double one by
 * counting update calls rather than by reading a clock. Two tests call the layer directly,
 * stepping it by hand and releasing the key between steps. The last one puts it in a running scene
 * and sends keys through the event dispatcher, so it also covers which keys get as far as the
 * delegate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HardKeyLayer.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"
#include "util/GameDelegate.h"

namespace {

class KeyRecorder : public GameDelegate {
public:
    void onFirstKeyClick() override { events.push_back("first"); }
    void onDoubleKey() override { events.push_back("double"); }
    std::vector<std::string> events;
};

/// A back-key release after this many per-frame steps since the previous release, and what it gives.
struct Press {
    int framesBefore;
    const char* expected;  // "first", "double" or "" for nothing
};

struct Script {
    const char* name;
    std::vector<Press> presses;
};

TEST(HardKeyLayer, BackKeyTimingByFrameOffsets) {
    // Offsets count updates since the previous release. After a first click, a release 59 updates
    // later is a double; at 60 it reports nothing, yet the next release, with no update between,
    // is a first click again; at 61 it is a first click at once.
    const Script scripts[] = {
        {"double within the window", {{0, "first"}, {1, "double"}}},
        {"last frame of the window", {{0, "first"}, {59, "double"}}},
        {"third press inside the window is a second double", {{0, "first"}, {30, "double"}, {10, "double"}}},
        {"a press at frame 60 only re-arms", {{0, "first"}, {60, ""}, {0, "first"}}},
        {"after the step re-armed it, a new first click", {{0, "first"}, {61, "first"}}},
        {"long after, a new first click", {{0, "first"}, {500, "first"}, {2, "double"}}},
        {"counter wraps while ready", {{250, "first"}, {59, "double"}}},
    };
    Harness harness;
    for (const Script& script : scripts) {
        // A new layer for each script, so that no counter or ready state carries over.
        HardKeyLayer* layer = HardKeyLayer::create();
        ASSERT_NE(layer, nullptr);
        KeyRecorder recorder;
        layer->setKeyDelegate(&recorder);
        for (const Press& press : script.presses) {
            // Cleared before the updates, so an event fired by a mere step would fail the
            // comparison too.
            recorder.events.clear();
            for (int i = 0; i < press.framesBefore; ++i) layer->update(Harness::FRAME_DT);
            layer->onKeyReleased(ve::KeyCode::BACK);
            std::vector<std::string> expected;
            if (*press.expected) expected.push_back(press.expected);
            EXPECT_EQ(recorder.events, expected) << script.name << ", press after " << press.framesBefore;
        }
    }
}

TEST(HardKeyLayer, WithoutADelegateStillSwitchesState) {
    Harness harness;
    HardKeyLayer* layer = HardKeyLayer::create();
    layer->onKeyReleased(ve::KeyCode::BACK);
    EXPECT_FALSE(layer->isReady());
    // The same 60 updates as in the re-arming script above, seen here through isReady.
    for (int i = 0; i < 60; ++i) layer->update(Harness::FRAME_DT);
    layer->onKeyReleased(ve::KeyCode::BACK);
    EXPECT_TRUE(layer->isReady());
}

TEST(HardKeyLayer, OnlyBackKeyReleasesReachTheScreen) {
    Harness harness;
    ve::Scene* scene = ve::Scene::create();
    HardKeyLayer* layer = HardKeyLayer::create();
    KeyRecorder recorder;
    layer->setKeyDelegate(&recorder);
    scene->addChild(layer);
    harness.runScene(scene);
    harness.step();

    harness.pressBack();
    ve::EventDispatcher* events = harness.director()->getEventDispatcher();
    events->queueKeyReleased(ve::KeyCode::KEY_A);
    events->queueKeyReleased(ve::KeyCode::ENTER);
    harness.step();
    EXPECT_TRUE(recorder.events.empty());

    harness.releaseBack();
    harness.step(10);
    // Ten frames after the first release is well inside the window. No step follows, so
    // releaseBack itself has to deliver the key.
    harness.releaseBack();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"first", "double"}));
}

}  // namespace
