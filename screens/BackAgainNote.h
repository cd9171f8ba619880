#pragma once
// The phone's way of leaving from a screen that a second quick back press ends: the first press
// says so, for as long as the second press would count.
namespace ve {
class Node;
}

/// The note's node name in its screen.
inline constexpr const char* BACK_AGAIN_NOTE_NAME = "BACK_AGAIN_NOTE";
/// The note's words.
inline constexpr const char* BACK_AGAIN_TEXT = "Press back again to leave";

/// Shows "Press back again to leave" near the bottom of screen, on a dark plate, for one second
/// (the back key's double-press window); a note already shown starts its second again.
void showBackAgainNote(ve::Node* screen);
