/*
 * Runs the registered resets first and names the game last, so the name is set afterwards.
 */
#include "app/GameReset.h"

#include "app/CommandLine.h"
#include "engine/base/AppName.h"
#include "engine/base/ResetRegistry.h"

void resetGameState() {
    ve::resetRegistered();
    ve::setAppName(GAME_NAME);
}
