#pragma once
// Input events and the touch point they carry.
#include "engine/base/Geometry.h"

namespace ve {

class Node;

/// A touch in world points (y up). Mouse buttons and key shortcuts arrive as touch id 0.
class Touch {
public:
    Touch(int id, const Vec2& location) : id_(id), location_(location), previous_(location), start_(location) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    /// Moves the touch: the current location becomes the previous one.
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 location_, previous_, start_;
};

/// Where an input came from: a finger or the mouse, the keyboard, or a game controller.
enum class InputSource { TOUCH, KEYBOARD, CONTROLLER };

/// An event being delivered; a listener may stop it from reaching the listeners after it.
class Event {
public:
    /// Keeps the event from the listeners after the one being called.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    /// The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }
    /// The device of the input (a key event tells the keyboard from a controller).
    InputSource getSource() const { return source_; }
    void setSource(InputSource source) { source_ = source; }

private:
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
    InputSource source_ = InputSource::TOUCH;
};

/// Key codes the engine reports. BACK is the device's back key; the desktop window reports
/// Escape, Backspace and the Android back key as BACK, and Shift+Tab as BACK_TAB. The GAMEPAD_
/// and DPAD_ codes are a game controller's buttons (its left stick reports as the d-pad).
enum class KeyCode {
    NONE,
    BACK,
    SPACE,
    ENTER,
    UP_ARROW,
    DOWN_ARROW,
    LEFT_ARROW,
    RIGHT_ARROW,
    KEY_0,
    KEY_1,
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_7,
    KEY_8,
    KEY_9,
    KEY_A,
    KEY_B,
    KEY_C,
    KEY_D,
    KEY_E,
    KEY_F,
    KEY_G,
    KEY_H,
    KEY_I,
    KEY_J,
    KEY_K,
    KEY_L,
    KEY_M,
    KEY_N,
    KEY_O,
    KEY_P,
    KEY_Q,
    KEY_R,
    KEY_S,
    KEY_T,
    KEY_U,
    KEY_V,
    KEY_W,
    KEY_X,
    KEY_Y,
    KEY_Z,
    F11,
    TAB,
    BACK_TAB,
    PAGE_UP,
    PAGE_DOWN,
    GAMEPAD_A,
    GAMEPAD_B,
    GAMEPAD_X,
    GAMEPAD_Y,
    GAMEPAD_BACK,
    GAMEPAD_START,
    GAMEPAD_LEFT_SHOULDER,
    GAMEPAD_RIGHT_SHOULDER,
    DPAD_UP,
    DPAD_DOWN,
    DPAD_LEFT,
    DPAD_RIGHT,
    OTHER
};

/// Whether a key is a back key: the device's back (Escape, Backspace) or a controller's B.
inline bool isBackKey(KeyCode key) { return key == KeyCode::BACK || key == KeyCode::GAMEPAD_B; }

/// The device a key comes from: the controller's codes (GAMEPAD_, DPAD_) or the keyboard.
inline InputSource sourceOfKey(KeyCode key) {
    return key >= KeyCode::GAMEPAD_A && key <= KeyCode::DPAD_RIGHT ? InputSource::CONTROLLER : InputSource::KEYBOARD;
}

}  // namespace ve
