/*
 * Tells a single back-key release from a double one with a flag and a frame counter. The first
 * release clears ready_ and restarts the counter, update() advances it each frame, and later
 * releases are judged by its value until the layer is ready again.
 */
#include "app/HardKeyLayer.h"

#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "util/GameDelegate.h"
#include "util/GameLog.h"

HardKeyLayer* HardKeyLayer::create() { return ve::createObject<HardKeyLayer>(); }

HardKeyLayer* HardKeyLayer::addTo(ve::Node* screen, GameDelegate* delegate) {
    HardKeyLayer* keys = create();
    if (!keys || !screen) return nullptr;
    keys->setKeyDelegate(delegate);
    screen->addChild(keys);
    return keys;
}

bool HardKeyLayer::init() {
    logEnter("virtual bool HardKeyLayer::init()");
    if (!ve::Layer::init()) return false;
    ready_ = true;
    frameCounter_ = 0;
    scheduleUpdate();
    auto* listener = ve::EventListenerKeyboard::create();
    // Only releases count; presses are ignored.
    listener->onKeyReleased = [this](ve::KeyCode key, ve::Event*) { onKeyReleased(key); };
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void HardKeyLayer::update(float) {
    // After a first click the counter climbs from 0 to 60, and the 61st step resets it and re-arms
    // the layer. It also runs while the layer is ready, which does no harm because a first click
    // sets it back to 0.
    if (frameCounter_ + 1 > DOUBLE_KEY_FRAMES) {
        frameCounter_ = 0;
        ready_ = true;
    } else {
        ++frameCounter_;
    }
}

GameDelegate* HardKeyLayer::getKeyDelegate() { return keyDelegate_; }

void HardKeyLayer::setKeyDelegate(GameDelegate* delegate) { keyDelegate_ = delegate; }

void HardKeyLayer::onKeyReleased(ve::KeyCode key) {
    // A test set with setBackKeys() replaces the engine's own instead of adding to it.
    if (!(isBack_ ? isBack_(key) : ve::isBackKey(key))) return;
    if (ready_) {
        ready_ = false;
        frameCounter_ = 0;
        if (keyDelegate_) keyDelegate_->onFirstKeyClick();
        return;
    }
    // A release on the last frame of the window only re-arms the layer.
    if (frameCounter_ > DOUBLE_KEY_FRAMES - 1) {
        ready_ = true;
        return;
    }
    // Reached with the counter at 0 to 59. Neither field changes, so a third release in the same
    // window reports another double key.
    if (keyDelegate_) keyDelegate_->onDoubleKey();
}
