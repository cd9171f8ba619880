#pragma once
// What the tutorial's caption says at each step, in the words of the input in use.
#include <string>

#include "data/ControlBindings.h"
#include "engine/input/Event.h"

/// The tutorial's number of steps, "WELCOME" to "GO".
inline constexpr int TUTORIAL_STEP_COUNT = 7;

/// The caption of a step (0 to 6): on touch the tutorial's own words ("TAP TO JUMP", "TAP THE
/// BUTTON", "TAP 3 TIMES"); on a keyboard or controller the same steps name the key or button the
/// player has bound ("PRESS SPACE TO JUMP", "PRESS A TO JUMP", "PRESS F TO SHOOT", "PRESS 1 3
/// TIMES"), falling back to the touch words for an unbound action. "" for a step out of range.
std::string tutorialCaption(int step, ve::InputSource source, const ControlBindings& bindings);
