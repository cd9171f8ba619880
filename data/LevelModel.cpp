/*
 * Holds the current level with its win and hit counts, and derives the spawn list and stars from
 * them. Set the level before asking for enemies, and the hit count before asking for stars. Asking
 * for enemies always reloads and reshuffles the list.
 */
#include "data/LevelModel.h"

#include <cassert>

#include "data/GameTables.h"
#include "util/GameLog.h"
#include "util/SingletonSlot.h"
#include "util/cuti.h"

LevelModel* LevelModel::getInstance() {
    return SingletonSlot<LevelModel>::get([] { return new LevelModel(); });
}

int LevelModel::getLevel() { return level_; }
void LevelModel::setLevel(int level) { level_ = level; }
int LevelModel::getWinLevelCount() { return winLevelCount_; }
void LevelModel::setWinLevelCount(int count) { winLevelCount_ = count; }
int LevelModel::getHitCount() { return hitCount_; }
void LevelModel::setHitCount(int count) { hitCount_ = count; }

void LevelModel::shuffle(std::vector<int>& list) { cuti::forwardShuffle(list); }

void LevelModel::loadLevelInfo() {
    logEnter("void LevelModel::loadLevelInfo()");
    int level = getLevel();
    // Callers keep the level in 1..100; an out-of-range one must not read past the table.
    assert(level >= 0 && level <= LEVEL_COUNT);
    // Where NDEBUG removes the assert, level 101 ends here with an empty list.
    if (level < 0 || level > LEVEL_COUNT) {
        enemies_.clear();
        return;
    }
    // Copied, so shuffling leaves the shared table untouched.
    enemies_ = LEVEL_ENEMY_TYPES[level];
    shuffle(enemies_);
}

std::vector<int> LevelModel::getLevelEnemyTypes() {
    loadLevelInfo();
    return enemies_;
}

int LevelModel::calculateStar() {
    int hits = getHitCount();
    if (hits <= 2) return 3;
    if (hits <= 4) return 2;
    return 1;
}
