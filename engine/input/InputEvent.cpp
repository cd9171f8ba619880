/*
 * Turns one input event into a line of text and back again. Two constant tables pair enum values
 * with names, and the same rows are searched in both directions, so a name that is written can be
 * read. The formatter and the parser each choose the fields by kind, so a change to one's fields
 * or their order needs the same change in the other. Neither handles derived or source: a parsed
 * event has their defaults.
 */
#include "engine/input/InputEvent.h"

#include <array>
#include <cstdio>
#include <sstream>
#include <utility>

namespace ve {

namespace {
// The size has to match the rows: with a row too few, the last entry would hold a null name, which
// valueIn would then compare as text.
constexpr std::array<std::pair<InputKind, const char*>, 9> KIND_NAMES{{
    {InputKind::TOUCH_BEGAN, "touch-began"},
    {InputKind::TOUCH_MOVED, "touch-moved"},
    {InputKind::TOUCH_ENDED, "touch-ended"},
    {InputKind::TOUCH_CANCELLED, "touch-cancelled"},
    {InputKind::KEY_PRESSED, "key-pressed"},
    {InputKind::KEY_RELEASED, "key-released"},
    {InputKind::SCROLL, "scroll"},
    {InputKind::POINTER_MOVED, "pointer-moved"},
    {InputKind::POINTER_LEFT, "pointer-left"},
}};

// A table laid out as rows of names, as a reader scans it.
// clang-format off
#define VE_KEY(name) {KeyCode::name, #name}
// The macro makes the text from the enumerator itself, so renaming a key also changes its written
// name, and lines holding the old name no longer parse.
constexpr std::pair<KeyCode, const char*> KEY_NAMES[] = {
    VE_KEY(NONE), VE_KEY(BACK), VE_KEY(SPACE), VE_KEY(ENTER), VE_KEY(UP_ARROW), VE_KEY(DOWN_ARROW),
    VE_KEY(LEFT_ARROW), VE_KEY(RIGHT_ARROW), VE_KEY(KEY_0), VE_KEY(KEY_1), VE_KEY(KEY_2), VE_KEY(KEY_3),
    VE_KEY(KEY_4), VE_KEY(KEY_5), VE_KEY(KEY_6), VE_KEY(KEY_7), VE_KEY(KEY_8), VE_KEY(KEY_9), VE_KEY(KEY_A),
    VE_KEY(KEY_B), VE_KEY(KEY_C), VE_KEY(KEY_D), VE_KEY(KEY_E), VE_KEY(KEY_F), VE_KEY(KEY_G), VE_KEY(KEY_H),
    VE_KEY(KEY_I), VE_KEY(KEY_J), VE_KEY(KEY_K), VE_KEY(KEY_L), VE_KEY(KEY_M), VE_KEY(KEY_N), VE_KEY(KEY_O),
    VE_KEY(KEY_P), VE_KEY(KEY_Q), VE_KEY(KEY_R), VE_KEY(KEY_S), VE_KEY(KEY_T), VE_KEY(KEY_U), VE_KEY(KEY_V),
    VE_KEY(KEY_W), VE_KEY(KEY_X), VE_KEY(KEY_Y), VE_KEY(KEY_Z), VE_KEY(F11), VE_KEY(TAB), VE_KEY(BACK_TAB),
    VE_KEY(PAGE_UP), VE_KEY(PAGE_DOWN), VE_KEY(GAMEPAD_A), VE_KEY(GAMEPAD_B), VE_KEY(GAMEPAD_X), VE_KEY(GAMEPAD_Y),
    VE_KEY(GAMEPAD_BACK), VE_KEY(GAMEPAD_START), VE_KEY(GAMEPAD_LEFT_SHOULDER), VE_KEY(GAMEPAD_RIGHT_SHOULDER),
    VE_KEY(DPAD_UP), VE_KEY(DPAD_DOWN), VE_KEY(DPAD_LEFT), VE_KEY(DPAD_RIGHT), VE_KEY(OTHER),
};
// clang-format on
#undef VE_KEY
}  // namespace

namespace {
/// The name of value in a table of (value, name) pairs, or fallback.
template <class Table, class Value>
const char* nameIn(const Table& table, Value value, const char* fallback) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    return fallback;
}

/// The value named name in a table of (value, name) pairs, or none.
template <class Value, class Table>
std::optional<Value> valueIn(const Table& table, std::string_view name) {
    // With a string_view on one side, == compares characters rather than pointers; the match is
    // exact, so "space" does not find SPACE.
    for (const auto& [v, text] : table)
        if (name == text) return v;
    return std::nullopt;
}
}  // namespace

// "?" is in no row, so a line written for an unlisted kind is refused on reading.
const char* inputKindName(InputKind kind) { return nameIn(KIND_NAMES, kind, "?"); }
std::optional<InputKind> inputKindFromName(std::string_view name) { return valueIn<InputKind>(KIND_NAMES, name); }
// A key without a row is written as OTHER and reads back as KeyCode::OTHER, not as itself.
const char* keyCodeName(KeyCode key) { return nameIn(KEY_NAMES, key, "OTHER"); }
std::optional<KeyCode> keyCodeFromName(std::string_view name) { return valueIn<KeyCode>(KEY_NAMES, name); }

std::string formatInputEvent(const InputEvent& event) {
    std::string text = inputKindName(event.kind);
    if (event.isKey()) return text + " " + keyCodeName(event.key);
    if (event.kind == InputKind::POINTER_LEFT) return text;
    // %.9g keeps every float exactly, so a replayed touch lands on the same point.
    char numbers[80];
    if (event.kind == InputKind::SCROLL) {
        std::snprintf(numbers, sizeof numbers, " %.9g %.9g %.9g", event.location.x, event.location.y, event.scroll);
    } else {
        // Pointer moves come here too and write their id, since the parser expects three numbers
        // from them as from touches.
        std::snprintf(numbers, sizeof numbers, " %.9g %.9g %d", event.location.x, event.location.y, event.id);
    }
    return text + numbers;
}

std::optional<InputEvent> parseInputEvent(std::string_view text) {
    std::istringstream words{std::string(text)};
    std::string kindName;
    words >> kindName;
    const std::optional<InputKind> kind = inputKindFromName(kindName);
    if (!kind) return std::nullopt;
    InputEvent event;
    event.kind = *kind;
    if (event.kind == InputKind::POINTER_LEFT) {
        // Nothing follows the name.
    } else if (event.kind == InputKind::SCROLL) {
        if (!(words >> event.location.x >> event.location.y >> event.scroll)) return std::nullopt;
    } else if (!event.isKey()) {
        if (!(words >> event.location.x >> event.location.y >> event.id)) return std::nullopt;
    } else {
        std::string keyName;
        if (!(words >> keyName)) return std::nullopt;
        const std::optional<KeyCode> key = keyCodeFromName(keyName);
        if (!key) return std::nullopt;
        event.key = *key;
    }
    // Leftover text refuses the whole line: in "touch-began 640 360 1.5" the id reads as 1 and
    // ".5" remains, so the result is empty.
    std::string rest;
    if (words >> rest) return std::nullopt;
    return event;
}

}  // namespace ve
