#ifndef VELMORA_HOST_H
#define VELMORA_HOST_H
/* The game's plain C boundary to the app that embeds it on a phone. The app fills in a table of
 * function pointers for the game's calls (ads, store, achievements, sharing, analytics, vibration)
 * and calls the velmora_on_* entry points with its answers. No C++ types cross this boundary, so a
 * thin shim in the app's own language binding can sit on either side.
 *
 * Strings are NUL-terminated UTF-8 in both directions and are only valid during the call; copy
 * them to keep them. Bytes that are not well-formed UTF-8 arrive as U+FFFD, and a null string
 * counts as "". */

#if defined(__GNUC__) || defined(__clang__)
#define VELMORA_HOST_API __attribute__((visibility("default")))
#else
#define VELMORA_HOST_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* What the game asks of the app. Every pointer may be null: that call then does nothing. The game
 * makes these calls on its main thread and expects no result; answers come later through the
 * entry points below. user_data is passed back unchanged as the first argument of each. */
typedef struct VelmoraHostCalls {
    void* user_data;
    void (*hideAdmobBanner)(void* user_data);
    void (*showAdmobBanner)(void* user_data);
    void (*showAdmobFullAd)(void* user_data);
    /* Answer later with velmora_on_admob_rewarded (when watched) and velmora_on_admob_rewarded_closed. */
    void (*showRewardedAd)(void* user_data);
    void (*hideFbLikeBtn)(void* user_data);
    /* Answer later with velmora_set_coin_package_price for packs 1 to 3. */
    void (*queryProductList)(void* user_data);
    /* Answer later with velmora_on_iap_item_consumed or velmora_on_iap_failed_to_consume. */
    void (*purchaseCoin)(void* user_data, const char* product_id);
    void (*logEventWithFirebase)(void* user_data, const char* event_name);
    void (*shareFacebookDialog)(void* user_data, const char* text);
    void (*showAchievementBoard)(void* user_data);
    void (*unlockAchievement)(void* user_data, const char* achievement_id);
    /* Answer velmora_exit_application when the player confirms. */
    void (*showConfirmDialog)(void* user_data);
    void (*vibrate)(void* user_data, int milliseconds);
} VelmoraHostCalls;

/* Makes the game call through this table from now on (the table is copied; a null table means
 * every call does nothing). Call it on the game's main thread, or before the game starts. */
VELMORA_HOST_API void velmora_host_install(const VelmoraHostCalls* calls);

/* The app's answers. Callable from any thread; each is acted on, in the order called, on the game's
 * main thread at its next frame. Answers sent before the game is running wait until it runs. */

/* A rewarded video was watched to the end and earns `reward` coins. */
VELMORA_HOST_API void velmora_on_admob_rewarded(int reward);
/* The rewarded video was closed (after velmora_on_admob_rewarded, or alone when cut short). */
VELMORA_HOST_API void velmora_on_admob_rewarded_closed(void);
/* The player confirmed leaving: the game ends. */
VELMORA_HOST_API void velmora_exit_application(void);
/* The store's display price of coin pack 1, 2 or 3; other pack numbers are ignored. */
VELMORA_HOST_API void velmora_set_coin_package_price(const char* price, int pack);
/* A coin pack was bought and consumed; product_id names it. */
VELMORA_HOST_API void velmora_on_iap_item_consumed(const char* product_id);
/* A purchase could not be completed. */
VELMORA_HOST_API void velmora_on_iap_failed_to_consume(void);
/* A rewarded video can now be shown / none can be shown. */
VELMORA_HOST_API void velmora_on_video_rewarded_ad_ready(void);
VELMORA_HOST_API void velmora_on_video_rewarded_ad_failed(void);

#ifdef __cplusplus
}
#endif

#endif /* VELMORA_HOST_H */
