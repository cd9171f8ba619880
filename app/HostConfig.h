#pragma once
// The host activity's configuration: games-service achievement ids (18 characters each) and the
// store page. Placeholders for the desktop build; none of these is a secret.

namespace HostConfig {

constexpr const char* ACHIEVEMENT_LEVEL_5 = "VLMR_ACH_LEVEL_005";
constexpr const char* ACHIEVEMENT_LEVEL_8 = "VLMR_ACH_LEVEL_008";
constexpr const char* ACHIEVEMENT_LEVEL_10 = "VLMR_ACH_LEVEL_010";
constexpr const char* ACHIEVEMENT_THREE_STARS = "VLMR_ACH_3_STARS_1";
/// A level won with three stars and no hit / with no hit.
constexpr const char* ACHIEVEMENT_FLAWLESS = "VLMR_ACH_FLAWLESS1";
constexpr const char* ACHIEVEMENT_NO_HIT = "VLMR_ACH_NO_HIT_01";
constexpr const char* ACHIEVEMENT_SAVE_ME = "VLMR_ACH_SAVE_ME_1";
constexpr const char* ACHIEVEMENT_PURCHASE = "VLMR_ACH_BUY_COIN1";

/// The app's store page (the rate button opens it).
constexpr const char* STORE_PAGE_URL = "https://store.example.com/apps/velmora";

}  // namespace HostConfig
