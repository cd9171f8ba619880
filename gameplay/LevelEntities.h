#pragma once
// The entities of one level: the player's controller, every enemy, projectile and coin.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace ve {
class Node;
}
class EnemyHeavy;
class EnemyNinjaMelee;
class GameItem;
class IntroNinja;
class Ninja;
class NinjaWeapon;

/// The heavier enemies' lists, in the order the per-frame step and the contact rules sweep them.
enum HEAVY_LIST {
    BOSS_LIST,
    WARRIOR_LIST,
    SPEAR_MAN_LIST,
    SKULL_STONE_LIST,
    SHIELD_MAN_LIST,
    ONAGER_LIST,
    GIANT_LIST,
    BOMBER_LIST,
    BAT_SWORD_LIST,
    BAT_BOMB_LIST,
    HEAVY_LIST_COUNT
};
/// The melee enemies' lists, black, orange, red (their enemy kinds 0, 1, 2).
enum MELEE_LIST { BLACK_LIST, ORANGE_LIST, RED_LIST, MELEE_LIST_COUNT };

/// Owns (one unique_ptr each) the player's controller, every enemy (one list per kind), every
/// projectile and every coin of a level, and sweeps them once a frame. Their pictures stand on the
/// game scene's layer; going, it takes them off and deletes every entity.
class LevelEntities {
public:
    /// A list that owns its entries; callers of the getters below only look.
    template <class T>
    using OwnedList = std::vector<std::unique_ptr<T>>;

    LevelEntities();
    virtual ~LevelEntities();
    LevelEntities(const LevelEntities&) = delete;
    LevelEntities& operator=(const LevelEntities&) = delete;

    // --- the player ------------------------------------------------------------------------
    void setIntroNinja(std::unique_ptr<IntroNinja> player);
    IntroNinja* getIntroNinja() const { return introNinja_.get(); }
    /// The player's ninja (null before set-up or when its picture is missing).
    Ninja* getPlayer() const;
    /// Takes the player's picture off the stage and deletes its controller.
    void removePlayer();
    /// Whether the player's entry run has ended.
    virtual bool getIsNinjaFinishRunning() const { return isNinjaFinishRunning_; }
    virtual void setIsNinjaFinishRunning(bool v) { isNinjaFinishRunning_ = v; }
    /// Signed: an enemy behind the player is always near.
    bool isEnemyNearBy(Ninja* enemy) const;
    /// Where the player's picture stands (zero without a player).
    ve::Vec2 getNinjaPos() const;

    // --- the lists -------------------------------------------------------------------------
    void addWeapon(std::unique_ptr<NinjaWeapon> weapon);
    void addCoin(std::unique_ptr<GameItem> coin);
    /// Lists the controller and, in release order, its ninja.
    void addMelee(MELEE_LIST list, std::unique_ptr<EnemyNinjaMelee> enemy);
    void addHeavy(HEAVY_LIST list, std::unique_ptr<EnemyHeavy> enemy);
    const OwnedList<NinjaWeapon>& getWeaponList() const { return weaponList_; }
    /// The ninjas of the living melee enemies in release order (owned by their controllers).
    const std::vector<Ninja*>& getNinjaList() const { return ninjaList_; }
    const OwnedList<EnemyNinjaMelee>& getMeleeList(MELEE_LIST list) const { return meleeLists_[list]; }
    const OwnedList<EnemyHeavy>& getHeavyList(HEAVY_LIST list) const { return heavyLists_[list]; }
    const OwnedList<GameItem>& getItemList() const { return itemList_; }
    /// Every enemy still on a list (dying ones included).
    int countEnemies() const;
    /// The listed melee ninja / the heavier enemy whose picture is the node, or null. Kept apart:
    /// a heavier enemy takes its hits by its own rules.
    Ninja* findMeleeNinja(const ve::Node* sprite) const;
    EnemyHeavy* findHeavy(const ve::Node* sprite) const;
    /// Enemies whose will-die flag is false (melee: their Ninja), for pausing and resuming.
    void forEachLivingEnemy(const std::function<void(Ninja*)>& visit,
                            const std::function<void(EnemyNinjaMelee*)>& melee,
                            const std::function<void(EnemyHeavy*)>& heavy) const;
    /// Stops the looping flight sound of every bat.
    void stopBatSounds() const;

    // --- the per-frame sweeps, in the order the scene runs them ----------------------------
    /// Steps every coin; deletes those that left the screen on the left.
    void stepCoins();
    /// Gives every coin the speed (the ground's, once the entry run is over).
    void setCoinSpeed(float vx);
    /// Forgets the listed ninjas marked dead (their controllers still own them).
    void forgetDeadNinjas();
    /// Steps every projectile; deletes those that are done.
    void stepWeapons();
    /// Drop the dead, step the living and let the near ones attack; each returns how many
    /// entries it found (dropped ones included).
    int stepMeleeEnemies();
    int stepHeavyEnemies();

private:
    /// Takes a melee controller's ninja off ninjaList_ before the controller, its owner, is
    /// deleted, so the view never holds a deleted ninja whatever order the sweeps run in.
    void unlistMeleeNinja(const EnemyNinjaMelee& enemy);

    bool isNinjaFinishRunning_ = false;
    std::unique_ptr<IntroNinja> introNinja_;
    OwnedList<NinjaWeapon> weaponList_;
    /// A view: each entry is owned by the melee controller in meleeLists_ that holds it.
    std::vector<Ninja*> ninjaList_;
    std::array<OwnedList<EnemyNinjaMelee>, MELEE_LIST_COUNT> meleeLists_;
    std::array<OwnedList<EnemyHeavy>, HEAVY_LIST_COUNT> heavyLists_;
    OwnedList<GameItem> itemList_;
};
