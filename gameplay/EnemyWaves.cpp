// Enemy waves: the level's release schedule, making each enemy kind, and the enemies' events.
#include "gameplay/EnemyWaves.h"
#include "engine/base/ResetRegistry.h"

#include <algorithm>

#include "data/UserModel.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "engine/audio/AudioPlayer.h"
#include "gameplay/GameHud.h"
#include "gameplay/LevelEntities.h"
#include "gameplay/LevelStage.h"
#include "gameplay/enemies/EnemyBat.h"
#include "gameplay/enemies/EnemyBomber.h"
#include "gameplay/enemies/EnemyNinjaMelee.h"
#include "gameplay/entities/IntroNinja.h"
#include "gameplay/entities/Ninja.h"
#include "data/LevelModel.h"
#include "gameplay/enemies/EnemyHeavy.h"
#include "util/GameLog.h"
#include "util/cuti.h"

namespace {

using cuti::randomUnit;

// On a stage 1000 wide this puts a new enemy at x = 1200, beyond the visible width.
constexpr float SPAWN_X = 1.2f;          // of W
constexpr float SPAWN_Y = 0.5f;          // of H, before the enemy is moved to its height
constexpr float ENEMY_SPEED = 1.005f;    // of the ground's speed
constexpr float BAT_HEIGHT = 0.1f;       // of H
constexpr float SWORD_BAT_RISE = 0.25f;  // of its own height, above the bomb bat's line
constexpr float SWORD_BAT_VY = 0.01f;    // of H per frame
// Both pulls multiply the sword bat's rise speed: on a stage 1000 high that speed is 10, so the
// sword bat gets ay = -0.2 and the bomb bat -0.25.
constexpr float SWORD_BAT_PULL = 0.02f;
constexpr float BOMB_BAT_PULL = 0.025f;
constexpr const char* FLIGHT_SOUND = "bird_fly.mp3";

/// How one enemy kind is made and placed.
struct SpawnDef {
    const char* firstPicture;
    float sink;  ///< walkers: player y − sink × player height
    // Held as int because the melee and heavy lists are separate enums; spawnMelee and spawnHeavy
    // cast it back to the one they use.
    int list;    ///< MELEE_LIST for kinds 0-2, HEAVY_LIST for 3-12
};

// Indexed by enemy kind, so the row order has to match the cases in makeMelee and makeHeavy. The
// sink of kinds 0 to 4 has no effect: melee enemies stand at the player's y and both bats get a
// height of their own.
const SpawnDef SPAWN_DEFS[13] = {
    {"Enemy_Walk_00.png", 0, BLACK_LIST},
    {"Orange_Walk_00.png", 0, ORANGE_LIST},
    {"Red_Walk_00.png", 0, RED_LIST},
    {"BatBom_Fly_000.png", 0, BAT_BOMB_LIST},
    {"BatSword_Fly_00.png", 0, BAT_SWORD_LIST},
    {"Bomber_Walk_00.png", 0.5f, BOMBER_LIST},
    {"Onager_Walk_00.png", 0.5f, ONAGER_LIST},
    {"SkullStone_Walk_00.png", 0.5f, SKULL_STONE_LIST},
    {"Shieldman_Walk_00.png", 0.6f, SHIELD_MAN_LIST},
    {"Spearman_Walk_00.png", 0.5f, SPEAR_MAN_LIST},
    {"Warior_Walk_00.png", 0.6f, WARRIOR_LIST},
    {"Giant_Walk_00.png", 0.5f, GIANT_LIST},
    {"Bos_Walk_00.png", 0.5f, BOSS_LIST},
};

/// Makes a heavier enemy of the kind at (x, y) with speed (0, vy); null for a missing picture.
std::unique_ptr<EnemyHeavy> makeHeavy(int kind, const std::string& file, float x, float y, float vy) {
    switch (kind) {
        case 3: return EnemyBatBomb::initWithFileAndPosAndVel(file, x, y, 0, vy);
        case 4: return EnemyBatSword::initWithFileAndPosAndVel(file, x, y, 0, vy);
        case 5: return EnemyBomber::initWithFileAndPosAndVel(file, x, y, 0, vy);
        case 6: return EnemyOnager::initWithFileAndPosAndVel(file, x, y, 0, vy);
        case 7: return EnemySkullStone::initWithFileAndPosAndVel(file, x, y, 0, vy);
        case 8: return EnemyShieldMan::initWithFileAndPosAndVel(file, x, y, 0, vy);
        case 9: return EnemySpearMan::initWithFileAndPosAndVel(file, x, y, 0, vy);
        case 10: return EnemyWarrior::initWithFileAndPosAndVel(file, x, y, 0, vy);
        case 11: return EnemyGiant::initWithFileAndPosAndVel(file, x, y, 0, vy);
        case 12: return EnemyBoss::initWithFileAndPosAndVel(file, x, y, 0, vy);
        default: return nullptr;
    }
}

/// Makes a melee controller of the kind for the ninja, with the scene as its delegate.
std::unique_ptr<EnemyNinjaMelee> makeMelee(int kind, std::unique_ptr<Ninja> ninja, EnemyWaves* waves) {
    // Each case keeps the concrete type until setDelegate has been called, and only then converts
    // to the base pointer. The default case serves kind 2, as spawnEnemy sends just 0 to 2 here.
    switch (kind) {
        case 0: {
            std::unique_ptr<EnemyNinjaBlack> enemy = EnemyNinjaBlack::initWithNinja(std::move(ninja));
            enemy->setDelegate(waves);
            return enemy;
        }
        case 1: {
            std::unique_ptr<EnemyNinjaOrange> enemy = EnemyNinjaOrange::initWithNinja(std::move(ninja));
            enemy->setDelegate(waves);
            return enemy;
        }
        default: {
            std::unique_ptr<EnemyNinjaRed> enemy = EnemyNinjaRed::initWithNinja(std::move(ninja));
            enemy->setDelegate(waves);
            return enemy;
        }
    }
}

unsigned startFlightSound() { return ve::AudioPlayer::getInstance().playEffect(FLIGHT_SOUND, true, 1.0f, 0.0f, 1.0f); }

// The static inside the function is built on first use, and the returned reference lets the setter
// and levelEnemyTypes share one value.
EnemyWaves::EnemyTypesSource& enemyTypesSource() {
    static ve::ResetValue<EnemyWaves::EnemyTypesSource> source("game: injected enemy kinds");
    return source.value();
}

int& stressEnemyCount() {
    static ve::ResetValue<int> count("game: stress enemies", 0);
    return count.value();
}

/// The level's enemy kinds: the injected source, else LevelModel's shuffled list.
std::vector<int> levelEnemyTypes() {
    // An empty std::function tests false, so setting an empty source brings LevelModel's list
    // back.
    if (enemyTypesSource()) return enemyTypesSource()();
    return LevelModel::getInstance()->getLevelEnemyTypes();
}

}  // namespace

