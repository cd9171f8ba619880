/*
 * Describes the game's characters as data and turns them into pictures for the manifest. Small
 * builder functions and the HEAVY_KINDS table yield Kind values, which pair a canvas layout with
 * series of frames, and a series carries a callback that draws one frame for a position t. kinds()
 * gathers them once, and both public functions read that shared list: characterLayouts() hands out
 * the layouts, while addCharacterFiles() works out t for each frame and passes addPicture a
 * callback that makes the canvas and draws on it.
 */
#include "Characters.h"

#include <functional>

#include "Character.h"
#include "Creatures.h"
#include "Manifest.h"

namespace assetgen {

namespace {

/// Frame drawer: canvas and the series position t in [0, 1).
using FrameDraw = std::function<void(Canvas&, double t)>;

// One animation run. Leaving out cycle in a braced initialiser makes the run one-shot: its t then
// goes from 0 up to and including 1, so draw must accept both ends.
struct Series {
    std::string folder, prefix;
    int count;
    FrameDraw draw;
    bool cycle = false;  ///< a loop: t never reaches 1, so the last frame leads into the first
};

// All series of a kind are drawn on canvases of the layout's width and height, so changing the
// size affects walk, attack and death alike.
struct Kind {
    CharacterLayout layout;
    std::vector<Series> series;
};

// The player's sprite is 210 px tall and stands with its centre 0.45 of that above the ground;
// enemies are placed relative to it, so their feet sit at these heights above their canvas bottom.
constexpr double PLAYER_H = 210;
// Ground height for a body anchored at the middle of its canvas (anchorY 0.5). The centre sits
// height / 2 above the canvas bottom and the soles 94.5 px below the centre: a height of 210 gives
// 10.5, and 290 gives 50.5.
double feetForCentreAnchor(int height) { return height * 0.5 - 0.45 * PLAYER_H; }
// The player's centre is 0.45 heights above the ground, so a kind placed 0.5 below it has its
// canvas bottom 0.05 heights under the ground, 10.5 px; for 0.6 it is 0.15, or 31.5 px.
constexpr double FEET_LOW = 0.05 * PLAYER_H;   // kinds placed 0.5 player heights below the player's y
constexpr double FEET_DEEP = 0.15 * PLAYER_H;  // kinds placed 0.6 player heights below

// The callback copies the style, pose pointer and placement, so it stays valid after the builder's
// local style is gone.
FrameDraw humanoid(CharacterStyle style, Pose (*pose)(double), double ground, bool faceLeft) {
    return [=](Canvas& c, double t) { drawHumanoid(c, style, pose(t), {ground, faceLeft}); };
}

// Headgear, skin, bulk and the remaining fields keep the CharacterStyle defaults, so changing
// those defaults changes these ninjas too.
CharacterStyle ninja(uint32_t cloth, uint32_t accent) {
    CharacterStyle s;
    s.height = 196;
    s.cloth = hex(cloth);
    s.accent = hex(accent);
    s.prop = Prop::KATANA;
    return s;
}

// These wrappers also serve as markers: humanoidKind() and fromDef() compare a run's pose pointer
// with them to decide whether it loops. A new looping pose must be added to those tests, or its
// last frame will be drawn at t = 1.
Pose walk(double t) { return walkPose(t); }
Pose armedWalk(double t) { return walkArmedPose(t); }
Pose heavyWalk(double t) { return heavyArmedWalkPose(t); }

// Builds a kind whose runs share one style, ground height and facing; only folder, prefix, frame
// count and pose differ between runs.
Kind humanoidKind(const std::string& body, int w, int h, double anchorY, double ground, bool faceLeft,
                  const CharacterStyle& style,
                  std::vector<std::tuple<std::string, std::string, int, Pose (*)(double)>> runs) {
    Kind k{{body, w, h, anchorY}, {}};
    for (auto& [folder, prefix, count, pose] : runs) {
        // Walks and the run loop; jumps, attacks and deaths play once and must reach their final
        // pose at t = 1.
        const bool cycle = pose == walk || pose == armedWalk || pose == heavyWalk || pose == runPose;
        k.series.push_back({folder, prefix, count, humanoid(style, pose, ground, faceLeft), cycle});
    }
    return k;
}

// The body frame Run_005 belongs to the Run_00 series, so renaming that prefix means changing the
// body name as well.
Kind player() {
    CharacterStyle s;
    s.height = 190;
    s.cloth = hex(0x2c3e66);
    s.accent = hex(0xd8323c);
    s.headScale = 1.1;
    s.backSword = true;
    const double ground = feetForCentreAnchor(210);
    return humanoidKind("Run_005", 230, 210, 0.5, ground, false, s,
                        {{"image/ninja", "Run_00", 8, runPose},
                         {"image/ninja", "Jump_00", 6, jumpPose},
                         {"image/ninja", "Die_00", 10, diePose}});
}

// Repeats the player's cloth and accent colours, so a recolour has to be made in both places. The
// ground height of 3 px is set directly and not derived from the player's centre.
Kind smallRunner() {
    CharacterStyle s;
    s.height = 56;
    s.cloth = hex(0x2c3e66);
    s.accent = hex(0xd8323c);
    return humanoidKind("", 76, 64, 0.5, 3, false, s, {{"image/ninja/pc65", "small_Run_00", 8, runPose}});
}

Kind meleeNinja(const std::string& folder, const std::string& walkPrefix, const std::string& name, uint32_t cloth,
                uint32_t accent, const std::string& body) {
    const double ground = feetForCentreAnchor(290);
    return humanoidKind(body, 340, 290, 0.5, ground, true, ninja(cloth, accent),
                        {{folder, walkPrefix, 12, armedWalk},
                         {folder, name + "_Attack_00", 6, swingPose},
                         {folder, name + "_Die_00", 10, diePose}});
}

/// A humanoid kind as data: its layout, look and three animation runs (walk, attack, death),
/// each run in a sub-folder of `folder`.
struct HumanoidDef {
    CharacterLayout layout;
    // Pixels from the canvas bottom to the soles, passed on as the ground height.
    double feet;
    bool faceLeft;
    CharacterStyle style;
    std::string folder;
    struct Run {
        // Appended to `folder` with no separator, so `folder` has to end in a slash.
        const char* subFolder;
        const char* prefix;
        int count;
        Pose (*pose)(double);
    } runs[3];
};

// Does for a table entry what humanoidKind() does for a list of runs. The style is copied into the
// callbacks, so they don't refer back to the entry.
Kind fromDef(const HumanoidDef& d) {
    Kind k{d.layout, {}};
    for (const auto& r : d.runs) {
        const bool cycle = r.pose == walk || r.pose == armedWalk || r.pose == heavyWalk;
        k.series.push_back(
            {d.folder + r.subFolder, r.prefix, r.count, humanoid(d.style, r.pose, d.feet, d.faceLeft), cycle});
    }
    return k;
}

// The boss and the skull are drawn facing right: the game mirrors them.
const HumanoidDef HEAVY_KINDS[] = {
    {{"Bos_Walk_04", 590, 420, 0.0},
     FEET_LOW,
     false,
     {.height = 300,
      .cloth = hex(0x5a2e7a),
      .accent = hex(0xd4a020),
      .skin = hex(0xe8b48e),
      .metal = hex(0xe3b53c),
      .bulk = 1.3,
      .head = Headgear::CROWN,
      .prop = Prop::BIG_SWORD,
      .cape = true,
      .armour = true},
     "image/enemy/BigBoss/",
     {{"Walk", "Bos_Walk_0", 12, heavyWalk},
      {"Attack", "Bos_Attack_00", 9, swingPose},
      {"Death", "Bos_Death_00", 9, diePose}}},
    {{"Warior_Walk_05", 420, 330, 0.0},
     FEET_DEEP,
     true,
     {.height = 235,
      .cloth = hex(0x7a5230),
      .accent = hex(0xb03a2e),
      .bulk = 1.2,
      .head = Headgear::HELMET,
      .prop = Prop::AXE,
      .armour = true},
     "image/enemy/Warrior/",
     {{"Walk", "Warior_Walk_0", 12, heavyWalk},
      {"Hitting", "Warrior_Hitting_00", 9, swingPose},
      {"Die", "Warrior_Die_00", 9, diePose}}},
    {{"Spearman_Walk_06", 520, 310, 0.0},
     FEET_LOW,
     true,
     {.height = 220,
      .cloth = hex(0x3f7a3a),
      .accent = hex(0xe8d27a),
      .bulk = 1.05,
      .head = Headgear::STRAW_HAT,
      .prop = Prop::SPEAR},
     "image/enemy/SpearMan/",
     {{"Walk", "Spearman_Walk_0", 12, armedWalk},
      {"Shoot", "Spearman_Shoot_00", 9, thrustPose},
      {"Die", "Spearman_Die_00", 9, diePose}}},
    {{"Shieldman_Walk_03", 400, 300, 0.0},
     FEET_DEEP,
     true,
     {.height = 225,
      .cloth = hex(0x34577a),
      .accent = hex(0x2f6bb5),
      .bulk = 1.15,
      .head = Headgear::HELMET,
      .prop = Prop::KATANA,
      .shield = true,
      .armour = true},
     "image/enemy/Shiledman/",
     {{"walk", "Shieldman_Walk_0", 12, heavyWalk},
      {"Attack", "Shieldman_Attack_00", 6, thrustPose},
      {"Death", "Shieldman_Death_00", 9, diePose}}},
    {{"SkullStone_Walk_05", 340, 245, 0.0},
     FEET_LOW,
     false,
     {.height = 205,
      .cloth = hex(0x4a3f5a),
      .accent = hex(0x6b8f3a),
      .headScale = 1.35,
      .head = Headgear::SKULL,
      .prop = Prop::STONE,
      .bones = true},
     "image/enemy/SkullStone/",
     {{"Walk", "SkullStone_Walk_0", 12, walk},
      {"Throw", "SkullStone_Throw_00", 9, throwPose},
      {"Death", "SkullStone_Death_00", 9, diePose}}},
    {{"Giant_Walk_04", 600, 450, 0.0},
     FEET_LOW,
     true,
     {.height = 320,
      .cloth = hex(0x6a5a3a),
      .accent = hex(0x8a3020),
      .skin = hex(0x9bb077),
      .bulk = 1.55,
      .headScale = 1.2,
      .head = Headgear::BALD,
      .prop = Prop::CLUB},
     "image/enemy/Giant/",
     {{"Walk", "Giant_Walk_0", 12, heavyWalk},
      {"Hitting", "Giant_Hitting_00", 9, swingPose},
      {"Die", "Giant_Die_00", 9, diePose}}},
    {{"Bomber_Walk_05", 280, 255, 0.0},
     FEET_LOW,
     true,
     {.height = 200,
      .cloth = hex(0x8a4a2a),
      .accent = hex(0x3a3a3a),
      .bulk = 1.1,
      .head = Headgear::CAP_GOGGLES,
      .prop = Prop::BOMB},
     "image/enemy/Bomber/",
     {{"Walk", "Bomber_Walk_0", 12, walk},
      {"Throw_Bomb", "ThrowBomb_00", 9, throwPose},
      {"Die", "Bomber_Die_00", 9, diePose}}},
};

// The walk turns the wheels once over t = 0 to 1, so its 12 frames step 30 degrees and lead back
// into the first. The six attack frames fall at t = 0, 0.2, 0.4 and so on: the stone leaves the
// cup at the third, and by the last the arm is wound back to its resting 12 degrees.
Kind onager() {
    const double g = FEET_LOW;
    // Returns a drawer for one action; g and the action are captured by value because the drawers
    // outlive this call.
    auto act = [g](OnagerAction a) { return [=](Canvas& c, double t) { drawOnager(c, a, t, g); }; };
    const std::string f = "image/enemy/Onager/";
    return {{"Onager_Walk_06", 390, 290, 0.0},
            {{f + "Walk", "Onager_Walk_0", 12, act(OnagerAction::WALK), true},
             {f + "Attack", "Onager_Attack_00", 6, act(OnagerAction::ATTACK)},
             {f + "Death", "Onager_Death_00", 6, act(OnagerAction::DIE)}}};
}

// No ground height is needed, since drawBat() places the body at a fixed fraction of the canvas
// height. Both kinds use the same canvas and actions and differ in folders, prefixes and what
// drawBat() draws for the kind. With 12 attack frames t is i / 11, so the bomb bat holds its box
// through frame 5 (t = 0.45) and has let go at frame 6 (t = 0.55).
Kind bat(BatKind kind) {
    auto act = [kind](BatAction a) { return [=](Canvas& c, double t) { drawBat(c, kind, a, t); }; };
    if (kind == BatKind::SWORD) {
        const std::string f = "image/enemy/BatArmySword/";
        return {{"BatSword_Fly_02", 230, 190, 0.5},
                {{f + "Fly", "BatSword_Fly_0", 12, act(BatAction::FLY), true},
                 {f + "Attack", "BatSword_Hit_0", 12, act(BatAction::ATTACK)},
                 {f + "Death", "BatSword_Death_00", 8, act(BatAction::DIE)}}};
    }
    const std::string f = "image/enemy/BatArmyBomb/";
    return {{"BatBom_Fly_002", 230, 190, 0.5},
            {{f + "Fly", "BatBom_Fly_00", 12, act(BatAction::FLY), true},
             {f + "Throwing", "BatBom_throw_00", 12, act(BatAction::ATTACK)},
             {f + "Death", "BatBom_Death_00", 8, act(BatAction::DIE)}}};
}

// The order here is the order in which layouts are returned and pictures are added.
std::vector<Kind> buildKinds() {
    std::vector<Kind> all = {
        player(),
        smallRunner(),
        meleeNinja("image/enemy/black", "Enemy_Walk_0", "Black", 0x2b2b33, 0x7e56c2, ""),
        meleeNinja("image/enemy/orange", "Orange_Walk_0", "Orange", 0xe07b22, 0x5a2d0c, "Orange_Walk_00"),
        meleeNinja("image/enemy/red", "Red_Walk_0", "Red", 0xc0262d, 0xf2c94c, ""),
        onager(),
        bat(BatKind::SWORD),
        bat(BatKind::BOMB),
    };
    for (const HumanoidDef& d : HEAVY_KINDS) all.push_back(fromDef(d));
    return all;
}

// Built on the first call and kept until the program ends, so returned references stay valid.
// HEAVY_KINDS is itself set up at start-up, so the first call must not come from another file's
// static initialiser.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = buildKinds();
    return all;
}

}  // namespace

