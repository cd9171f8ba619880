#pragma once
// The headless test harness every test builds on: a director with an offscreen view at a chosen
// visible size, the test asset pack, a fresh writable folder, and input injected through the event
// dispatcher. Frames are stepped with the fixed dt of 1/60 s, exactly as the headless game runs.
//
//   Harness h;                       // start() with 1920x1080 is called by the constructor
//   h.runScene(MyLayer::createScene());
//   h.step(60);                      // one second
//   h.tap({100, 200});
//   ASSERT_NE(h.findByName("MAIN_LAYER"), nullptr);
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace ve {
class Director;
class Node;
class Renderer;
class RenderView;
class Scene;
}  // namespace ve

class Harness {
public:
    /// Starts at once with the default visible size.
    Harness();
    /// Starts at once with this visible size.
    explicit Harness(ve::Size visible);
    /// Returns all shared state to its start (resetGameState) and deletes the temporary data folder.
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    /// (Re)starts from a clean process state (resetGameState): a fresh director with an offscreen
    /// view of this size, asset search root VELMORA_TEST_ASSET_DIR, writable path a new temp folder,
    /// a closed key-value store, and picture requests answered in the next frame as in the headless
    /// game.
    void start(ve::Size visible = {1920, 1080});

    /// Runs a scene: at once when nothing runs yet, else as a replace at the next frame.
    void runScene(ve::Scene* scene);
    /// Runs frames with dt = 1/60 s.
    void step(int frames = 1);

    /// Each queues the input through the event dispatcher and runs one frame to deliver it.
    void touchDown(ve::Vec2 location);
    void touchMove(ve::Vec2 location);
    /// Rests the mouse pointer at a location (no button held), then steps a frame.
    void pointerMove(ve::Vec2 location);
    void touchUp(ve::Vec2 location);
    /// touchDown then touchUp at the same point (two frames).
    void tap(ve::Vec2 location);
    void pressBack();
    /// Releases the back key (pressing it first in the same frame when it is not held, since a
    /// release without its press is dropped).
    void releaseBack();

    /// The first node with this name in the running scene (depth first, drawing order), or null.
    ve::Node* findByName(const std::string& name) const;
    /// The running scene (changes asked for during the last frame apply on the next step).
    ve::Scene* runningScene() const;
    ve::Director* director() const;
    /// A renderer on the offscreen view, made on first use and set on the director; null when SDL
    /// cannot make one. Frames are drawn only when requested unless drawEveryFrame is set.
    ve::Renderer* renderer();

    /// The temporary writable folder (ends with '/'); the key-value store lives there.
    const std::string& tempDataDir() const { return tempDir_; }
    /// Frames stepped since start().
    int framesStepped() const { return frames_; }

    static constexpr float FRAME_DT = 1.0f / 60.0f;

private:
    void teardown();
    std::string tempDir_;
    std::unique_ptr<ve::Renderer> renderer_;
    ve::RenderView* view_ = nullptr;  // retained: it outlives the director's teardown
    int frames_ = 0;
    bool backHeld_ = false;
};