void EnemyWaves::setEnemyTypesSource(EnemyTypesSource source) { enemyTypesSource() = std::move(source); }
void EnemyWaves::setStressEnemyCount(int count) { stressEnemyCount() = std::max(count, 0); }

EnemyWaves::EnemyWaves(const LevelStage& stage, LevelEntities& entities, GameHud& hud)
    : stage_(stage), entities_(entities), hud_(hud), userModel_(UserModel::getInstance()) {}

float EnemyWaves::getProgress() const {
    // With no release time, as before loadLevelInfo, the level counts as complete. Otherwise 15 s
    // of 60 gives 0.25, and 75 s of 60 is cut to 1 below.
    float p = totalLevelTime_ > 0 ? static_cast<float>(elapsedTime_ / static_cast<double>(totalLevelTime_)) : 1.0f;
    return p > 1 ? 1 : p;
}

float EnemyWaves::getEnemyDelayTime(int n, float) {
    // n / 2 is an integer division, so the extra grows by 0.25 for every second n and stops at 2
    // from n = 16. With a random value of 0.4, n = 1 gives 0.2 + 1.25 + 0 = 1.45 and n = 6 gives
    // 2.2.
    return randomUnit() * 0.5f + 1.25f + std::min(static_cast<float>(n / 2) * 0.25f, 2.0f);
}

// Fills enemyTypes_ and enemyDelays_ side by side: entry i of one belongs to entry i of the other,
// and generateNinja relies on that pairing.
void EnemyWaves::loadLevelInfo() {
    logEnter("void EnemyWaves::loadLevelInfo()");
    enemyTypes_ = levelEnemyTypes();
    totalLevelEnemy_ = static_cast<int>(enemyTypes_.size());
    killedLEvelEnemy_ = 0;
    enemyDelays_.clear();
    totalLevelTime_ = 0;
    for (std::size_t i = 0; i < enemyTypes_.size(); ++i) {
        float d = getEnemyDelayTime(1, 1.0f);
        enemyDelays_.push_back(d);
        totalLevelTime_ += d;
    }
    GAME_LOG("total time: %f", totalLevelTime_);
    // Has to follow the assignment of totalLevelEnemy_ above, which would otherwise overwrite the
    // extra enemies added to it.
    spawnStressEnemies();
    // An empty list would never end the level: count it as released at once.
    if (enemyDelays_.empty()) {
        isAllEnemyAdded_ = true;
        return;
    }
    startSpawnTimer(enemyDelays_.front());
}

