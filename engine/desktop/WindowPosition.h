#pragma once
// Where the desktop window sits on the screen (the desktop host shakes it to stand in for vibration).

namespace ve {

/// The window's position in screen pixels; false when the running view is not a window.
bool getWindowPosition(int& x, int& y);
/// Moves the window; does nothing when the running view is not a window.
void setWindowPosition(int x, int y);

}  // namespace ve
