/*
 * Builds a list of sprite frames and holds one reference for each entry, taken when it is added
 * and given back in the destructor, so the same frame may appear more than once.
 */
#include "engine/scene/Animation.h"

#include "engine/scene/SpriteFrame.h"

namespace ve {

Animation* Animation::create() { return createObject<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_) frame->release();
}

void Animation::addSpriteFrameWithFile(const std::string& file) { addSpriteFrame(SpriteFrame::create(file)); }

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

// Eight frames at 0.1 seconds give 0.8 seconds, whatever loops_ says.
float Animation::getDuration() const { return static_cast<float>(frames_.size()) * delayPerUnit_; }

}  // namespace ve