void EnemyWaves::spawnStressEnemies() {
    const int count = stressEnemyCount();
    if (count <= 0 || enemyTypes_.empty()) return;
    // Goes round the list without using it up: kinds 0, 3, 5 and a count of 5 release 0, 3, 5, 0,
    // 3, and the normal schedule still has its three.
    for (int i = 0; i < count; ++i) spawnEnemy(enemyTypes_[static_cast<std::size_t>(i) % enemyTypes_.size()]);
    // They count towards the level, so it still ends when every enemy is down.
    totalLevelEnemy_ += count;
}

void EnemyWaves::startSpawnTimer(float delay) {
    // The callback captures this, so the object must outlive the timer or stop it first. A
    // negative delay, possible when resuming, becomes 0.
    ve::Action* timer = stage_.node->runAction(ve::Sequence::create(
        {ve::DelayTime::create(std::max(delay, 0.0f)), ve::CallFunc::create([this] { generateNinja(0); })}));
    timer->setTag(TAG_SPAWN_TIMER);
}

// Releases one enemy per call and arms the timer for the next, so a single release is pending at a
// time. With kinds {0, 3} and delays {1.4, 1.6}, kind 0 comes after 1.4 s and kind 3 another 1.6 s
// later.
void EnemyWaves::generateNinja(float) {
    if (enemyTypes_.empty()) {
        isAllEnemyAdded_ = true;
        return;
    }
    hud_.updateLevelProgress(getProgress());
    int kind = enemyTypes_.front();
    enemyTypes_.erase(enemyTypes_.begin());
    // Both fronts go together, so the front delay is again the one belonging to the front kind
    // when the next timer starts.
    enemyDelays_.erase(enemyDelays_.begin());
    spawnEnemy(kind);
    if (enemyTypes_.empty()) {
        isAllEnemyAdded_ = true;
    } else {
        startSpawnTimer(enemyDelays_.front());
        // This holds the time already waited, not the time left. It restarts with each new timer
        // so that resumeSpawnTimer subtracts only what this delay has used.
        waitTimeLeft_ = 0;
    }
}

void EnemyWaves::spawnEnemy(int kind) {
    // Keeps the index inside the 13 rows of SPAWN_DEFS. An unknown kind releases nothing, while
    // generateNinja still goes on to the next one.
    if (kind < 0 || kind > 12) return;
    float playerY = entities_.getPlayer()->getY();
    float v = ENEMY_SPEED * stage_.groundSpeed();
    if (kind <= 2) {
        spawnMelee(kind, playerY, v);
    } else {
        spawnHeavy(kind, playerY, v);
    }
}

void EnemyWaves::spawnMelee(int kind, float playerY, float v) {
    const SpawnDef& def = SPAWN_DEFS[kind];
    std::unique_ptr<Ninja> made = Ninja::initWithFileAndPosAndVel(def.firstPicture, SPAWN_X * stage_.visibleSize.width,
                                                                  SPAWN_Y * stage_.visibleSize.height, 0, 0);
    if (!made) return;
    // The unique_ptr moves into the controller two lines down, so the plain pointer is what the
    // later steps use.
    Ninja* ninja = made.get();
    ninja->setEnemyDelegate(this);
    std::unique_ptr<EnemyNinjaMelee> enemy = makeMelee(kind, std::move(made), this);
    stage_.node->addChild(ninja->getSprite(), 0);
    ninja->setY(playerY);
    // The ninja's own y and the sprite's position are set separately, and both must leave the
    // spawn height for the player's line.
    ninja->getSprite()->setPosition(ninja->getX(), playerY);
    enemy->setV0(v);
    enemy->walk();
    // The list takes ownership here, so the local enemy is empty afterwards.
    entities_.addMelee(static_cast<MELEE_LIST>(def.list), std::move(enemy));
}

