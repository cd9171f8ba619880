#include "data/LevelModel.h"

#include <cassert>
#include <cstdlib>
#include <utility>

#include "data/GameTables.h"
#include "util/GameLog.h"

LevelModel* LevelModel::getInstance() {
    static LevelModel* instance = new LevelModel();
    return instance;
}

int LevelModel::getLevel() { return level_; }
void LevelModel::setLevel(int level) { level_ = level; }
int LevelModel::getWinLevelCount() { return winLevelCount_; }
void LevelModel::setWinLevelCount(int count) { winLevelCount_ = count; }
int LevelModel::getHitCount() { return hitCount_; }
void LevelModel::setHitCount(int count) { hitCount_ = count; }

void LevelModel::shuffle(std::vector<int>& list) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        std::size_t j = static_cast<std::size_t>(std::rand()) % (i + 1);
        if (j != i) std::swap(list[i], list[j]);
    }
}

void LevelModel::loadLevelInfo() {
    GAME_LOG_ENTER();
    int level = getLevel();
    // Callers keep the level in 1..100; an out-of-range one must not read past the table.
    assert(level >= 0 && level <= LEVEL_COUNT);
    if (level < 0 || level > LEVEL_COUNT) {
        enemies_.clear();
        return;
    }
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
