#include "engine/loop/Director.h"
#include "engine/base/ResetRegistry.h"

#include "engine/actions/ActionManager.h"
#include "engine/scene/AnimationCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/loop/Scheduler.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/physics/PhysicsWorld.h"

namespace ve {

namespace {
Director* instance = nullptr;

enum ChangeKind { CHANGE_REPLACE, CHANGE_PUSH, CHANGE_POP, CHANGE_END };
}  // namespace

/// Scene changes asked for during a frame, applied in order at the start of the next one.
struct Director::PendingChange {
    struct Item {
        int kind;
        Scene* scene;  // retained until applied
        bool prepared = false;
    };
    std::vector<Item> items;
};

Director* Director::getInstance() {
    // Scenes go first at a reset: their destructors may still use the caches and the store.
    static const ResetRegistration reset(
        "engine: director", RESET_SCENES, [] { destroyInstance(); }, [] { return madeOrNone(instance); });
    if (!instance) instance = new Director();
    return instance;
}

Director* Director::getInstanceIfExists() { return instance; }

void Director::destroyInstance() {
    if (!instance) return;
    Director* director = instance;
    director->tearDownStack();
    director->eventDispatcher_->removeAllEventListeners();
    SpriteFrameCache::getInstance().removeAll();
    AnimationCache::getInstance().removeAll();
    AutoreleasePool::current().drain();
    // From here on, objects released by the services no longer call back into a director.
    instance = nullptr;
    delete director;
    AutoreleasePool::current().drain();
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      textureCache_(std::make_unique<TextureCache>()),
      pending_(std::make_unique<PendingChange>()) {
#ifndef __EMSCRIPTEN__
    // Pictures are readied for drawing as they arrive (on a loading screen), so a level's first
    // frames and its first enemies do not make them in the middle of play. A browser page readies
    // only what fits its frames' budget and its memory (see BrowserPage).
    textureCache_->setArrivalHook([this](Texture2D* texture) {
        if (!renderer_) return;
        renderer_->prepareTexture(*texture);
    });
#endif
}

Director::~Director() {
    // Explicit order: listeners and actions may hold the last references to nodes.
    eventDispatcher_.reset();
    actionManager_.reset();
    scheduler_.reset();
    textureCache_.reset();
    if (renderView_) renderView_->release();
}

// --- scene stack -------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    // The very first scene starts at once outside a frame, so set-up code sees it running.
    if (sceneStack_.empty() && pending_->items.empty() && !inFrame_) {
        scene->retain();
        sceneStack_.push_back(scene);
        enterScene(scene);
        if (preparesScenes_ && renderer_) renderer_->prepareScene(*scene);
        return;
    }
    queueSceneChange(CHANGE_REPLACE, scene);
}

void Director::replaceScene(Scene* scene) { queueSceneChange(CHANGE_REPLACE, scene); }
void Director::pushScene(Scene* scene) { queueSceneChange(CHANGE_PUSH, scene); }
void Director::popScene() { queueSceneChange(CHANGE_POP, nullptr); }

void Director::end() {
    ended_ = true;
    queueSceneChange(CHANGE_END, nullptr);
}

std::size_t Director::getSceneStackSize() const { return sceneStack_.size(); }

void Director::queueSceneChange(int kind, Scene* scene) {
    // A scene whose create() failed changes nothing.
    bool needsScene = kind == CHANGE_REPLACE || kind == CHANGE_PUSH;
    if (needsScene && !scene) return;
    if (scene) scene->retain();
    pending_->items.push_back({kind, scene});
}

/// Scenes asked for in this frame, drawn unseen once it is shown: the time goes to the screen
/// still showing, not to the new scene's first frame.
void Director::prepareIncomingScenes() {
    if (!preparesScenes_ || !renderer_) return;
    for (auto& item : pending_->items) {
        if (!item.scene || item.prepared) continue;
        item.prepared = true;
        renderer_->prepareScene(*item.scene);
    }
}

void Director::enterScene(Scene* scene) {
    runningScene_ = scene;
    scene->onEnter();
}

void Director::exitScene(Scene* scene, bool cleanup) {
    if (scene->isRunning()) scene->onExit();
    if (cleanup) scene->cleanup();
}

void Director::applyPendingSceneChange() {
    std::vector<PendingChange::Item> items;
    items.swap(pending_->items);
    for (const auto& item : items) {
        Scene* top = sceneStack_.empty() ? nullptr : sceneStack_.back();
        switch (item.kind) {
            case CHANGE_REPLACE:
            case CHANGE_PUSH:
                if (top) exitScene(top, item.kind == CHANGE_REPLACE);
                if (top && item.kind == CHANGE_REPLACE) {
                    sceneStack_.pop_back();
                    top->release();
                }
                item.scene->retain();
                sceneStack_.push_back(item.scene);
                enterScene(item.scene);
                break;
            case CHANGE_POP:
                if (sceneStack_.size() <= 1) {
                    // Popping the last scene ends the stack.
                    ended_ = true;
                    tearDownStack();
                    break;
                }
                exitScene(top, true);
                sceneStack_.pop_back();
                top->release();
                enterScene(sceneStack_.back());
                break;
            case CHANGE_END: tearDownStack(); break;
        }
        if (item.scene) item.scene->release();
    }
    runningScene_ = sceneStack_.empty() ? nullptr : sceneStack_.back();
}

void Director::tearDownStack() {
    for (auto& item : pending_->items)
        if (item.scene) item.scene->release();
    pending_->items.clear();
    while (!sceneStack_.empty()) {
        Scene* scene = sceneStack_.back();
        sceneStack_.pop_back();
        exitScene(scene, true);
        scene->release();
    }
    runningScene_ = nullptr;
}

// --- timing and sizes --------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) animationInterval_ = seconds;
}

