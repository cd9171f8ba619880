/*
 * Keeps the one installed host in a function-local static, built on first use, so current() has an
 * object to return.
 */
#include "host/Host.h"

#include "host/recording/RecordingHost.h"

namespace {

std::unique_ptr<Host>& installed() {
    static std::unique_ptr<Host> host = std::make_unique<RecordingHost>();
    return host;
}

}  // namespace

Host& Host::current() { return *installed(); }

void Host::setCurrent(std::unique_ptr<Host> host) {
    installed() = host ? std::move(host) : std::make_unique<RecordingHost>();
}
