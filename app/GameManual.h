#pragma once
// The game's manual page, velmora(6).
#include <string>

/// The manual page in troff, its options made from the command line's own flag table.
std::string gameManualPage();