Size Director::getVisibleSize() const { return renderView_ ? renderView_->getDesignSize() : Size(1280, 720); }

void Director::setRenderView(RenderView* view) { assignRetained(renderView_, view); }

// --- frame loop --------------------------------------------------------------------------------

void Director::mainLoop() {
    if (!animating_) return;
    drawFrame(static_cast<float>(animationInterval_));
}

void Director::drawRunningScene() {
    if (renderer_ && runningScene_) renderer_->renderScene(*runningScene_);
}

void Director::drawFrame(float dt) {
    beginFrame();
    stepFrame(dt);
    endFrame(true);
}

void Director::beginFrame() {
    frameBegan_ = FrameStats::Clock::now();
    stepsInFrame_ = 0;
    if (displayStats_) stats_.frameBegan(frameBegan_);
}

void Director::stepFrame(float dt) {
    inFrame_ = true;
    // Pictures decoded in frames get one budget a shown frame, however many steps it runs: each
    // step of a frame that catches up would otherwise decode as long again and make the next one
    // longer still.
    if (stepsInFrame_++ > 0) textureCache_->startFrameBudget(frameBegan_);
    actionManager_->beginFrame();
    scheduler_->beginFrame();
    applyPendingSceneChange();
    eventDispatcher_->deliverQueuedEvents();
    textureCache_->processAsyncCompletions();
    actionManager_->update(dt);
    scheduler_->update(dt);
    if (Scene* scene = runningScene_) {
        if (PhysicsWorld* world = scene->getPhysicsWorld()) world->step(dt);
    }
    AudioEngine::update(dt);
    AutoreleasePool::current().drain();
    if (displayStats_) stats_.stepRan();
    ++totalFrames_;
    inFrame_ = false;
}

void Director::endFrame(bool draw) {
    bool wanted = draw && (drawEveryFrame_ || drawRequested_);
    if (draw) drawRequested_ = false;
    const bool drawn = renderer_ && runningScene_ && wanted;
    if (drawn) {
        if (displayStats_)
            renderer_->setOverlay([this](Renderer& renderer) { stats_.draw(renderer); });
        else
            renderer_->setOverlay(nullptr);
        renderer_->renderScene(*runningScene_);
        AutoreleasePool::current().drain();
    }
    if (displayStats_) stats_.frameEnded(FrameStats::Clock::now(), draw);
    prepareIncomingScenes();
}

}  // namespace ve
