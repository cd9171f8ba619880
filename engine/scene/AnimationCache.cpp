/*
 * Keeps one table of named animations for the whole program, made on first use and emptied when
 * caches are reset.
 */
#include "engine/scene/AnimationCache.h"
#include "engine/base/ResetRegistry.h"

#include "engine/scene/Animation.h"

namespace ve {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache cache;
    // Static, so it registers once; the lambdas can use cache without a capture because it is
    // static too.
    static const ResetRegistration reset(
        "engine: animation cache", RESET_CACHES, [] { cache.removeAll(); },
        [] { return std::to_string(cache.animations_.size()); });
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    animations_.insert(name, animation);
}
Animation* AnimationCache::getAnimation(const std::string& name) const { return animations_.find(name); }
void AnimationCache::removeAnimation(const std::string& name) { animations_.erase(name); }
void AnimationCache::removeAll() { animations_.clear(); }

}  // namespace ve
