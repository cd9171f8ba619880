#pragma once
// The built-in player's way through the menus: from the first start to a level, as a player taps.
#include "engine/loop/FrameTicker.h"

/// Walks a run started without --level into its first level: on level select it taps the first
/// level, through the tutorial it does each step asked for, and in the game scene it hands over to
/// the level's AutoPlayer. Every tap is queued through the event dispatcher, the path of a
/// person's touches, so a recording of the run replays without it. Not copyable.
class MenuAutoPlayer {
public:
    MenuAutoPlayer();
    MenuAutoPlayer(const MenuAutoPlayer&) = delete;
    MenuAutoPlayer& operator=(const MenuAutoPlayer&) = delete;
    /// Starts walking on the current director.
    void start() { ticker_.attach(); }

private:
    void tick();
    ve::FrameTicker ticker_;
    int framesToTap_ = 0;
    bool levelStarted_ = false;
};
