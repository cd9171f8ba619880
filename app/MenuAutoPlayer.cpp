/*
 * Steers a run from the menus into a level by looking at the running scene on each tick and
 * queuing the tap that screen needs. The game scene is looked for first: once it appears, the
 * level's AutoPlayer is attached and the ticking stops. Until then taps are spaced by a frame
 * countdown, and screens it does not know are simply waited out.
 */
#include "app/MenuAutoPlayer.h"

#include <functional>

#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GameScene.h"
#include "screens/SelectLevelScene.h"
#include "screens/TutorialScene.h"

namespace {
constexpr int FRAMES_BETWEEN_TAPS = 30;
// These two depths are how the tutorial's controls are recognised, so they must match the z-orders
// the tutorial screen gives them.
constexpr int TUTORIAL_BASIC_BUTTON_Z = 101;
constexpr int TUTORIAL_WEAPON_RACK_Z = 9999;

template <class T>
T* runningScreen() {
    // Looks only at the scene's direct children, unlike findBelow(), so a screen nested deeper is
    // not found.
    ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (ve::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

/// The first node below root (depth first) that passes the test.
ve::Node* findBelow(ve::Node* root, const std::function<bool(ve::Node*)>& test) {
    if (!root) return nullptr;
    for (ve::Node* child : root->getChildren()) {
        // A child is tested before its own descendants, and root itself is never tested.
        if (test(child)) return child;
        if (ve::Node* found = findBelow(child, test)) return found;
    }
    return nullptr;
}

void tapAt(ve::Vec2 point) {
    ve::EventDispatcher* events = ve::Director::getInstance()->getEventDispatcher();
    events->queueTouchBegan(point);
    events->queueTouchEnded(point);
}

/// Taps the centre of the node; false when there is none.
bool tapNode(const ve::Node* node) {
    if (!node) return false;
    const ve::Size size = node->getContentSize();
    // The centre is taken in the node's own space and then converted, so its parents' position and
    // scale count: a 200 by 80 node is tapped at its local (100, 40).
    tapAt(node->convertToWorldSpace(ve::Vec2(0.5f * size.width, 0.5f * size.height)));
    return true;
}

ve::Node* childWithZ(ve::Node* parent, int z) {
    for (ve::Node* child : parent->getChildren())
        if (child->getLocalZOrder() == z) return child;
    return nullptr;
}

/// What the tutorial's current step asks for: a tap anywhere, the basic button, a weapon button.
bool tapForTutorial(TutorialScene& tutorial) {
    const ve::Size visible = ve::Director::getInstance()->getVisibleSize();
    switch (tutorial.getTaskIdx()) {
        case 1: tapAt(ve::Vec2(0.5f * visible.width, 0.5f * visible.height)); return true;
        case 2: return tapNode(childWithZ(&tutorial, TUTORIAL_BASIC_BUTTON_Z));
        case 3:
            // The rack may not be there yet; findBelow() accepts the null and the step is tried
            // again on the next tick.
            return tapNode(findBelow(childWithZ(&tutorial, TUTORIAL_WEAPON_RACK_Z),
                                     [](ve::Node* n) { return dynamic_cast<ve::ui::Button*>(n) != nullptr; }));
        default: return false;
    }
}
}  // namespace

MenuAutoPlayer::MenuAutoPlayer() : ticker_([this](float) { tick(); }) {}

void MenuAutoPlayer::tick() {
    ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
    if (!levelStarted_ && scene) {
        // Checked ahead of the countdown, so the hand-over does not wait for the pause after the
        // last tap.
        if (auto* game = dynamic_cast<GameScene*>(scene->getChildByName(GAME_SCENE_NAME))) {
            levelStarted_ = true;
            AutoPlayer::attach(game);
            ticker_.detach();
            return;
        }
    }
    // After a tap the countdown starts at 30: 29 ticks return here and the 30th goes on to tap
    // again. At 0 every tick gets through.
    if (framesToTap_ > 0 && --framesToTap_ > 0) return;
    bool tapped = false;
    if (auto* select = runningScreen<SelectLevelScene>()) {
        tapped = tapNode(findBelow(select, [](ve::Node* n) { return n->getName() == "level_elements"; }));
    } else if (auto* tutorial = runningScreen<TutorialScene>()) {
        tapped = tapForTutorial(*tutorial);
    }
    // A failed tap leaves the countdown at 0, so the next tick tries again at once.
    if (tapped) framesToTap_ = FRAMES_BETWEEN_TAPS;
}
