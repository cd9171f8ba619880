#pragma once
// One outside input as the engine queues it for the next frame, and its plain-text names.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace ve {

/// What an InputEvent carries.
enum class InputKind { TOUCH_BEGAN, TOUCH_MOVED, TOUCH_ENDED, TOUCH_CANCELLED, KEY_PRESSED, KEY_RELEASED };

/// A touch (location in points with y up, touch id; the mouse is id 0) or a key.
struct InputEvent {
    InputKind kind = InputKind::KEY_PRESSED;
    Vec2 location;
    int id = 0;
    KeyCode key = KeyCode::NONE;

    bool isTouch() const { return kind != InputKind::KEY_PRESSED && kind != InputKind::KEY_RELEASED; }
};

/// "touch-began", "touch-moved", "touch-ended", "touch-cancelled", "key-pressed", "key-released".
const char* inputKindName(InputKind kind);
std::optional<InputKind> inputKindFromName(std::string_view name);
/// "SPACE", "KEY_A", "BACK", ...: the enumerator's own name.
const char* keyCodeName(KeyCode key);
std::optional<KeyCode> keyCodeFromName(std::string_view name);

/// "touch-began 640.5 360 1" or "key-pressed SPACE": the event in one line of words.
std::string formatInputEvent(const InputEvent& event);
/// Reads formatInputEvent's text back; empty for anything else.
std::optional<InputEvent> parseInputEvent(std::string_view text);

}  // namespace ve
