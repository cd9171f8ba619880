#include "engine/base/ResetRegistry.h"

#include <mutex>

namespace ve {
namespace {

struct Entry {
    std::string name;
    ResetStage stage;
    std::function<void()> reset;
    std::function<std::string()> state;
    std::string firstState;
};

struct Registry {
    std::recursive_mutex mutex;  // recursive: a reset may make (and so register) another object
    std::vector<Entry> entries;
};

Registry& registry() {
    // Never destroyed: statics' destructors at exit may still register or look.
    static Registry* shared = new Registry();
    return *shared;
}

}  // namespace

void registerReset(std::string name, ResetStage stage, std::function<void()> reset,
                   std::function<std::string()> state) {
    std::string first = state ? state() : std::string();
    Registry& r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    r.entries.push_back({std::move(name), stage, std::move(reset), std::move(state), std::move(first)});
}

void resetRegistered() {
    Registry& r = registry();
    for (int stage = 0; stage < RESET_STAGE_COUNT; ++stage) {
        // Taken a copy at a time: a reset may register more, which the next pass of this stage
        // does not need (a new object is in its first state already).
        std::vector<std::function<void()>> resets;
        {
            std::lock_guard<std::recursive_mutex> lock(r.mutex);
            for (auto it = r.entries.rbegin(); it != r.entries.rend(); ++it) {
                if (it->stage == stage && it->reset) resets.push_back(it->reset);
            }
        }
        for (const auto& reset : resets) reset();
    }
}

std::vector<RegisteredReset> registeredResets() {
    Registry& r = registry();
    std::vector<Entry> entries;
    {
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        entries = r.entries;
    }
    std::vector<RegisteredReset> out;
    for (const Entry& e : entries) out.push_back({e.name, e.firstState, e.state ? e.state() : std::string()});
    return out;
}

}  // namespace ve
