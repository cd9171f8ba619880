#include "engine/physics/PhysicsContact.h"
#include "engine/base/ResetRegistry.h"

#include <algorithm>

namespace ve {

namespace {
// Every live contact listener, in order of creation; worlds pick those bound to their scene.
std::vector<EventListenerPhysicsContact*>& liveListeners() {
    static std::vector<EventListenerPhysicsContact*> listeners;
    // Follows the live listeners (no reset of its own).
    static const ResetRegistration reset("engine: contact listeners", RESET_SERVICES, nullptr,
                                         [] { return std::to_string(listeners.size()); });
    return listeners;
}
}  // namespace

EventListenerPhysicsContact* EventListenerPhysicsContact::create() {
    return createObject<EventListenerPhysicsContact>();
}

EventListenerPhysicsContact::EventListenerPhysicsContact() { liveListeners().push_back(this); }

EventListenerPhysicsContact::~EventListenerPhysicsContact() {
    auto& all = liveListeners();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<EventListenerPhysicsContact*>& EventListenerPhysicsContact::getLiveListeners() {
    return liveListeners();
}

}  // namespace ve
