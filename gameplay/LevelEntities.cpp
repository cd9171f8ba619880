/*
 * Keeps a level's entities in owning lists and steps them by sweeps that rebuild each list from
 * the entries worth keeping. Entities come in through the add methods, are stepped and dropped by
 * the step methods, and are looked up by sprite in between. Melee ninjas are also listed in
 * ninjaList_, which owns nothing, so a ninja must leave it before its controller is deleted.
 * Sprites are reached through their entities, so a sprite is taken off the stage before its entity
 * goes.
 */
#include "gameplay/LevelEntities.h"

#include "engine/scene/Sprite.h"
#include "gameplay/enemies/EnemyHeavy.h"
#include "gameplay/enemies/EnemyNinjaMelee.h"
#include "gameplay/entities/GameItem.h"
#include "gameplay/entities/IntroNinja.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/NinjaWeapon.h"

namespace {

// Applied to the player sprite's content width: at width 100, enemies up to 110 ahead count as
// near.
constexpr float NEAR_DISTANCE = 1.1f;  // player widths

// Keeps the entries for which keep() is true, in order; keep() sees every entry once. An owned
// entry that is not kept is deleted at once; a view's entry is only forgotten.
template <class Entry, class Keep>
void sweep(std::vector<Entry>& list, Keep keep) {
    // The entries are moved out first, so keep() may add to the list without upsetting this loop.
    // Such additions stay listed but are not visited in this sweep. Until the loop ends, the list
    // holds only what has been kept or added so far.
    std::vector<Entry> visiting;
    visiting.swap(list);
    for (Entry& entry : visiting) {
        if (keep(*entry)) {
            list.push_back(std::move(entry));
        } else {
            // Resetting a unique_ptr deletes its entity here, not when the whole sweep ends;
            // resetting a raw pointer just nulls it.
            entry = Entry{};
        }
    }
}

// One sweep over enemy lists: drop (then delete) the dead, step the living and let the near ones
// attack. Returns how many entries it found (dropped ones included).
template <class Enemy, std::size_t N, class NinjaOf, class Drop>
int sweepEnemies(std::array<LevelEntities::OwnedList<Enemy>, N>& lists, const LevelEntities& entities, NinjaOf ninjaOf,
                 Drop drop) {
    // Counted before anything is dropped: three entries with one dead return 3, and 2 on the next
    // sweep. Zero therefore first appears one sweep after the last enemy was dropped.
    int found = 0;
    for (auto& list : lists) {
        found += static_cast<int>(list.size());
        sweep(list, [&](Enemy& enemy) {
            Ninja* ninja = ninjaOf(enemy);
            if (ninja->getIsDie()) {
                // The enemy still exists here; sweep deletes it only after false is returned.
                drop(enemy);
                return false;
            }
            // An enemy without health that is not yet marked dead stays listed and counted, but is
            // neither stepped nor allowed to attack.
            if (ninja->getBlood() > 0) {
                enemy.update();
                if (entities.isEnemyNearBy(ninja)) enemy.attack();
            }
            return true;
        });
    }
    return found;
}

// Takes an entity's sprite off the stage for good, its actions stopped.
void detachSprite(ve::Sprite* sprite) {
    if (!sprite) return;
    // Stopped explicitly, because the removal below is asked not to clean up.
    sprite->stopAllActions();
    sprite->removeFromParentAndCleanup(false);
}

}  // namespace

// Defined here and not in the header, because the unique_ptr members need the complete entity
// types, which the header only declares.
LevelEntities::LevelEntities() = default;

LevelEntities::~LevelEntities() {
    removePlayer();
    for (const auto& weapon : weaponList_) {
        if (weapon->getItem()) detachSprite(weapon->getItem()->getSprite());
    }
    weaponList_.clear();
    for (const auto& item : itemList_) detachSprite(item->getSprite());
    itemList_.clear();
    // Emptied before the melee lists, whose controllers own the ninjas it points to.
    ninjaList_.clear();
    for (auto& list : meleeLists_) {
        for (const auto& enemy : list) {
            if (enemy->getNinja()) detachSprite(enemy->getNinja()->getSprite());
        }
        list.clear();
    }
    for (auto& list : heavyLists_) {
        for (const auto& enemy : list) detachSprite(enemy->getSprite());
        list.clear();
    }
}

Ninja* LevelEntities::getPlayer() const { return introNinja_ ? introNinja_->getNinja() : nullptr; }

void LevelEntities::removePlayer() {
    if (Ninja* player = getPlayer()) detachSprite(player->getSprite());
    introNinja_.reset();
}

// With a player 100 wide at x 200, an enemy at 300 is near (100 <= 110) and one at 320 is not.
// Without a player nothing is near, so sweepEnemies goes on stepping enemies but none attacks.
bool LevelEntities::isEnemyNearBy(Ninja* enemy) const {
    Ninja* player = getPlayer();
    if (!enemy || !player) return false;
    ve::Sprite* me = player->getSprite();
    return enemy->getSprite()->getPositionX() - me->getPositionX() <= NEAR_DISTANCE * me->getContentSize().width;
}

ve::Vec2 LevelEntities::getNinjaPos() const {
    Ninja* player = getPlayer();
    return player ? player->getSprite()->getPosition() : ve::Vec2::ZERO;
}

