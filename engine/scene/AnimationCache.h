#pragma once
#include <string>

#include "engine/base/RefMap.h"

namespace ve {

class Animation;

/// Animations kept under names ("COIN_ANIMATION", ...), built once and shared.
class AnimationCache {
public:
    static AnimationCache& getInstance();
    /// Retains the animation; replaces one of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    /// Null when no animation has this name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll();

private:
    AnimationCache() = default;
    RefMap<Animation> animations_;
};

}  // namespace ve
