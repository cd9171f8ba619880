#include "screens/TutorialWords.h"

namespace {

/// A step's words: on touch, and on a key or button as "PRESS " + its name + the rest.
struct StepWords {
    const char* touch;
    CONTROL_ACTION action;  ///< the action a key or button does here (NONE: the same words for all)
    const char* afterName;
};

const StepWords STEPS[TUTORIAL_STEP_COUNT] = {
    {"WELCOME", CONTROL_ACTION_NONE, ""},
    {"TAP TO JUMP", CONTROL_ACTION_JUMP, " TO JUMP"},
    {"TAP THE BUTTON", CONTROL_ACTION_SHOOT, " TO SHOOT"},
    // The lowest weapon button, the one the hand points at.
    {"TAP 3 TIMES", CONTROL_ACTION_WEAPON_1, " 3 TIMES"},
    {"GOOD JOB!", CONTROL_ACTION_NONE, ""},
    {"READY", CONTROL_ACTION_NONE, ""},
    {"GO", CONTROL_ACTION_NONE, ""},
};

}  // namespace

std::string tutorialCaption(int step, ve::InputSource source, const ControlBindings& bindings) {
    if (step < 0 || step >= TUTORIAL_STEP_COUNT) return "";
    const StepWords& words = STEPS[step];
    if (words.action == CONTROL_ACTION_NONE) return words.touch;
    const std::string name = boundInputName(bindings, words.action, source);
    return name.empty() ? words.touch : "PRESS " + name + words.afterName;
}