void EnemyWaves::spawnHeavy(int kind, float playerY, float v) {
    const SpawnDef& def = SPAWN_DEFS[kind];
    const float w = stage_.visibleSize.width, h = stage_.visibleSize.height;
    const bool swordBat = kind == 4;
    // The sword bat's sound starts before the bat exists, so a failed creation has to stop it
    // again. An id of 0 is treated as no sound.
    unsigned soundId = swordBat ? startFlightSound() : 0;
    std::unique_ptr<EnemyHeavy> owned(
        makeHeavy(kind, def.firstPicture, SPAWN_X * w, SPAWN_Y * h, swordBat ? SWORD_BAT_VY * h : 0));
    EnemyHeavy* enemy = owned.get();
    if (!enemy) {
        if (soundId) ve::AudioPlayer::getInstance().stopEffect(soundId);
        return;
    }
    enemy->setEnemyDelegate(this);
    stage_.node->addChild(enemy->getSprite(), 0);
    float playerHeight = entities_.getPlayer()->getSprite()->getContentSize().height;
    // Lowers larger walkers against the player: with the player at y = 200, 100 high, a sink of
    // 0.6 gives 140.
    float y = playerY - def.sink * playerHeight;
    if (kind == 3) {
        static_cast<EnemyBatBomb*>(enemy)->setAY(-(SWORD_BAT_VY * h) * BOMB_BAT_PULL);
        y = BAT_HEIGHT * h;
    } else if (swordBat) {
        // On a stage 1000 high, a bat 80 high flies at 100 + 20 = 120, where the bomb bat has 100.
        y = BAT_HEIGHT * h + SWORD_BAT_RISE * enemy->getSprite()->getContentSize().height;
        static_cast<EnemyBatSword*>(enemy)->setAY(-(SWORD_BAT_VY * h) * SWORD_BAT_PULL);
    }
    enemy->setY(y);
    enemy->getSprite()->setPosition(enemy->getX(), y);
    enemy->setV0(v);
    enemy->walk();
    entities_.addHeavy(static_cast<HEAVY_LIST>(def.list), std::move(owned));
    // The bomb bat's sound starts only once the bat is made, so it needs no clean-up on failure.
    // The plain pointer still serves after the move, since moving a unique_ptr leaves its object
    // where it is.
    if (kind == 3) static_cast<EnemyBatBomb*>(enemy)->setSoundID(startFlightSound());
    if (swordBat) static_cast<EnemyBatSword*>(enemy)->setSoundID(soundId);
}

// Takes the sprite off the stage and flags the ninja as dead, but removes nothing from the
// entities' lists. Coins and the kill count belong to onEnemyDied.
void EnemyWaves::markMeleeDone(EnemyNinjaMelee* enemy) {
    Ninja* ninja = enemy ? enemy->getNinja() : nullptr;
    if (!ninja) return;
    ninja->getSprite()->removeFromParent();
    ninja->setIsDie(true);
}

void EnemyWaves::onBlackDie(EnemyNinjaBlack* enemy) { markMeleeDone(enemy); }
void EnemyWaves::onOrangeDie(EnemyNinjaOrange* enemy) { markMeleeDone(enemy); }
void EnemyWaves::onRedDie(EnemyNinjaRed* enemy) { markMeleeDone(enemy); }

void EnemyWaves::onEnemyDied(Ninja* enemy) {
    if (!enemy) return;
    int coins = enemy->getCoin();
    // The profile gets the whole sum at once; the flying coins only let the counter catch up with
    // it.
    userModel_->addCoins(coins);
    ve::Sprite* sprite = enemy->getSprite();
    // The height of the sprite's middle, whatever its anchor: at y = 100 and 80 high, an anchor of
    // 0 gives 140 and an anchor of 0.5 gives 100.
    float y = sprite->getPositionY() + (0.5f - sprite->getAnchorPoint().y) * sprite->getContentSize().height;
    hud_.addCoinFlyingAnimation(sprite->getPositionX(), y, coins, 1);
    ++killedLEvelEnemy_;
}

void EnemyWaves::stopSpawnTimer() { stage_.node->stopActionByTag(TAG_SPAWN_TIMER); }

void EnemyWaves::resumeSpawnTimer() {
    // The timer's remainder: the pending delay less the time it had already run.
    stopSpawnTimer();
    // The front delay stays whole and waitTimeLeft_ keeps counting across pauses. A delay of 1.6
    // stopped after 1.0 resumes with 0.6; stopped again 0.2 later, it resumes with 1.6 - 1.2 =
    // 0.4. An empty list has nothing left to release.
    if (!enemyDelays_.empty()) startSpawnTimer(enemyDelays_.front() - waitTimeLeft_);
}
