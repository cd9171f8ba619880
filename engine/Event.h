#pragma once
// Input events and the touch point they carry.
#include "engine/Geometry.h"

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
    void moveTo(const Vec2& location) { previous_ = location_; location_ = location; }

private:
    int id_;
    Vec2 location_, previous_, start_;
};

/// An event being delivered; a listener may stop it from reaching the listeners after it.
class Event {
public:
    /// Keeps the event from the listeners after the one being called.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    /// The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

/// Key codes the engine reports. BACK is the device's back key; the desktop window reports
/// Escape, Backspace and the Android back key as BACK.
enum class KeyCode {
    NONE, BACK, SPACE, ENTER, UP_ARROW, DOWN_ARROW, LEFT_ARROW, RIGHT_ARROW,
    KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
    KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
    KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
    F11, OTHER
};

}  // namespace ve
