// The C entry points of host/native/velmora_host.h. Strings are copied (and made well-formed) on the
// caller's thread, since they are only valid during the call; the answer itself goes to the native
// host, which hands it to the game's listener for the main thread.
#include "host/native/velmora_host.h"

#include <string>

#include "host/native/NativeHost.h"

namespace {

void answerWith(void (HostListener::*method)()) {
    NativeHost::answer([method](HostListener& listener) { (listener.*method)(); });
}

}  // namespace

extern "C" {

void velmora_host_install(const VelmoraHostCalls* calls) { NativeHost::install(calls); }

void velmora_on_admob_rewarded(int reward) {
    NativeHost::answer([reward](HostListener& listener) { listener.onAdmobRewarded(reward); });
}

void velmora_on_admob_rewarded_closed(void) { answerWith(&HostListener::onAdmobRewardedClosed); }

void velmora_exit_application(void) { answerWith(&HostListener::exitApplication); }

void velmora_set_coin_package_price(const char* price, int pack) {
    NativeHost::answerCoinPackagePrice(NativeHost::textFromC(price), pack);
}

void velmora_on_iap_item_consumed(const char* product_id) {
    NativeHost::answerItemConsumed(NativeHost::textFromC(product_id));
}

void velmora_on_iap_failed_to_consume(void) { answerWith(&HostListener::onIAPFailedToConsume); }

void velmora_on_video_rewarded_ad_ready(void) { answerWith(&HostListener::onVideoRewardedAdReady); }

void velmora_on_video_rewarded_ad_failed(void) { answerWith(&HostListener::onVideoRewardedAdFailed); }

}  // extern "C"
