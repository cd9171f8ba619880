/*
 * Runs the engine without a window, one fixed-length frame at a time. start() clears whatever an
 * earlier run left, then gives the director a new offscreen view and the file layer a new
 * temporary folder. Input methods queue an event and step a frame, because the event is delivered
 * by the frame and not by the queueing. The renderer is made only when asked for, so tests that
 * read no pixels go without one.
 */
#include "Harness.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/GameReset.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/render/RenderView.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#ifndef VELMORA_TEST_ASSET_DIR
#define VELMORA_TEST_ASSET_DIR ""
#endif

namespace {
std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so it needs the string's own
    // buffer, and the slash can be added only afterwards. An empty result means no folder was
    // made, and teardown() then has nothing to remove.
    if (!mkdtemp(pattern.data())) return "";
    return pattern + "/";
}

ve::Node* findIn(ve::Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (ve::Node* child : node->getChildren())
        if (ve::Node* found = findIn(child, name)) return found;
    return nullptr;
}
}  // namespace

Harness::Harness() { start(); }
Harness::Harness(ve::Size visible) { start(visible); }
Harness::~Harness() { teardown(); }

// Runs at the head of every start() as well as in the destructor, so it has to cope with a harness
// that holds nothing yet. Emptying each member keeps a second call from releasing the view or
// deleting the folder twice.
void Harness::teardown() {
    // The director with its textures goes first (in the reset), then the renderer that may hold
    // their handles, the view after both.
    resetGameState();
    renderer_.reset();
    if (view_) view_->release();
    view_ = nullptr;
    if (!tempDir_.empty()) {
        // With an error code a failed removal does not throw, which would end the process when it
        // happens in the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(tempDir_, ignored);
        tempDir_.clear();
    }
}

void Harness::start(ve::Size visible) {
    // Has to precede all the setup below, which the reset would otherwise undo.
    teardown();
    frames_ = 0;
    tempDir_ = makeTempDir();
    ve::FileUtils& files = ve::FileUtils::getInstance();
    files.setSearchPaths({VELMORA_TEST_ASSET_DIR});
    files.purgeCachedEntries();
    files.setWritablePath(tempDir_);
    ve::Director* d = ve::Director::getInstance();
    view_ = ve::RenderView::createOffscreen("Velmora test", visible);
    view_->retain();
    d->setRenderView(view_);
    d->setAnimationInterval(FRAME_DT);
    d->setDrawEveryFrame(false);
    // As in the headless game: every picture request is answered in the next frame, on any machine.
    d->getTextureCache()->setDeliverInNextFrame(true);
}

void Harness::runScene(ve::Scene* scene) {
    ve::Director* d = director();
    // The stack size counts too: a scene may be on the stack before it is the running one, and a
    // second scene must then replace it.
    if (d->getRunningScene() || d->getSceneStackSize() > 0)
        d->replaceScene(scene);
    else
        d->runWithScene(scene);
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        director()->drawFrame(FRAME_DT);
        ++frames_;
    }
}

void Harness::touchDown(ve::Vec2 location) {
    director()->getEventDispatcher()->queueTouchBegan(location);
    step();
}

void Harness::touchMove(ve::Vec2 location) {
    director()->getEventDispatcher()->queueTouchMoved(location);
    step();
}

void Harness::pointerMove(ve::Vec2 location) {
    director()->getEventDispatcher()->queuePointerMoved(location);
    step();
}

void Harness::touchUp(ve::Vec2 location) {
    director()->getEventDispatcher()->queueTouchEnded(location);
    step();
}

void Harness::tap(ve::Vec2 location) {
    // Press and release fall in separate frames, so one tap adds 2 to framesStepped().
    touchDown(location);
    touchUp(location);
}

void Harness::pressBack() {
    director()->getEventDispatcher()->queueKeyPressed(ve::KeyCode::BACK);
    backHeld_ = true;
    step();
}

void Harness::releaseBack() {
    ve::EventDispatcher* events = director()->getEventDispatcher();
    if (!backHeld_) events->queueKeyPressed(ve::KeyCode::BACK);
    events->queueKeyReleased(ve::KeyCode::BACK);
    backHeld_ = false;
    step();
}

ve::Node* Harness::findByName(const std::string& name) const {
    ve::Scene* scene = runningScene();
    return scene ? findIn(scene, name) : nullptr;
}

ve::Scene* Harness::runningScene() const { return director()->getRunningScene(); }
ve::Director* Harness::director() const { return ve::Director::getInstance(); }

ve::Renderer* Harness::renderer() {
    // If creation fails the pointer stays null and the next call tries again. After a restart
    // teardown() has emptied it, so the next call makes a renderer for the new view.
    if (!renderer_) {
        if (view_) renderer_ = ve::Renderer::create(*view_);
        director()->setRenderer(renderer_.get());
    }
    return renderer_.get();
}
