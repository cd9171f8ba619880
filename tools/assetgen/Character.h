#pragma once
// The parametric humanoid: one rig, drawn with per-kind colours, proportions and props.
#include "Canvas.h"
#include "Pose.h"

namespace assetgen {

enum class Headgear { NINJA_HOOD, CROWN, HELMET, STRAW_HAT, BALD, SKULL, CAP_GOGGLES };
enum class Prop { NONE, KATANA, BIG_SWORD, AXE, SPEAR, CLUB, BOMB, STONE };

/// What makes one kind of character look like itself.
struct CharacterStyle {
    double height = 190;         ///< standing figure height in pixels
    Rgb cloth = hex(0x2a3550);   ///< suit
    Rgb accent = hex(0xc8372d);  ///< belt, headband, trims
    Rgb skin = hex(0xf2c19a);
    Rgb metal = hex(0xb8c2cc);
    double bulk = 1.0;  ///< limb and torso thickness
    double headScale = 1.0;
    double legScale = 1.0;
    Headgear head = Headgear::NINJA_HOOD;
    Prop prop = Prop::NONE;
    bool backSword = false;  ///< a sheathed katana on the back
    bool shield = false;     ///< a big shield on the near arm
    bool cape = false;
    bool armour = false;  ///< chest plate and shoulder guards
    bool bones = false;   ///< a skeleton: thin bone limbs, ribs
};

/// Where the figure stands on its canvas.
struct Placement {
    double groundY;  ///< pixels from the canvas bottom to the soles
    bool faceLeft;   ///< mirror the drawing so it faces left
};

/// Draws the figure in `pose` onto the canvas, centred horizontally.
void drawHumanoid(Canvas& canvas, const CharacterStyle& style, const Pose& pose, const Placement& place);

}  // namespace assetgen
