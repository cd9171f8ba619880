/*
 * Sorts failed picture loads into those the game can do without and those that end the run. The
 * observer set by install() passes failures to onFailure(), which either prints a line or calls
 * stopTheRun(). After a stop, stopped_ silences later failures, and if there is a message scene
 * the ticker holds it in front.
 */
#include "screens/PictureFailures.h"

#include <cstdio>

#include "engine/base/AppName.h"
#include "engine/loop/Director.h"
#include "engine/render/RenderView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "screens/PictureStopScene.h"
#include "util/RequiredPictures.h"
#include "util/SingletonSlot.h"

PictureFailures& PictureFailures::getInstance() {
    return *SingletonSlot<PictureFailures>::get([] { return new PictureFailures(); });
}

PictureFailures::PictureFailures() : ticker_([this](float) { keepMessageInFront(); }) {}

PictureFailures::~PictureFailures() {
    if (message_) message_->release();
}

void PictureFailures::install() {
    ve::TextureCache::setFailureObserver([](const std::string& file, const std::string& reason) {
        PictureFailures::getInstance().onFailure(file, reason);
    });
}

void PictureFailures::onFailure(const std::string& file, const std::string& reason) {
    // stopped_ is set before the message scene is built, so a picture failing during that build
    // cannot start a second stop.
    if (stopped_) return;
    const std::string what = reason == "not found" ? "the picture " + file + " is missing"
                                                   : "the picture " + file + " cannot be read (" + reason + ")";
    if (RequiredPictures::getInstance().isRequired(file)) {
        stopTheRun(what + "; the game cannot go on without it");
        return;
    }
    // Keyed by file name alone: a second failure of the same file stays silent even if its reason
    // differs.
    if (!named_.insert(file).second) return;
    std::fprintf(stderr, "%s: %s; it is left out\n", ve::getAppName().c_str(), what.c_str());
}

void PictureFailures::stopTheRun(const std::string& message) {
    stopped_ = true;
    std::fprintf(stderr, "%s: %s\n", ve::getAppName().c_str(), message.c_str());
    ve::Director* director = ve::Director::getInstance();
    const ve::RenderView* view = director->getRenderView();
    message_ = view && !view->isOffscreen() ? PictureStopScene::createScene("The game cannot go on: " + message + ".")
                                            : nullptr;
    // Reached without a view, with an offscreen one, or when the scene could not be made.
    if (!message_) {
        director->end();
        return;
    }
    // Our own reference keeps the pointer valid for the per-frame comparison even after another
    // scene has replaced this one.
    message_->retain();
    director->replaceScene(message_);
    ticker_.attach();
}

void PictureFailures::keepMessageInFront() {
    ve::Director* director = ve::Director::getInstance();
    if (message_ && director->getRunningScene() != message_) director->replaceScene(message_);
}
