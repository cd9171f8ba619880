// The tutorial's words for each kind of input, following the player's bindings.
#include <gtest/gtest.h>

#include "screens/TutorialWords.h"

namespace {

using S = ve::InputSource;
using K = ve::KeyCode;

TEST(TutorialWords, EachStepNamesTheInputInUse) {
    // Freshly made bindings already hold the default keys and controller buttons that the table
    // expects.
    const ControlBindings defaults;
    const struct {
        int step;
        S source;
        const char* words;
    } cases[] = {
        {0, S::TOUCH, "WELCOME"},
        {0, S::KEYBOARD, "WELCOME"},
        {1, S::TOUCH, "TAP TO JUMP"},
        {1, S::KEYBOARD, "PRESS SPACE TO JUMP"},
        {1, S::CONTROLLER, "PRESS A TO JUMP"},
        {2, S::TOUCH, "TAP THE BUTTON"},
        {2, S::KEYBOARD, "PRESS F TO SHOOT"},
        {2, S::CONTROLLER, "PRESS X TO SHOOT"},
        {3, S::TOUCH, "TAP 3 TIMES"},
        {3, S::KEYBOARD, "PRESS 1 3 TIMES"},
        {3, S::CONTROLLER, "PRESS D-PAD UP 3 TIMES"},
        {4, S::CONTROLLER, "GOOD JOB!"},
        {5, S::KEYBOARD, "READY"},
        {6, S::TOUCH, "GO"},
        {7, S::TOUCH, ""},
        {-1, S::KEYBOARD, ""},
    };
    // Steps run from 0 to 6. The rows for 7 and -1 check that a step outside that range gives an
    // empty caption.
    for (const auto& c : cases) EXPECT_EQ(tutorialCaption(c.step, c.source, defaults), c.words) << "step " << c.step;
}

TEST(TutorialWords, RebindingChangesTheWordsAndAnUnboundActionFallsBackToTheTap) {
    ControlBindings bindings;
    // The new key takes the place of Space in the words at once.
    bindings.bind(CONTROL_ACTION_JUMP, K::KEY_W);
    EXPECT_EQ(tutorialCaption(1, S::KEYBOARD, bindings), "PRESS W TO JUMP");
    // The same action now gets a controller button, and the input source passed in decides which
    // binding is named.
    bindings.bind(CONTROL_ACTION_JUMP, K::GAMEPAD_Y);
    EXPECT_EQ(tutorialCaption(1, S::CONTROLLER, bindings), "PRESS Y TO JUMP");
    // With nothing bound, keyboard and controller both get the touch wording, so the caption never
    // names a key that does nothing.
    bindings.clear();
    EXPECT_EQ(tutorialCaption(1, S::KEYBOARD, bindings), "TAP TO JUMP");
    EXPECT_EQ(tutorialCaption(3, S::CONTROLLER, bindings), "TAP 3 TIMES");
}

}  // namespace