// A kind with an empty bodyFrame is left out here, yet addCharacterFiles() still adds its frames.
std::vector<CharacterLayout> characterLayouts() {
    std::vector<CharacterLayout> out;
    for (const Kind& k : kinds())
        if (!k.layout.bodyFrame.empty()) out.push_back(k.layout);
    return out;
}

void addCharacterFiles(Manifest& out) {
    for (const Kind& k : kinds()) {
        for (const Series& s : k.series) {
            for (int i = 0; i < s.count; ++i) {
                // A loop of 8 frames gives 0, 0.125 up to 0.875, because t = 1 would repeat the
                // first frame. A one-shot run of 9 gives 0, 0.125 up to 1, so the final pose is
                // shown. A single frame gets 0, which avoids dividing by zero.
                const double t = s.cycle ? double(i) / s.count : (s.count > 1 ? double(i) / (s.count - 1) : 0.0);
                const int w = k.layout.width, h = k.layout.height;
                const FrameDraw draw = s.draw;
                // Size, t and the drawer are captured by value, so the callback doesn't depend on
                // the loop variables; the canvas it returns belongs to the caller.
                addPicture(out, s.folder, frameName(s.prefix, i), [=] {
                    auto c = std::make_unique<Canvas>(w, h);
                    draw(*c, t);
                    return c;
                });
            }
        }
    }
}

}  // namespace assetgen
