#include "engine/loop/FrameTicker.h"

#include <utility>

#include "engine/scene/Node.h"

namespace ve {

namespace {
const char* const TICK_KEY = "frame_ticker";
}

FrameTicker::FrameTicker(std::function<void(float dt)> tick) : tick_(std::move(tick)) {}

FrameTicker::~FrameTicker() { detach(); }

void FrameTicker::attach() {
    detach();
    // The anchor is never added to a scene; entering it by hand makes the scheduler treat it as
    // running, so its timer fires every frame whatever scene is shown.
    anchor_ = Node::create();
    anchor_->retain();
    anchor_->onEnter();
    anchor_->schedule(
        [this](float dt) {
            if (tick_) tick_(dt);
        },
        0.0f, TICK_KEY);
}

void FrameTicker::detach() {
    if (!anchor_) return;
    anchor_->unschedule(TICK_KEY);
    anchor_->onExit();
    anchor_->release();
    anchor_ = nullptr;
}

}  // namespace ve
