#pragma once
// The desktop window where the player left it: its place, size and fullscreen, kept in the
// settings between runs.

namespace ve {
class RenderView;
}

/// Puts a new window where the settings remember it, when that still fits a connected display, and
/// makes it fullscreen if it was; then keeps the settings following the window. Nothing is
/// restored when wanted is false (a size on the command line, a recording or a replay).
void rememberWindow(ve::RenderView* view, bool wanted);
/// Writes what the window is now into the settings and stores them (at the end of a run the
/// window was remembered for).
void storeWindowState(ve::RenderView* view);
