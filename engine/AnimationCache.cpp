/*
 * Keeps animations by name, holding one reference to each for as long as it is listed. Adding
 * takes that reference, and replacing or removing gives it back. Lookups return the bare pointer
 * without a retain, so a caller that keeps one past its removal needs its own.
 */
#include "engine/AnimationCache.h"

#include "engine/Animation.h"

namespace ve {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retained before the old entry is released, so adding the same animation again under its name
    // cannot drop its last reference.
    animation->retain();
    auto [it, inserted] = animations_.try_emplace(name, animation);
    if (!inserted) {
        it->second->release();
        it->second = animation;
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) return;
    it->second->release();
    animations_.erase(it);
}

void AnimationCache::removeAll() {
    // The entries are moved out first, so a destructor run by release() that calls the cache finds
    // it empty instead of changing the map being walked.
    auto all = std::move(animations_);
    animations_.clear();
    for (auto& [name, animation] : all) animation->release();
}

}  // namespace ve
