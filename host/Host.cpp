/*
 * Keeps the single installed host, made as a recording host on first use so that current has one
 * to return, and registers a reset that puts a fresh recording host back.
 */
#include "host/Host.h"
#include <typeinfo>

#include "engine/base/ResetRegistry.h"

#include "host/recording/RecordingHost.h"

namespace {

std::unique_ptr<Host>& installed() {
    static std::unique_ptr<Host> host = std::make_unique<RecordingHost>();
    // A recording host answers whatever the scenes' destructors still ask.
    static const ve::ResetRegistration reset(
        "host: the installed host", ve::RESET_HOST, [] { Host::setCurrent(nullptr); },
        [] {
            // typeid on a reference names the actual host class, not Host.
            const Host& current = *host;
            return std::string(typeid(current).name());
        });
    return host;
}

}  // namespace

Host& Host::current() { return *installed(); }

void Host::setCurrent(std::unique_ptr<Host> host) {
    installed() = host ? std::move(host) : std::make_unique<RecordingHost>();
}
