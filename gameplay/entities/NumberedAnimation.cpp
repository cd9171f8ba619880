/*
 * Builds a frame animation from numbered picture files on the first request for a name and hands
 * out the cached one afterwards, so its users share one object.
 */
#include "gameplay/entities/NumberedAnimation.h"

#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "util/cuti.h"

ve::Animation* numberedAnimation(const std::string& name, const std::string& prefix, int count, float delay,
                                 int start) {
    ve::AnimationCache& cache = ve::AnimationCache::getInstance();
    if (ve::Animation* cached = cache.getAnimation(name)) return cached;
    ve::Animation* animation = ve::Animation::create();
    for (int k = 0; k < count; ++k)
        animation->addSpriteFrameWithFile(prefix + cuti::doubleToString(start + k) + ".png");
    animation->setDelayPerUnit(delay);
    // One pass only; a caller that wants a loop wraps it in RepeatForever.
    animation->setLoops(1);
    cache.addAnimation(animation, name);
    return animation;
}
