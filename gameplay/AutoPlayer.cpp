/*
 * Plays a level without a person and reports how it went as one line of text. Attaching adds a
 * node to the scene, notes the level and the starting coins, sets the scene's hand-over observer
 * and schedules the frame update. Each update counts two cooldowns down and, while the fight is
 * running, looks for the nearest living enemy ahead and presses controls according to its distance
 * and health. When the level is handed over, the observer prints the result and ends the director.
 * The writer and the parser of that line share one format, so a change to either needs the same
 * change in the other.
 */
#include "gameplay/AutoPlayer.h"

#include <algorithm>
#include <cstdio>

#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/loop/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/base/ResetRegistry.h"
#include "gameplay/GameScene.h"
#include "gameplay/enemies/EnemyHeavy.h"
#include "gameplay/enemies/EnemyNinjaMelee.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/WeaponButton.h"

namespace {
// Both cooldowns count update calls, not time: 12 frames give five throws a second at 60 frames a
// second, but half that at 30.
constexpr int FRAMES_PER_SHOT = 12;    // five throws a second
constexpr int FRAMES_PER_WEAPON = 20;  // a loaded button at most three times a second
constexpr float SHOOT_RANGE = 6.0f;    // player widths ahead
constexpr float WEAPON_RANGE = 5.0f;
constexpr float JUMP_FROM = 2.2f, JUMP_TO = 2.9f;  // gap in player widths at which to jump
constexpr int BASIC_DAMAGE = 11;
constexpr int SURE_KILL_SHOTS = 2;  // what the throws in flight can still take off an enemy
bool& startFailed() {
    static ve::ResetValue<bool> failed("game: autoplayer's failed start", false);
    return failed.value();
}
}  // namespace

bool AutoPlayer::getIsStartFailed() { return startFailed(); }

AutoPlayer* AutoPlayer::attach(GameScene* scene) {
    if (!scene) return nullptr;
    AutoPlayer* player = new AutoPlayer();
    if (!player->initWithScene(scene)) {
        player->release();  // the one reference it was made with
        return nullptr;
    }
    player->autorelease();
    scene->addChild(player);
    return player;
}

bool AutoPlayer::initWithScene(GameScene* scene) {
    if (!ve::Node::init()) return false;
    scene_ = scene;
    level_ = LevelModel::getInstance()->getLevel();
    startCoins_ = UserModel::getInstance()->getCoin();
    // nearestAhead reads the player's sprite without a check, so a scene without a player must not
    // get as far as scheduleUpdate.
    if (!scene->getEntities().getPlayer()) {
        std::printf("level %d: cannot start\n", level_);
        std::fflush(stdout);
        std::fprintf(stderr, "velmora: level %d cannot start: the player's pictures are missing from the assets\n",
                     level_);
        startFailed() = true;
        ve::Director::getInstance()->end();
        // True although the level cannot run: attach still adds the node, which stays idle, and
        // callers learn of the failure from getIsStartFailed.
        return true;
    }
    // The observer is kept by GameScene rather than by this node, so it captures copies of the two
    // numbers instead of this.
    const int level = level_, startCoins = startCoins_;
    GameScene::setHandOverObserver([level, startCoins](GameScene& game, bool won) {
        Result result;
        result.level = level;
        result.won = won;
        result.stars = won ? LevelModel::getInstance()->calculateStar() : 0;
        result.seconds = game.getWaves().getElapsedTime();
        // Only the coins gained in this run: starting with 40 and ending with 63 gives 23.
        result.coins = UserModel::getInstance()->getCoin() - startCoins;
        result.timesHit = LevelModel::getInstance()->getHitCount();
        result.healthLeft =
            game.getEntities().getPlayer() ? std::max(game.getEntities().getPlayer()->getBlood(), 0) : 0;
        std::printf("%s\n", resultLine(result).c_str());
        std::fflush(stdout);
        GameScene::setHandOverObserver(nullptr);
        ve::Director::getInstance()->end();
    });
    scheduleUpdate();
    return true;
}

std::string AutoPlayer::resultLine(const Result& result) {
    char line[160];
    if (result.won) {
        std::snprintf(line, sizeof line, "level %d: won, %d %s, %.1f s, %d coins, %d hits, %d health", result.level,
                      result.stars, result.stars == 1 ? "star" : "stars", result.seconds, result.coins, result.timesHit,
                      result.healthLeft);
    } else {
        std::snprintf(line, sizeof line, "level %d: lost, %.1f s, %d coins, %d hits, %d health", result.level,
                      result.seconds, result.coins, result.timesHit, result.healthLeft);
    }
    return line;
}

