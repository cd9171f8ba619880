/*
 * Lists the recorded call names in order and picks where a test's answers go: to the listener that
 * is set, or to a fallback whose empty methods swallow them.
 */
#include "host/recording/RecordingHost.h"

namespace {

/// Answers fired while nobody listens go nowhere.
class DroppingListener : public HostListener {
public:
    void onAdmobRewarded(int) override {}
    void onAdmobRewardedClosed() override {}
    void exitApplication() override {}
    void setCoinPackagePrice(const std::string&, int) override {}
    void onIAPItemConsumed(const std::string&) override {}
    void onIAPFailedToConsume() override {}
    void onVideoRewardedAdReady() override {}
    void onVideoRewardedAdFailed() override {}
};

}  // namespace

std::vector<std::string> RecordingHost::getMethodNames() const {
    std::vector<std::string> names;
    for (const HostCall& call : calls_) names.push_back(call.method);
    return names;
}

HostListener& RecordingHost::callbacks() {
    // Static because a reference to it is returned and must outlive this call.
    static DroppingListener dropping;
    HostListener* listener = getListener();
    return listener ? *listener : dropping;
}
