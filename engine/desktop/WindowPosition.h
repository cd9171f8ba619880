#pragma once
// Where the desktop window sits on the screen (the game puts it back where the player left it).
#include <vector>

namespace ve {

/// A rectangle of the screen in pixels (a window's inside, or a display).
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Whether the window lies wholly on one of the displays (none: it fits nowhere).
bool windowFitsDisplays(const ScreenRect& window, const std::vector<ScreenRect>& displays);
/// The connected displays' bounds (empty when the video system is not running).
std::vector<ScreenRect> connectedDisplays();

/// The window's position in screen pixels; false when the running view is not a window.
bool getWindowPosition(int& x, int& y);
/// Moves the window; does nothing when the running view is not a window.
void setWindowPosition(int x, int y);

}  // namespace ve
