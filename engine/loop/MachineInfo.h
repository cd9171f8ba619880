#pragma once
// What the game runs on, as a report would tell a developer.
#include <string>

namespace ve {

/// "platform Linux\nrenderer software\nwindow 1280x720 points, 1280x720 pixels\n": SDL's platform,
/// the running director's renderer ("none" without one) and its view's size ("none" without one).
std::string describeMachine();

}  // namespace ve
