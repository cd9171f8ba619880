#pragma once
// The pop-up buttons that lead away from a screen do the same wherever the pop-up is shown.
#include "util/PopUpDelegate.h"

/// Opens the game's store page (the rate buttons); nothing when there is no application.
void openStorePage();

/// Follows button when it leads away: home, shop and settings push their screens, rate opens the
/// store page, exit ends the game. False, with nothing done, for any other button: the screen
/// that showed the pop-up handles those itself.
bool followPopUpLink(POPUP_BUTTON_TYPE button);
