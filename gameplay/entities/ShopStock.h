#pragma once
// The ten shop items and the rule that applies the bought stock to the weapon buttons and the player.
#include <vector>

class Ninja;
class WeaponButton;

/// Which of the player's powers a power item doubles.
enum PLAYER_POWER {
    PLAYER_POWER_NONE,
    PLAYER_POWER_ROCKET,
    PLAYER_POWER_RED,
    PLAYER_POWER_GREEN,
    PLAYER_POWER_FIRE,
    PLAYER_POWER_LASER,
};

/// One shop item: its stored name and what it boosts (a button type for reload items, -1 else).
struct ShopItemDef {
    int item;
    const char* name;
    int reloadButton;
    PLAYER_POWER power;
};

/// The row of an item (0 to 4 reload boosts, 5 to 9 power boosts); null outside 0 to 9.
const ShopItemDef* shopItemDef(int item);

/// Applies the stock (counts[i] = how many of item i are bought; missing entries count as 0)
/// from the base values: a button whose reload item is bought reloads in half its base time
/// (truncated, at least 1 s), otherwise in its base time; a bought power item makes its power
/// twice the base, otherwise the base. Applying it again gives the same values, so the game scene
/// may re-apply it on every resume and items bought in the meantime take effect.
/// Null buttons and a null player are skipped.
void applyShopStock(const std::vector<int>& counts, WeaponButton* const* buttons, int buttonCount, Ninja* player);
/// The same with the counts of the profile (UserModel).
void applyShopStockFromProfile(WeaponButton* const* buttons, int buttonCount, Ninja* player);
