/*
 * Reduces a stream of write outcomes to its changes. noteWrite compares each outcome with the last
 * known state and queues an entry when it flips; takeChanges hands the queue over and leaves it
 * empty. One mutex guards both state and queue.
 */
#include "engine/store/StoreWriteWatch.h"
#include "engine/base/ResetRegistry.h"

#include <cstdio>

#include "engine/base/AppName.h"

namespace ve {

StoreWriteWatch& StoreWriteWatch::getInstance() {
    static StoreWriteWatch watch;
    static const ResetRegistration reset(
        "engine: store write watch", RESET_SERVICES, [] { watch.reset(); },
        [] { return watch.isFailing() ? "failing" : "working"; });
    return watch;
}

void StoreWriteWatch::noteWrite(bool ok, const std::string& reason) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The two differ when nothing changed, as with ok true and failing_ false. Three failures and
    // then a success queue two entries: one failing, one working.
    if (ok != failing_) return;  // no change
    failing_ = !ok;
    changes_.push_back({failing_, ok ? "" : reason});
    if (failing_) {
        std::fprintf(stderr, "%s: could not save to the store (%s); retrying with every save\n", getAppName().c_str(),
                     reason.c_str());
    } else {
        std::fprintf(stderr, "%s: saving to the store works again\n", getAppName().c_str());
    }
}

std::vector<StoreWriteChange> StoreWriteWatch::takeChanges() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<StoreWriteChange> taken;
    taken.swap(changes_);
    return taken;
}

bool StoreWriteWatch::isFailing() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failing_;
}

void StoreWriteWatch::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    failing_ = false;
    changes_.clear();
}

}  // namespace ve
