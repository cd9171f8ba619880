#include "host/native/NativeHost.h"
#include "engine/base/ResetRegistry.h"

#include <cassert>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

/// What the app's threads and the main thread share: the installed native host and the answers it
/// has not taken yet. Never destroyed, since answers may still come in while the process exits.
struct Bridge {
    std::mutex mutex;
    NativeHost* installed = nullptr;
    std::vector<NativeHost::Answer> waiting;
};

Bridge& bridge() {
    static Bridge* shared = new Bridge();
    // Answers still waiting belong to the run that got them; the installed host goes with its owner.
    static const ve::ResetRegistration reset(
        "host: native answers waiting", ve::RESET_HOST,
        [] {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->waiting.clear();
        },
        [] {
            std::lock_guard<std::mutex> lock(shared->mutex);
            return std::to_string(shared->waiting.size()) + (shared->installed ? "+installed" : "");
        });
    return *shared;
}

/// A lead byte's range, the length of its sequence and the allowed range of the byte after it
/// (narrower than 80..BF where that excludes overlong forms, surrogates and code points past
/// U+10FFFF).
struct Utf8Lead {
    unsigned char first, last;
    std::size_t length;
    unsigned char secondLow, secondHigh;
};

constexpr Utf8Lead UTF8_LEADS[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

bool inRange(char byte, unsigned char low, unsigned char high) {
    auto value = static_cast<unsigned char>(byte);
    return value >= low && value <= high;
}

/// The length of the well-formed sequence at text[at], or 0 when there is none.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return 1;
    for (const Utf8Lead& range : UTF8_LEADS) {
        if (lead < range.first || lead > range.last) continue;
        if (text.size() - at < range.length) return 0;
        if (!inRange(text[at + 1], range.secondLow, range.secondHigh)) return 0;
        for (std::size_t k = 2; k < range.length; ++k) {
            if (!inRange(text[at + k], 0x80, 0xBF)) return 0;
        }
        return range.length;
    }
    return 0;
}

}  // namespace

NativeHost::NativeHost(const VelmoraHostCalls& calls) : calls_(calls) {}

NativeHost::~NativeHost() {
    std::lock_guard<std::mutex> lock(bridge().mutex);
    if (bridge().installed == this) bridge().installed = nullptr;
}

void NativeHost::install(const VelmoraHostCalls* calls) {
    install(std::make_unique<NativeHost>(calls ? *calls : VelmoraHostCalls{}));
}

void NativeHost::install(std::unique_ptr<NativeHost> host) {
    assert(host);
    if (!host) return;
    HostListener* listener = Host::current().getListener();
    host->setListener(listener);
    // A listener already in place was set on the main thread before this call: safe to use now.
    host->listening_ = listener != nullptr;
    NativeHost* made = host.get();
    // Outside the lock: the replaced host may be a native one whose destructor takes it.
    Host::setCurrent(std::move(host));
    std::lock_guard<std::mutex> lock(bridge().mutex);
    bridge().installed = made;
    handOverLocked();
}

void NativeHost::answer(Answer answer) {
    assert(answer);
    if (!answer) return;
    std::lock_guard<std::mutex> lock(bridge().mutex);
    bridge().waiting.push_back(std::move(answer));
    handOverLocked();
}

void NativeHost::answerCoinPackagePrice(std::string price, int pack) {
    answer([price = std::move(price), pack](HostListener& listener) { listener.setCoinPackagePrice(price, pack); });
}

void NativeHost::answerItemConsumed(std::string productId) {
    answer([productId = std::move(productId)](HostListener& listener) { listener.onIAPItemConsumed(productId); });
}

void NativeHost::handOverLocked() {
    NativeHost* host = bridge().installed;
    HostListener* listener = host && host->listening_ ? host->getListener() : nullptr;
    if (!listener) return;
    // The listener only queues (HostListener's contract), so calling it under the lock is brief
    // and keeps answers from different threads in one order.
    std::vector<Answer> due;
    due.swap(bridge().waiting);
    for (Answer& answer : due) answer(*listener);
}

void NativeHost::start() {
    std::lock_guard<std::mutex> lock(bridge().mutex);
    listening_ = true;
    handOverLocked();
}

std::string NativeHost::textFromC(const char* text) { return text ? wellFormedUtf8(text) : std::string(); }

std::string NativeHost::wellFormedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = sequenceLength(text, at);
        if (length == 0) {
            out.append(REPLACEMENT);
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

void NativeHost::call(PlainCall function) const {
    if (function) function(calls_.user_data);
}

void NativeHost::call(TextCall function, const std::string& text) const {
    if (function) function(calls_.user_data, wellFormedUtf8(text).c_str());
}

void NativeHost::hideAdmobBanner() { call(calls_.hideAdmobBanner); }
void NativeHost::showAdmobBanner() { call(calls_.showAdmobBanner); }
void NativeHost::showAdmobFullAd() { call(calls_.showAdmobFullAd); }
void NativeHost::showRewardedAd() { call(calls_.showRewardedAd); }
void NativeHost::hideFbLikeBtn() { call(calls_.hideFbLikeBtn); }
void NativeHost::queryProductList() { call(calls_.queryProductList); }
void NativeHost::purchaseCoin(const std::string& productId) { call(calls_.purchaseCoin, productId); }
void NativeHost::logEventWithFirebase(const std::string& eventName) { call(calls_.logEventWithFirebase, eventName); }
void NativeHost::shareFacebookDialog(const std::string& text) { call(calls_.shareFacebookDialog, text); }
void NativeHost::showAchievementBoard() { call(calls_.showAchievementBoard); }
void NativeHost::unlockAchievement(const std::string& achievementId) { call(calls_.unlockAchievement, achievementId); }
void NativeHost::showConfirmDialog() { call(calls_.showConfirmDialog); }

void NativeHost::vibrate(int milliseconds) {
    if (calls_.vibrate) calls_.vibrate(calls_.user_data, milliseconds);
}
