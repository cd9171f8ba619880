#pragma once
// What every part of the game scene places its pictures on and measures by.
#include "engine/base/Geometry.h"

namespace ve {
class Node;
}
class BackgroundLayer;
class GestureLayer;
class PlatformLayer;

/// The game scene's layer, the visible size read at set-up and the world layers the scene added
/// (children of the layer, held by the scene graph; null when one could not be made).
struct LevelStage {
    ve::Node* node = nullptr;
    ve::Size visibleSize;
    BackgroundLayer* background = nullptr;
    PlatformLayer* ground = nullptr;
    GestureLayer* gestures = nullptr;

    /// The ground's scrolling speed in points per frame (0 without ground).
    float groundSpeed() const;
    /// The height of the ground's top (0 without ground).
    float groundTop() const;
};

/// Plays a sound effect of the level without looping at pitch 1.0, pan 0.0 and gain 1.0.
void playLevelEffect(const char* file);
