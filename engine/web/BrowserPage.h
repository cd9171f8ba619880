#pragma once
#include <functional>

namespace ve::web {

/// Readies the engine for a browser page before the game starts: pictures are decoded in the
/// frame loop (a page has no loader thread) and every write to the key-value store is kept in the
/// browser's storage.
void preparePage();

/// Calls `frame` on each of the page's animation frames until it returns false, then stops and
/// tells the page the game has ended. Does not return.
void runOnAnimationFrames(std::function<bool()> frame);

/// Writes the data folder back to the browser's storage soon; calls close together make one write.
void keepDataFolder();

}  // namespace ve::web
