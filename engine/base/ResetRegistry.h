#pragma once
// Where every singleton and static registers how to return to a new process's state.
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ve {

/// When a registered reset runs; each stage after the one before.
enum ResetStage {
    RESET_HOST,           ///< what talks to the world outside, while the engine it may use is there
    RESET_BEFORE_SCENES,  ///< what holds engine objects beside the scene graph (the input focus, notices)
    RESET_SCENES,         ///< the director and its scenes, whose destructors may use what follows
    RESET_CACHES,         ///< caches of frames, animations and fonts
    RESET_SERVICES,       ///< the store, the audio, the file lookup, the logs, the picture budget
    RESET_STATE,          ///< plain shared values: singletons of the game, injected hooks, counters
    RESET_STAGE_COUNT
};

/// One registered reset, as the reset test sees it.
struct RegisteredReset {
    std::string name;
    /// The state it had when it registered (a new process's), and what it has now.
    std::string firstState;
    std::string state;
};

/// Registers a reset: reset() returns the object to its first state and state() describes that
/// state in a line (compared, never parsed). Called where the object is defined, once, when it is
/// first made (a function-level static's constructor, a singleton's first use). Thread-safe.
void registerReset(std::string name, ResetStage stage, std::function<void()> reset, std::function<std::string()> state);

/// Registers on construction: `static const ve::ResetRegistration reset(...)` in a singleton's
/// getInstance() registers it once, at its first use.
struct ResetRegistration {
    ResetRegistration(std::string name, ResetStage stage, std::function<void()> reset,
                      std::function<std::string()> state) {
        registerReset(std::move(name), stage, std::move(reset), std::move(state));
    }
};

/// "made" or "none": a singleton's state as the reset test compares it.
inline std::string madeOrNone(const void* instance) { return instance ? "made" : "none"; }

/// Runs every registered reset: stage by stage, within a stage the last registered first (as
/// statics are destroyed). For tests and for whatever restarts the game within one process.
void resetRegistered();

/// Every registration in the order made, with its first and its present state.
std::vector<RegisteredReset> registeredResets();

/// A line for a value: numbers and text as they are, a function as "set" or "empty", anything
/// else comparable as "first" while it equals its first value, "changed" otherwise.
template <class T>
std::string describeValue(const T& value, const T& first) {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else if constexpr (requires { static_cast<bool>(value); }) {
        return value ? "set" : "empty";
    } else {
        return value == first ? "first" : "changed";
    }
}

/// A shared value that registers its reset when it is made: a function-level static written as
/// `static ve::ResetValue<int> count("autoplay: failed start", 0);` and used as count.value().
template <class T>
class ResetValue {
public:
    ResetValue(std::string name, T first = T{}) : first_(first), value_(std::move(first)) {
        registerReset(
            std::move(name), RESET_STATE, [this] { value_ = first_; },
            [this] { return describeValue(value_, first_); });
    }
    ResetValue(const ResetValue&) = delete;
    ResetValue& operator=(const ResetValue&) = delete;
    T& value() { return value_; }

private:
    const T first_;
    T value_;
};

}  // namespace ve
