/*
 * Keeps one shared set of launch options for the process, held in a resettable value so a reset
 * restores the defaults.
 */
#include "app/GameLaunchOptions.h"
#include "engine/base/ResetRegistry.h"

namespace {
GameLaunchOptions& stored() {
    static ve::ResetValue<GameLaunchOptions> options("game: launch options");
    return options.value();
}
}  // namespace

const GameLaunchOptions& GameLaunchOptions::get() { return stored(); }

void GameLaunchOptions::set(const GameLaunchOptions& options) { stored() = options; }
