/*
 * Supplies the fixed list of folders that bare asset file names are looked up in, built once and
 * shared by reference with every caller.
 */
#include "data/AssetFolders.h"

const std::vector<std::string>& assetSubFolders() {
    // The function-local static is filled on the first call, so code running during static
    // initialisation can already use it. Order matters here: a file name present in both
    // "image/enemy/Warrior/Walk" and "image/enemy/Giant/Walk" resolves to the Warrior one, because
    // that entry comes first. Sub-folders have entries of their own, next to or without their
    // parent.
    static const std::vector<std::string> folders{
        "image", "image/game_button", "image/bg", "image/platform", "image/enemy", "image/ui",
        "image/enemy/black", "image/enemy/orange", "image/enemy/red",
        "image/enemy/BigBoss", "image/enemy/BigBoss/Attack", "image/enemy/BigBoss/Death",
        "image/enemy/BigBoss/Idle", "image/enemy/BigBoss/Run", "image/enemy/BigBoss/Walk",
        "image/enemy/Warrior/Die", "image/enemy/Warrior/Hitting", "image/enemy/Warrior/Walk",
        "image/enemy/SpearMan/Die", "image/enemy/SpearMan/Shoot", "image/enemy/SpearMan/Walk",
        "image/enemy/SkullStone/Death", "image/enemy/SkullStone/Throw", "image/enemy/SkullStone/Walk",
        "image/enemy/Shiledman/Death", "image/enemy/Shiledman/Attack", "image/enemy/Shiledman/walk",
        "image/enemy/Onager/Walk", "image/enemy/Onager/Attack", "image/enemy/Onager/Death",
        "image/enemy/Giant/Die", "image/enemy/Giant/Hitting", "image/enemy/Giant/Walk",
        "image/enemy/Bomber/Die", "image/enemy/Bomber/Throw_Bomb", "image/enemy/Bomber/Walk",
        "image/enemy/BatArmySword/Fly", "image/enemy/BatArmySword/Death", "image/enemy/BatArmySword/Attack",
        "image/enemy/BatArmyBomb/Death", "image/enemy/BatArmyBomb/Fly", "image/enemy/BatArmyBomb/Throwing",
        "image/ninja", "image/item", "image/item/BigDisappear", "image/ninja/pc65", "image/weapon",
        "image/Explosions", "image/weapon_button",
        "sound", "sound/button_sound", "sound/weapon_sound", "sound/voice_sound", "sound/action_sound",
        "sound/event_sound",
        "fonts", "particle", "body",
    };
    // The reference stays valid until static objects are destroyed at exit, so callers need no
    // copy.
    return folders;
}
