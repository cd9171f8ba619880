#pragma once
// A native modal dialog for the desktop (the game reaches it through its host, never directly).
#include <string>
#include <vector>

namespace ve {

/// Shows a modal dialog with a title, a message and buttons (the first is the default, the last
/// answers Escape). Returns the index of the chosen button, or -1 when no dialog could be shown
/// (no display, headless) or it was closed without a choice.
int showMessageBox(const std::string& title, const std::string& message, const std::vector<std::string>& buttons);

}  // namespace ve
