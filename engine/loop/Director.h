#pragma once
// The director: the scene stack, the frame loop and the engine's shared services.
#include <memory>
#include <vector>

#include "engine/loop/FrameStats.h"
#include "engine/base/Geometry.h"

namespace ve {

class ActionManager;
class EventDispatcher;
class Renderer;
class RenderView;
class Scene;
class Scheduler;
class TextureCache;

/// Runs the scene stack one frame at a time. Each frame, in this order: apply the scene change
/// asked for during the last frame, deliver queued input events, hand finished picture loads to
/// their callers, run actions, run per-node updates and timers, step the running scene's physics
/// world, advance the audio engine's timing, draw (when a renderer is set and the frame is wanted),
/// drain the autorelease pool.
class Director {
public:
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    static Director* getInstance();
    /// The director if one exists, without making one (destructors use this).
    static Director* getInstanceIfExists();
    /// Tears down the stack and services and empties the sprite-frame and animation caches
    /// (tests call this between cases).
    static void destroyInstance();

    // --- scene stack -----------------------------------------------------------------------
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    /// Ends the stack; the application's loop stops after this frame.
    void end();
    bool isEnded() const { return ended_; }
    /// The scene of the current frame (changes asked for this frame are not applied yet).
    Scene* getRunningScene() const { return runningScene_; }
    std::size_t getSceneStackSize() const;

    // --- timing and sizes -------------------------------------------------------------------
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    /// Pixels of a texture per point: a picture's content size is its pixel size divided by this.
    void setContentScaleFactor(float scale) { contentScaleFactor_ = scale; }
    float getContentScaleFactor() const { return contentScaleFactor_; }
    /// The visible area in points (the render view's design size).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Size getWinSize() const { return getVisibleSize(); }
    /// The frame rate and frame time in a corner of every frame (off by default).
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    const FrameStats& getFrameStats() const { return stats_; }
    /// Game steps run since start.
    unsigned getTotalFrames() const { return totalFrames_; }
    /// True while a step runs (scene changes asked for now wait for the next step).
    bool isInFrame() const { return inFrame_; }

    // --- frame loop --------------------------------------------------------------------------
    /// Runs one step of the animation interval and draws it (nothing while stopped).
    void mainLoop();
    /// Runs one step with the given dt and draws it: beginFrame, stepFrame, endFrame(true).
    void drawFrame(float dt);
    /// A shown frame begins (the frame statistics time its work from here).
    void beginFrame();
    /// One game step without drawing: the scene change asked for during the last step, queued
    /// input, finished picture loads, actions, updates and timers, physics, the audio's timing.
    void stepFrame(float dt);
    /// A shown frame ends: the running scene is drawn when `draw` is set and a frame is wanted.
    void endFrame(bool draw);
    /// Stops and restarts the frame loop (the app going to the background and back).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    /// Whether the frame loop runs.
    bool isAnimating() const { return animating_; }
    /// When false (headless default), frames are stepped but not drawn unless requestDraw() was
    /// called for the next frame.
    void setDrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }
    /// Draws the next frame even when not drawing every frame.
    void requestDraw() { drawRequested_ = true; }
    /// Draws the running scene as it stands, without stepping a frame (for a last screenshot).
    void drawRunningScene();
    /// When on, a scene about to run is drawn once unseen before it shows (Renderer::prepareScene):
    /// the first scene as it starts, any other at the end of the frame that asked for it (behind
    /// the loading screen still showing), so its first frame has nothing left to make. Off by
    /// default; windows on the desktop turn it on.
    void setPreparesScenes(bool on) { preparesScenes_ = on; }
    bool preparesScenes() const { return preparesScenes_; }

    // --- services ----------------------------------------------------------------------------
    void setRenderView(RenderView* view);
    RenderView* getRenderView() const { return renderView_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    TextureCache* getTextureCache() const { return textureCache_.get(); }

private:
    Director();
    ~Director();
    void applyPendingSceneChange();
    void queueSceneChange(int kind, Scene* scene);
    void enterScene(Scene* scene);
    void exitScene(Scene* scene, bool cleanup);
    void tearDownStack();
    void prepareIncomingScenes();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<TextureCache> textureCache_;
    RenderView* renderView_ = nullptr;
    Renderer* renderer_ = nullptr;

    std::vector<Scene*> sceneStack_;
    Scene* runningScene_ = nullptr;
    struct PendingChange;
    std::unique_ptr<PendingChange> pending_;

    double animationInterval_ = 1.0 / 60;
    float contentScaleFactor_ = 1;
    bool displayStats_ = false;
    FrameStats stats_;
    bool animating_ = true;
    bool ended_ = false;
    bool drawEveryFrame_ = true;
    bool drawRequested_ = false;
    bool preparesScenes_ = false;
    bool inFrame_ = false;
    unsigned totalFrames_ = 0;
    FrameStats::Clock::time_point frameBegan_{};
    int stepsInFrame_ = 0;  ///< steps run since the shown frame began
};

}  // namespace ve
