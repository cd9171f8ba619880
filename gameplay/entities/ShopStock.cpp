/*
 * Turns the counts of bought shop items into reload times for the weapon buttons and power values
 * for the player. Each row of the item table names either a button type or a power, and the two
 * apply functions look up their target through it. Results are worked out from fixed base values,
 * not from what the button or player holds now, which is what keeps repeated calls from
 * compounding.
 */
#include "gameplay/entities/ShopStock.h"

#include <algorithm>

#include "data/UserModel.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/WeaponButton.h"

namespace {

constexpr int ITEM_COUNT = 10;
constexpr int NO_BUTTON = -1;

// Rows must stay in item order, because shopItemDef uses the item number as the index.
constexpr ShopItemDef ITEMS[ITEM_COUNT] = {
    {0, "loading_rocket", WEAPON_BUTTON_ROCKET, PLAYER_POWER_NONE},
    {1, "loading_orange", WEAPON_BUTTON_ORANGE, PLAYER_POWER_NONE},
    {2, "loading_green", WEAPON_BUTTON_GREEN, PLAYER_POWER_NONE},
    {3, "loading_fire", WEAPON_BUTTON_RED, PLAYER_POWER_NONE},
    {4, "loading_laser", WEAPON_BUTTON_LASER, PLAYER_POWER_NONE},
    {5, "power_rocket", NO_BUTTON, PLAYER_POWER_ROCKET},
    {6, "power_orange", NO_BUTTON, PLAYER_POWER_RED},
    {7, "power_green", NO_BUTTON, PLAYER_POWER_GREEN},
    {8, "power_fire", NO_BUTTON, PLAYER_POWER_FIRE},
    {9, "power_laser", NO_BUTTON, PLAYER_POWER_LASER},
};

/// Where a power's base value lives and how it is set.
struct PowerSlot {
    PLAYER_POWER power;
    int NinjaDef::*base;
    void (Ninja::*set)(int);
};

// A power item needs a row here to have an effect; a power without one is passed over silently in
// applyToPlayer.
constexpr PowerSlot POWER_SLOTS[] = {
    {PLAYER_POWER_ROCKET, &NinjaDef::rocketPower, &Ninja::setRocketPower},
    {PLAYER_POWER_RED, &NinjaDef::redPower, &Ninja::setRedPower},
    {PLAYER_POWER_GREEN, &NinjaDef::greenPower, &Ninja::setGreenPower},
    {PLAYER_POWER_FIRE, &NinjaDef::firePower, &Ninja::setFirePower},
    {PLAYER_POWER_LASER, &NinjaDef::laserPower, &Ninja::setLaserPower},
};

// A count list shorter than the item table is fine: items past its end read as not bought.
bool isBought(const std::vector<int>& counts, int item) {
    return item >= 0 && item < static_cast<int>(counts.size()) && counts[item] > 0;
}

// With a base of 10 s, a bought item gives 5 s and an unbought one 10 s. A button type that no
// item names keeps the base time.
void applyToButton(const std::vector<int>& counts, WeaponButton* button) {
    const int base = WeaponButton::BASE_REVISE_TIME;
    bool bought = false;
    for (const ShopItemDef& def : ITEMS)
        if (def.reloadButton == button->getType()) bought = isBought(counts, def.item);
    const int halved = std::max(1, static_cast<int>(static_cast<float>(base) * 0.5f));
    button->setReviseTime(bought ? halved : base);
}

void applyToPlayer(const std::vector<int>& counts, Ninja* player) {
    // A freshly built NinjaDef supplies the base values, so a power that is already doubled is not
    // doubled again.
    const NinjaDef base;
    for (const ShopItemDef& def : ITEMS) {
        if (def.power == PLAYER_POWER_NONE) continue;
        for (const PowerSlot& slot : POWER_SLOTS) {
            if (slot.power != def.power) continue;
            const int value = base.*slot.base;
            (player->*slot.set)(isBought(counts, def.item) ? value * 2 : value);
        }
    }
}

}  // namespace

const ShopItemDef* shopItemDef(int item) {
    if (item < 0 || item >= ITEM_COUNT) return nullptr;
    return &ITEMS[item];
}

void applyShopStock(const std::vector<int>& counts, WeaponButton* const* buttons, int buttonCount, Ninja* player) {
    // The null test on the array sits in the loop condition, so a caller without buttons may pass
    // null with any count.
    for (int i = 0; buttons && i < buttonCount; ++i)
        if (buttons[i]) applyToButton(counts, buttons[i]);
    if (player) applyToPlayer(counts, player);
}

void applyShopStockFromProfile(WeaponButton* const* buttons, int buttonCount, Ninja* player) {
    applyShopStock(UserModel::getInstance()->getShop_items(), buttons, buttonCount, player);
}
