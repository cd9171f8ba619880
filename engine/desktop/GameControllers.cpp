/*
 * Turns game controllers into key presses and releases on the director's dispatcher. Controllers
 * are kept in the order they connected and only the first one drives; when it leaves, its held
 * keys are released and the next one takes over. Buttons are looked up in a table, while the left
 * stick is reduced to a direction on each axis and reported as d-pad keys. Both go through press()
 * and release(), whose shared set of held keys keeps a key from being pressed twice.
 */
#include "engine/desktop/GameControllers.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <unordered_map>

#include "engine/loop/Application.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/base/Log.h"

namespace ve {

namespace {

// The stick counts as pushed past half its travel and as back once under a third, so a stick
// resting near the line does not chatter.
constexpr int STICK_PRESS = SDL_JOYSTICK_AXIS_MAX / 2;
// With SDL's maximum of 32767 this is 9830, against 16383 for a press.
constexpr int STICK_RELEASE = SDL_JOYSTICK_AXIS_MAX * 3 / 10;

// A button left out of this table has no key, and onButton() drops it.
const std::unordered_map<int, KeyCode>& buttonTable() {
    static const std::unordered_map<int, KeyCode> table = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::GAMEPAD_A},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::GAMEPAD_B},
        {SDL_CONTROLLER_BUTTON_X, KeyCode::GAMEPAD_X},
        {SDL_CONTROLLER_BUTTON_Y, KeyCode::GAMEPAD_Y},
        {SDL_CONTROLLER_BUTTON_BACK, KeyCode::GAMEPAD_BACK},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::GAMEPAD_START},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::GAMEPAD_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::GAMEPAD_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::DPAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::DPAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::DPAD_RIGHT},
    };
    return table;
}

/// The new direction of one stick axis (-1, 0, 1) from its value and its direction so far.
int stickDirection(int value, int current) {
    const int magnitude = std::abs(value);
    // Between the two limits the answer depends on the past: 12000 stays 1 if the stick was
    // already pushed, but gives 0 from rest. The sign test lets a stick thrown from 20000 to
    // -20000 go straight from 1 to -1.
    if (current != 0 && magnitude >= STICK_RELEASE && (value < 0) == (current < 0)) return current;
    if (magnitude > STICK_PRESS) return value < 0 ? -1 : 1;
    return 0;
}

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

}  // namespace

KeyCode keyCodeFromControllerButton(int sdlButton) {
    auto found = buttonTable().find(sdlButton);
    return found == buttonTable().end() ? KeyCode::OTHER : found->second;
}

GameControllers::GameControllers() {
    // If this fails, attach() opens nothing, so no controller ever drives and the rest of the
    // class stays idle.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) engineLog("controllers: unavailable (%s)", SDL_GetError());
}

GameControllers::~GameControllers() {
    for (const Attached& a : attached_) SDL_GameControllerClose(static_cast<SDL_GameController*>(a.controller));
    attached_.clear();
    // Only a successful start is balanced, because SDL counts the starts of each subsystem.
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL gives no controller the id -1, so with none attached the comparisons in onButton() and
// onAxis() reject the event.
int GameControllers::getDrivingId() const { return attached_.empty() ? -1 : attached_.front().instanceId; }

bool GameControllers::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        // The same field means two things: a device index when a controller is added, an instance
        // id when it is removed. Only the instance id stays with a controller while it is
        // connected, so that is what gets stored.
        case SDL_CONTROLLERDEVICEADDED: attach(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: detach(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            onButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION: onAxis(event.caxis.which, event.caxis.axis, event.caxis.value); return true;
        default: return false;
    }
}

void GameControllers::attach(int deviceIndex) {
    if (!started_) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        engineLog("controllers: cannot open controller %d (%s)", deviceIndex, SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL reports controllers present at start-up once more when the subsystem starts.
    auto known =
        std::find_if(attached_.begin(), attached_.end(), [id](const Attached& a) { return a.instanceId == id; });
    if (known != attached_.end()) {
        // Opening a controller twice raises SDL's count for it, so this close gives back the extra
        // opening and leaves the first in use.
        SDL_GameControllerClose(controller);
        return;
    }
    // Added at the back, so a newcomer never takes over from the controller that is driving.
    attached_.push_back({controller, id});
    const char* name = SDL_GameControllerName(controller);
    engineLog("controllers: \"%s\" connected%s", name ? name : "controller",
              attached_.size() == 1 ? " and drives" : "");
}

void GameControllers::detach(int instanceId) {
    auto it = std::find_if(attached_.begin(), attached_.end(),
                           [instanceId](const Attached& a) { return a.instanceId == instanceId; });
    if (it == attached_.end()) return;
    // Only the driver can have keys held. They are released while it is still listed, or they
    // would stay down with nobody left to release them.
    if (it == attached_.begin()) releaseAll();
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->controller));
    attached_.erase(it);
    engineLog("controllers: one disconnected, %zu left", attached_.size());
}

void GameControllers::onButton(int instanceId, int button, bool pressed) {
    // Input from the other controllers is ignored, not stored; a button held since before its
    // controller took over gives no press.
    if (instanceId != getDrivingId()) return;
    const KeyCode key = keyCodeFromControllerButton(button);
    if (key == KeyCode::OTHER) return;
    if (pressed) {
        press(key);
    } else {
        release(key);
    }
}

void GameControllers::onAxis(int instanceId, int axis, int value) {
    if (instanceId != getDrivingId()) return;
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    // Only the left stick steers; the right stick and the triggers end here.
    if (!horizontal && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    int& current = horizontal ? stickX_ : stickY_;
    const int next = stickDirection(value, current);
    if (next == current) return;
    // SDL's y axis grows downwards.
    const KeyCode negative = horizontal ? KeyCode::DPAD_LEFT : KeyCode::DPAD_UP;
    const KeyCode positive = horizontal ? KeyCode::DPAD_RIGHT : KeyCode::DPAD_DOWN;
    // The old direction is released before the new one is pressed, so a stick thrown from left to
    // right never has both keys down.
    if (current != 0) release(current < 0 ? negative : positive);
    current = next;
    if (next != 0) press(next < 0 ? negative : positive);
}

void GameControllers::press(KeyCode key) {
    if (!held_.insert(key).second) return;  // the stick and the d-pad pushing the same way
    dispatcher()->queueKeyPressed(key);
    // Back and Start together, as F12 on the keyboard: a bug report.
    const bool backAndStart = held_.count(KeyCode::GAMEPAD_BACK) && held_.count(KeyCode::GAMEPAD_START);
    // Only the press that completes the pair reports: with Back and Start held, pressing A does
    // not report again.
    if (backAndStart && (key == KeyCode::GAMEPAD_BACK || key == KeyCode::GAMEPAD_START)) {
        if (Application* app = Application::getInstance()) app->reportBug();
    }
}

void GameControllers::release(KeyCode key) {
    // Nothing is queued for a key that is not held, such as when the stick and the d-pad gave the
    // same key and the other has already released it.
    if (held_.erase(key) == 0) return;
    dispatcher()->queueKeyReleased(key);
}

void GameControllers::releaseAll() {
    std::set<KeyCode> held;
    // Emptied before the releases are queued, so the next driver starts with no keys held.
    held.swap(held_);
    for (KeyCode key : held) dispatcher()->queueKeyReleased(key);
    // A direction left at 1 would make the next controller's push the same way look unchanged, and
    // onAxis() would return without a press.
    stickX_ = stickY_ = 0;
}

}  // namespace ve