void LevelEntities::setIntroNinja(std::unique_ptr<IntroNinja> player) { introNinja_ = std::move(player); }

void LevelEntities::addWeapon(std::unique_ptr<NinjaWeapon> weapon) { weaponList_.push_back(std::move(weapon)); }

void LevelEntities::addCoin(std::unique_ptr<GameItem> coin) { itemList_.push_back(std::move(coin)); }

void LevelEntities::addHeavy(HEAVY_LIST list, std::unique_ptr<EnemyHeavy> enemy) {
    heavyLists_[list].push_back(std::move(enemy));
}

void LevelEntities::addMelee(MELEE_LIST list, std::unique_ptr<EnemyNinjaMelee> enemy) {
    // The ninja is taken before the move below, which leaves enemy null. Both the controller and
    // its ninja must exist, as later lookups and sweeps use them unchecked.
    ninjaList_.push_back(enemy->getNinja());
    meleeLists_[list].push_back(std::move(enemy));
}

int LevelEntities::countEnemies() const {
    std::size_t n = 0;
    for (const auto& list : meleeLists_) n += list.size();
    for (const auto& list : heavyLists_) n += list.size();
    return static_cast<int>(n);
}

// Searches the view, so a ninja already dropped by forgetDeadNinjas is no longer found, even while
// its controller is still listed.
Ninja* LevelEntities::findMeleeNinja(const ve::Node* sprite) const {
    for (Ninja* ninja : ninjaList_) {
        if (ninja->getSprite() == sprite) return ninja;
    }
    return nullptr;
}

// The result is borrowed and stays valid only until stepHeavyEnemies drops that enemy.
EnemyHeavy* LevelEntities::findHeavy(const ve::Node* sprite) const {
    for (const auto& list : heavyLists_) {
        for (const auto& heavy : list) {
            if (heavy->getSprite() == sprite) return heavy.get();
        }
    }
    return nullptr;
}

// Either kind of callback may be empty and is then skipped; visit runs before the kind's own
// callback. The callbacks must not add or remove enemies, since the lists are being iterated
// directly.
void LevelEntities::forEachLivingEnemy(const std::function<void(Ninja*)>& visit,
                                       const std::function<void(EnemyNinjaMelee*)>& melee,
                                       const std::function<void(EnemyHeavy*)>& heavy) const {
    for (const auto& list : meleeLists_) {
        for (const auto& enemy : list) {
            if (enemy->getNinja()->getWillDie()) continue;
            if (visit) visit(enemy->getNinja());
            if (melee) melee(enemy.get());
        }
    }
    for (const auto& list : heavyLists_) {
        for (const auto& enemy : list) {
            if (enemy->getWillDie()) continue;
            if (visit) visit(enemy.get());
            if (heavy) heavy(enemy.get());
        }
    }
}

void LevelEntities::stopBatSounds() const {
    for (HEAVY_LIST list : {BAT_BOMB_LIST, BAT_SWORD_LIST}) {
        for (const auto& bat : heavyLists_[list]) bat->stopFlightSound();
    }
}

void LevelEntities::stepCoins() {
    sweep(itemList_, [](GameItem& item) {
        item.update();
        ve::Sprite* sprite = item.getSprite();
        // A coin stays until it is more than its scaled width past the left edge: 40 wide at scale
        // 0.5, it is kept at x -20 and dropped at -21.
        if (static_cast<float>(item.getX()) >= -(sprite->getContentSize().width * sprite->getScaleX())) return true;
        sprite->stopAllActions();
        sprite->unscheduleAllCallbacks();
        sprite->removeFromParentAndCleanup(false);
        return false;
    });
}

void LevelEntities::setCoinSpeed(float vx) {
    for (const auto& item : itemList_) item->setVX(vx);
}

void LevelEntities::forgetDeadNinjas() {
    // Only the pointer goes; the controller keeps the ninja until stepMeleeEnemies finds it dead.
    sweep(ninjaList_, [](const Ninja& ninja) { return !ninja.getIsDie(); });
}

void LevelEntities::stepWeapons() {
    sweep(weaponList_, [](NinjaWeapon& weapon) {
        // A true result from update() means the projectile is done, the reverse of what sweep
        // expects from keep().
        if (!weapon.update()) return true;
        if (weapon.getItem() && weapon.getItem()->getSprite()) weapon.getItem()->getSprite()->removeFromParent();
        return false;
    });
}

int LevelEntities::stepMeleeEnemies() {
    // A melee enemy's picture left the stage when it was handed over (onBlackDie and the others).
    return sweepEnemies(
        meleeLists_, *this, [](EnemyNinjaMelee& enemy) { return enemy.getNinja(); },
        [this](EnemyNinjaMelee& enemy) { unlistMeleeNinja(enemy); });
}

int LevelEntities::stepHeavyEnemies() {
    // A heavier enemy is itself the ninja that sweepEnemies checks, and its sprite is removed
    // here, just before the enemy is deleted.
    return sweepEnemies(
        heavyLists_, *this, [](EnemyHeavy& enemy) -> Ninja* { return &enemy; },
        [](EnemyHeavy& enemy) { enemy.getSprite()->removeFromParent(); });
}

// Does nothing if forgetDeadNinjas has already taken the ninja off.
void LevelEntities::unlistMeleeNinja(const EnemyNinjaMelee& enemy) { std::erase(ninjaList_, enemy.getNinja()); }
