// The game scene's per-frame step, nearness and the taps that make the player jump.
#include "engine/scene/Sprite.h"
#include "gameplay/GameSceneInternal.h"
#include "gameplay/enemies/EnemyHeavy.h"
#include "gameplay/enemies/EnemyNinjaMelee.h"
#include "gameplay/entities/GameItem.h"
#include "gameplay/entities/IntroNinja.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/NinjaWeapon.h"
#include "gameplay/world/BackgroundLayer.h"
#include "gameplay/world/PlatformLayer.h"

namespace {
constexpr double ENTRY_RUN_END = 0.15;  // of W
constexpr float NEAR_DISTANCE = 1.1f;   // player widths

// Keeps the entries for which keep() is true, in order; keep() sees every entry once. An owned
// entry that is not kept is deleted at once; a view's entry is only forgotten.
template <class Entry, class Keep>
void sweep(std::vector<Entry>& list, Keep keep) {
    std::vector<Entry> visiting;
    visiting.swap(list);
    for (Entry& entry : visiting) {
        if (keep(*entry)) {
            list.push_back(std::move(entry));
        } else {
            entry = Entry{};
        }
    }
}
}  // namespace

void GameScene::update(float dt) {
    elapsedTime_ += static_cast<double>(dt);
    updateLevelProgress();
    waitTimeLeft_ += dt;
    stepCoins();
    stepEntryRun();
    sweep(ninjaList_, [](const Ninja& ninja) { return !ninja.getIsDie(); });
    stepWeapons();
    int found = stepMeleeEnemies();
    found += stepHeavyEnemies();
    if (isAllEnemyAdded_ && found == 0) {
        unscheduleUpdate();
        onLevelComplete();
        return;
    }
    autosave_.step(userModel_, dt);
}

void GameScene::stepCoins() {
    sweep(itemList_, [](GameItem& item) {
        item.update();
        ve::Sprite* sprite = item.getSprite();
        if (static_cast<float>(item.getX()) >= -(sprite->getContentSize().width * sprite->getScaleX())) return true;
        sprite->stopAllActions();
        sprite->unscheduleAllCallbacks();
        sprite->removeFromParentAndCleanup(false);
        return false;
    });
}

void GameScene::stepEntryRun() {
    Ninja* player = getPlayer();
    if (static_cast<double>(player->getX()) >= ENTRY_RUN_END * static_cast<double>(visibleSize_.width)) {
        if (platformLayer_) platformLayer_->scheduleUpdate();
        if (bgLayer_) bgLayer_->scheduleUpdate();
        isNinjaFinishRunning_ = true;
        float groundSpeed = platformLayer_ ? platformLayer_->getVX() : 0.0f;
        for (const auto& item : itemList_) item->setVX(groundSpeed);
    } else {
        introNinja_->update();
    }
}

void GameScene::stepWeapons() {
    sweep(weaponList_, [](NinjaWeapon& weapon) {
        if (!weapon.update()) return true;
        if (weapon.getItem() && weapon.getItem()->getSprite()) weapon.getItem()->getSprite()->removeFromParent();
        return false;
    });
}

namespace {
// One sweep over enemy lists: drop (then delete) the dead, step the living and let the near ones
// attack. Returns how many entries it found (dropped ones included).
template <class Enemy, std::size_t N, class NinjaOf, class Drop>
int sweepEnemies(std::array<GameScene::OwnedList<Enemy>, N>& lists, const GameScene& scene, NinjaOf ninjaOf,
                 Drop drop) {
    int found = 0;
    for (auto& list : lists) {
        found += static_cast<int>(list.size());
        sweep(list, [&](Enemy& enemy) {
            Ninja* ninja = ninjaOf(enemy);
            if (ninja->getIsDie()) {
                drop(enemy);
                return false;
            }
            if (ninja->getBlood() > 0) {
                enemy.update();
                if (scene.isEnemyNearBy(ninja)) enemy.attack();
            }
            return true;
        });
    }
    return found;
}
}  // namespace

int GameScene::stepMeleeEnemies() {
    // A melee enemy's picture left the stage when it was handed over (onBlackDie and the others).
    return sweepEnemies(meleeLists_, *this, [](EnemyNinjaMelee& enemy) { return enemy.getNinja(); },
                        [this](EnemyNinjaMelee& enemy) { unlistMeleeNinja(enemy); });
}

int GameScene::stepHeavyEnemies() {
    return sweepEnemies(heavyLists_, *this, [](EnemyHeavy& enemy) -> Ninja* { return &enemy; },
                        [](EnemyHeavy& enemy) { enemy.getSprite()->removeFromParent(); });
}

void GameScene::unlistMeleeNinja(const EnemyNinjaMelee& enemy) {
    std::erase(ninjaList_, enemy.getNinja());
}

bool GameScene::isEnemyNearBy(Ninja* enemy) const {
    Ninja* player = getPlayer();
    if (!enemy || !player) return false;
    ve::Sprite* me = player->getSprite();
    return enemy->getSprite()->getPositionX() - me->getPositionX() <= NEAR_DISTANCE * me->getContentSize().width;
}

ve::Vec2 GameScene::getNinjaPos() const {
    Ninja* player = getPlayer();
    return player ? player->getSprite()->getPosition() : ve::Vec2::ZERO;
}

void GameScene::onGestureSwipe(GESTURE_DIRECTION direction) {
    if (direction != SINGLE_TOUCH || !isNinjaFinishRunning_ || isPause_) return;
    if (Ninja* player = getPlayer()) player->jump();
}

void GameScene::onFirstKeyClick() {
    if (!isGameOver_) onPauseBtn();
}

void GameScene::onDoubleKey() {}
