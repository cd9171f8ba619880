/*
 * Holds the run's one set of start options in a function-local static, which has the defaults
 * until set() overwrites it.
 */
#include "app/GameLaunchOptions.h"

namespace {
GameLaunchOptions& stored() {
    static GameLaunchOptions options;
    return options;
}
}  // namespace

const GameLaunchOptions& GameLaunchOptions::get() { return stored(); }

void GameLaunchOptions::set(const GameLaunchOptions& options) { stored() = options; }