// The line must match to its last character. %n stores how much was read and is not counted in
// sscanf's return value, so a full match is 7 fields plus consumed equal to the length; a trailing
// newline makes it fail. %7[a-z] leaves room for the terminator in starWord.
std::optional<AutoPlayer::Result> AutoPlayer::parseResultLine(const std::string& line) {
    Result result;
    char starWord[8] = {};
    int consumed = 0;
    const int length = static_cast<int>(line.size());
    if (std::sscanf(line.c_str(), "level %d: won, %d %7[a-z], %lf s, %d coins, %d hits, %d health%n", &result.level,
                    &result.stars, starWord, &result.seconds, &result.coins, &result.timesHit, &result.healthLeft,
                    &consumed) == 7 &&
        consumed == length) {
        result.won = true;
        return result;
    }
    // On a lost line the first scan stops at "won" with only the level read, so stars is still 0
    // and the level is simply read again here.
    consumed = 0;
    if (std::sscanf(line.c_str(), "level %d: lost, %lf s, %d coins, %d hits, %d health%n", &result.level,
                    &result.seconds, &result.coins, &result.timesHit, &result.healthLeft, &consumed) == 5 &&
        consumed == length) {
        return result;
    }
    return std::nullopt;
}

void AutoPlayer::update(float) {
    // The cooldowns also run down while the game is paused or the player is still running in.
    if (framesToShot_ > 0) --framesToShot_;
    if (framesToWeapon_ > 0) --framesToWeapon_;
    if (!scene_->getEntities().getIsNinjaFinishRunning() || scene_->getFlow().getIsPause() ||
        scene_->getFlow().getIsGameOver())
        return;
    decide();
}

// gap and walker are written only when an enemy is found. With the player at x 100 and 50 wide, an
// enemy at 250 has a gap of 3.
Ninja* AutoPlayer::nearestAhead(float* gap, bool* walker) const {
    Ninja* player = scene_->getEntities().getPlayer();
    const float x = player->getSprite()->getPositionX();
    const float width = player->getSprite()->getContentSize().width;
    Ninja* best = nullptr;
    auto consider = [&](Ninja* enemy, bool isWalker) {
        if (enemy->getWillDie() || enemy->getBlood() <= 0) return;
        const float g = (enemy->getSprite()->getPositionX() - x) / width;
        // Enemies behind are skipped, and on equal gaps the one found first stays.
        if (g < 0 || (best && g >= *gap)) return;
        best = enemy;
        *gap = g;
        *walker = isWalker;
    };
    for (int list = 0; list < MELEE_LIST_COUNT; ++list) {
        for (const auto& enemy : scene_->getEntities().getMeleeList(static_cast<MELEE_LIST>(list)))
            consider(enemy->getNinja(), true);
    }
    for (int list = 0; list < HEAVY_LIST_COUNT; ++list) {
        // Bats are shot at like the others but do not count as walkers, so decide never jumps for
        // them.
        const bool bat = list == BAT_SWORD_LIST || list == BAT_BOMB_LIST;
        for (const auto& enemy : scene_->getEntities().getHeavyList(static_cast<HEAVY_LIST>(list)))
            consider(enemy.get(), !bat);
    }
    return best;
}

void AutoPlayer::decide() {
    float gap = 0;
    bool walker = false;
    Ninja* target = nearestAhead(&gap, &walker);
    if (!target) return;
    if (gap < SHOOT_RANGE && framesToShot_ == 0) {
        scene_->pressControl(GameScene::CONTROL_SHOOT);
        framesToShot_ = FRAMES_PER_SHOT;
    }
    // Judged by full health, so a wounded heavy enemy still draws weapon fire.
    const bool heavy = target->getMaxBlood() > 30;
    if (heavy && gap < WEAPON_RANGE && framesToWeapon_ == 0) {
        for (int type = 0; type < WEAPON_BUTTON_COUNT; ++type) {
            WeaponButton* button = scene_->getHud().getWeaponButton(type);
            // The first button with an age above zero is pressed. If there is none, the cooldown
            // stays at zero and the next frame looks again.
            if (!button || button->getAge() <= 0) continue;
            scene_->pressControl(GameScene::CONTROL_WEAPON_0 + type);
            framesToWeapon_ = FRAMES_PER_WEAPON;
            break;
        }
    }
    // Two throws take 22, so an enemy with 22 health left is met with throws alone, while one with
    // 23 is jumped over.
    const bool unstoppable = target->getBlood() > SURE_KILL_SHOTS * BASIC_DAMAGE;
    if (walker && unstoppable && gap >= JUMP_FROM && gap <= JUMP_TO &&
        !scene_->getEntities().getPlayer()->getIsJumping()) {
        scene_->pressControl(GameScene::CONTROL_TAP);
    }
}
