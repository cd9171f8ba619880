#pragma once
// Every character of the game: canvas, placement and the frame series of its animations.
#include <string>
#include <vector>

namespace assetgen {

/// One character as its frames are laid out: the canvas all its frames share and the anchor that
/// its body definition gives it (so the game stands it on the ground).
struct CharacterLayout {
    std::string bodyFrame;  ///< the frame whose silhouette gives the body ("Run_005"), "" for none
    int width, height;
    double anchorY;  ///< the body's anchor point y (x is always 0.5)
};

/// The layouts of the characters that have a body.
std::vector<CharacterLayout> characterLayouts();

}  // namespace assetgen
