/*
 * Passes the game's static calls on to whichever host is current at that moment. The host is
 * looked up anew for each call and not kept, so after a change of host the next call goes to the
 * new one. Apart from hostOffersVideos, which returns the host's reply at once, the requests give
 * nothing back to the caller.
 */
#include "app/PluginHelper.h"

#include "host/Host.h"
#include "util/SingletonSlot.h"

PluginHelper* PluginHelper::getInstance() {
    return SingletonSlot<PluginHelper>::get([] { return new PluginHelper(); });
}

void PluginHelper::hideAdmobBanner() { Host::current().hideAdmobBanner(); }
void PluginHelper::showAdmobBanner() { Host::current().showAdmobBanner(); }
void PluginHelper::showAdmobFullAd() { Host::current().showAdmobFullAd(); }
bool PluginHelper::hostOffersVideos() { return Host::current().offersVideos(); }
void PluginHelper::showRewardedAd() { Host::current().showRewardedAd(); }
void PluginHelper::hideFbLikeBtn() { Host::current().hideFbLikeBtn(); }
void PluginHelper::queryProductList() { Host::current().queryProductList(); }
void PluginHelper::purchaseCoin(const std::string& productId) { Host::current().purchaseCoin(productId); }
void PluginHelper::logEventWithFirebase(const std::string& eventName) {
    Host::current().logEventWithFirebase(eventName);
}
void PluginHelper::shareFacebookDialog(const std::string& text) { Host::current().shareFacebookDialog(text); }
void PluginHelper::showAchievementBoard() { Host::current().showAchievementBoard(); }
void PluginHelper::unlockAchievement(const std::string& achievementId) {
    Host::current().unlockAchievement(achievementId);
}
void PluginHelper::showConfirmDialog() { Host::current().showConfirmDialog(); }
void PluginHelper::vibrate(int milliseconds) { Host::current().vibrate(milliseconds); }
// Goes through logEventWithFirebase, so events sent under either name take one path to the host.
void PluginHelper::logFireBaseEvent(const std::string& eventName) { logEventWithFirebase(eventName); }
