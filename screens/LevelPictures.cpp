#include "screens/LevelPictures.h"

#include <algorithm>

#include "data/GameTables.h"
#include "engine/loop/Director.h"
#include "engine/render/TextureCache.h"
#include "gameplay/world/SceneryTheme.h"

namespace {

/// prefix + n + ".png" for n in [first, last].
void addRun(std::vector<std::string>& names, const std::string& prefix, int first, int last) {
    // Both ends are included and n gets no leading zeros, so the prefix has to bring them:
    // "Run_00" from 0 to 7 gives Run_000.png to Run_007.png.
    for (int n = first; n <= last; ++n) names.push_back(prefix + std::to_string(n) + ".png");
}

/// What the game scene draws whatever the level's look: HUD, weapons and their buttons,
/// coins, blood, explosions and the player.
std::vector<std::string> buildPlayPictures() {
    std::vector<std::string> names = {
        "pause_btn.png", "blood_bg.png", "blood_slide.png", "coin_bg.png", "loading_bar.png", "destination_flag.png",
        "enemy_blood_red.png", "enemy_blood_blue.png", "weapon_btn_black.png",
        // weapons and their buttons
        "Blast.png", "Bullet_1.png", "Bullet_2.png", "Bullet_3.png", "Laser.png", "rocket_0.png", "rocket_1.png",
        "rocket_2.png", "Bullet_1_btn.png", "Bullet_2_btn.png", "Bullet_3_btn.png", "Laser_btn.png", "rocket_0_btn.png",
        "Bullet_1_btn_disable.png", "Bullet_2_btn_disable.png", "Bullet_3_btn_disable.png", "Laser_btn_disable.png",
        "rocket_0_btn_disable.png",
        // coins, blood and the particles' picture
        "Coin_01_35pc.png", "blood.png", "star_particle.png"};
    addRun(names, "Weapon_00", 0, 4);
    addRun(names, "Coin_0", 1, 4);
    addRun(names, "EXPLOSIONS", 1, 7);
    addRun(names, "Run_00", 0, 7);
    addRun(names, "small_Run_00", 0, 7);
    addRun(names, "Jump_00", 0, 5);
    addRun(names, "Die_00", 0, 9);
    return names;
}

/// What the pop-ups and the level-complete screen draw (its scenery is the day look).
std::vector<std::string> buildLaterPictures() {
    std::vector<std::string> names = {
        // pop-ups
        "popup_bg.png", "popup_bg_super_width.png", "empty_btn.png",
        // stars and buttons
        "none_star.png", "win_star_6.png", "win_star_bg_empty.png", "cup_btn.png", "exit_x_btn.png", "facebook_btn.png",
        "home_btn.png", "play_video_btn.png", "play_video_btn_disable.png", "plus_btn.png", "restart_btn.png",
        "right_btn.png", "setting_btn.png", "shop_btn.png", "star_btn.png", "cup_btn_big.png", "fb_btn_big.png",
        "home_btn_big.png", "replay_btn_big.png", "setting_btn_big.png", "shop_btn_big.png"};
    for (const std::string& name : sceneryThemePictures(daySceneryTheme())) names.push_back(name);
    return names;
}

void addMissing(std::vector<std::string>& names, const std::vector<std::string>& more) {
    for (const std::string& name : more)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

std::vector<std::string> buildScenePictures() {
    std::vector<std::string> names = buildPlayPictures();
    addMissing(names, buildLaterPictures());
    return names;
}

}  // namespace

const std::vector<std::string>& levelScenePictures() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> names = buildScenePictures();
    return names;
}

namespace {

/// The level's look, then what the game scene draws whatever the look.
std::vector<std::string> playPicturesOf(int level) {
    std::vector<std::string> names = sceneryThemePictures(sceneryThemeForLevel(level));
    addMissing(names, buildPlayPictures());
    return names;
}

}  // namespace

std::vector<std::string> levelScenePicturesOf(int level) {
    // What play draws first, then what only follows it: pictures are readied for drawing in this
    // order while the budget for that has room, so a large window's copies go to play.
    std::vector<std::string> names = playPicturesOf(level);
    addMissing(names, buildLaterPictures());
    return names;
}

std::vector<std::string> levelPictures(int level, const std::vector<int>& kinds) {
    std::vector<std::string> names = playPicturesOf(level);
    std::vector<int> seen;
    for (int kind : kinds) {
        if (kind < 0 || kind >= static_cast<int>(ENEMY_TEXTURE_FILES.size())) continue;
        if (std::find(seen.begin(), seen.end(), kind) != seen.end()) continue;
        seen.push_back(kind);
        names.insert(names.end(), ENEMY_TEXTURE_FILES[kind].begin(), ENEMY_TEXTURE_FILES[kind].end());
    }
    addMissing(names, buildLaterPictures());
    return names;
}

void decodeLevelPictures(int level, const std::vector<int>& kinds) {
    ve::TextureCache* cache = ve::Director::getInstance()->getTextureCache();
    if (!cache) return;
    for (const std::string& name : levelPictures(level, kinds)) cache->addImageAsync(name, nullptr);
    cache->waitForAsyncDecodes();
    cache->processAsyncCompletions();
}
