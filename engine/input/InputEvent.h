#pragma once
// One outside input as the engine queues it for the next frame, and its plain-text names.
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Event.h"

namespace ve {

/// What an InputEvent carries.
/// POINTER_MOVED is the mouse moving with no button held (it hovers, it presses nothing);
/// POINTER_LEFT, the mouse leaving the window.
enum class InputKind {
    TOUCH_BEGAN,
    TOUCH_MOVED,
    TOUCH_ENDED,
    TOUCH_CANCELLED,
    KEY_PRESSED,
    KEY_RELEASED,
    SCROLL,
    POINTER_MOVED,
    POINTER_LEFT
};

/// A touch (location in points with y up, touch id; the mouse is id 0, fingers 1 and up), a key
/// of the keyboard or a controller, a turn of the mouse wheel at a location, or the mouse pointer
/// moving to a location with no button held.
struct InputEvent {
    InputKind kind = InputKind::KEY_PRESSED;
    Vec2 location;
    int id = 0;
    KeyCode key = KeyCode::NONE;
    /// Wheel steps, positive away from the player.
    float scroll = 0;
    /// Made by the game from a key or controller button (a touch pressing the focused button):
    /// it passes a blocked queue, and a recording leaves it out, since replaying the key makes it
    /// again. Its ids are below zero.
    bool derived = false;
    /// The device of a derived touch (a key's own device follows from its code).
    InputSource source = InputSource::TOUCH;

    bool isKey() const { return kind == InputKind::KEY_PRESSED || kind == InputKind::KEY_RELEASED; }
    bool isPointer() const { return kind == InputKind::POINTER_MOVED || kind == InputKind::POINTER_LEFT; }
    bool isTouch() const { return !isKey() && kind != InputKind::SCROLL && !isPointer(); }
    /// Where the input came from.
    InputSource getSource() const { return isKey() ? sourceOfKey(key) : source; }
};

/// "touch-began", "touch-moved", "touch-ended", "touch-cancelled", "key-pressed", "key-released",
/// "scroll", "pointer-moved", "pointer-left".
const char* inputKindName(InputKind kind);
std::optional<InputKind> inputKindFromName(std::string_view name);
/// "SPACE", "KEY_A", "BACK", ...: the enumerator's own name.
const char* keyCodeName(KeyCode key);
std::optional<KeyCode> keyCodeFromName(std::string_view name);

/// "touch-began 640.5 360 1", "key-pressed SPACE", "scroll 640 360 -1", "pointer-moved 640 360 0" or
/// "pointer-left": the event in one line.
std::string formatInputEvent(const InputEvent& event);
/// Reads formatInputEvent's text back; empty for anything else.
std::optional<InputEvent> parseInputEvent(std::string_view text);

}  // namespace ve
