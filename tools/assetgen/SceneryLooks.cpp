/*
 * Supplies the palettes for five scenery settings and turns each one's suffix into picture file
 * names. addSceneryFiles walks the list and, for every look, registers three background layers and
 * a ground tile, so one more entry here adds four pictures. The drawing code takes its shapes from
 * fixed seeds and constants, so the looks change colours, cloud opacity, sun height and whether
 * stars appear, not the layout.
 */
#include "SceneryLooks.h"

namespace assetgen {

// The list is built on the first call and then lives until the program ends. Callers rely on that:
// addSceneryFiles captures its elements by reference in the drawing callbacks, which a temporary
// copy would leave dangling.
const std::vector<SceneryLook>& sceneryLooks() {
    // Values are matched to fields by position, and most are colours, so two swapped entries would
    // still compile and merely paint the wrong things. The whole number is the sun's height in
    // pixels from the top: dusk's 640 puts the 95 px disc down to 735, where the far ridge, based
    // at 700 and drawn later, can cover its foot.
    static const std::vector<SceneryLook> looks = {
        // Day: a blue sky, green hills, brown earth.
        {"",
         hex(0x6fb6ea),
         hex(0xfbe3b8),
         Rgb{1, 0.95, 0.7},
         hex(0xfff4c8),
         300,
         false,
         hex(0xffffff),
         0.92,
         hex(0x9db8d6),
         hex(0xc8d8e6),
         hex(0x7cbf62),
         hex(0x4d8f45),
         hex(0xd9c9a8),
         hex(0xb8323a),
         hex(0x3f8a4a),
         hex(0x5aa84a),
         hex(0x4f9a3f),
         hex(0x2f6a2c),
         hex(0x6cc25a),
         hex(0x3f8a3a),
         hex(0xa66a3a),
         hex(0x6a3f22),
         hex(0xc79a6a),
         hex(0x8a6040),
         hex(0x5a341c),
         hex(0x8ee05a),
         hex(0x4fa83a),
         hex(0x6cc84a)},
        // Dusk: a low red sun under violet clouds, the hills in olive shadow.
        {"_dusk",       hex(0x5b4a8a), hex(0xf6a25a), hex(0xff9a50), hex(0xffc27a), 640,
         false,         hex(0xf3b6a0), 0.85,          hex(0x7a5f8f), hex(0xb07a8a), hex(0x8a8a4a),
         hex(0x5a5a32), hex(0xc9a488), hex(0x8a2a3a), hex(0x4a5a32), hex(0x7a8a3a), hex(0x5e6a30),
         hex(0x3a4020), hex(0x8a9042), hex(0x545a2a), hex(0x8a4a2e), hex(0x4e2a1a), hex(0xb07a58),
         hex(0x70482e), hex(0x3e2214), hex(0xb0b04a), hex(0x6a7a2e), hex(0x9aa040)},
        // Night: a moon and stars over dark blue hills.
        {"_night",      hex(0x0e1838), hex(0x34457a), hex(0xcfd8ff), hex(0xeef2ff), 260,
         true,          hex(0x8a96c0), 0.35,          hex(0x2a3660), hex(0x3a4a78), hex(0x2e5a5a),
         hex(0x1a3a40), hex(0x8a8aa0), hex(0x6a2440), hex(0x1e4a44), hex(0x2e6a5a), hex(0x24524a),
         hex(0x14302e), hex(0x2e6e5e), hex(0x1a4a40), hex(0x4e3a40), hex(0x2a1e26), hex(0x6e5a68),
         hex(0x443440), hex(0x1e1218), hex(0x3a8a6a), hex(0x1e5a4a), hex(0x4a9a7a)},
        // Snow: a pale winter sky, white hills and snow on the ground.
        {"_snow",       hex(0x9cc4e4), hex(0xeef4fa), hex(0xffffff), hex(0xfdfdf4), 330,
         false,         hex(0xffffff), 0.8,           hex(0xb8c8dc), hex(0xdfe8f2), hex(0xf4f8fc),
         hex(0xc4d4e4), hex(0xe0d8cc), hex(0x4a6a9a), hex(0x2e5a4a), hex(0x7a9a8a), hex(0xe8eef6),
         hex(0xb0c0d4), hex(0xffffff), hex(0xc8d6e6), hex(0x8a7a72), hex(0x5a4c48), hex(0xb4aaa6),
         hex(0x7a6e6a), hex(0x4a3e3a), hex(0xffffff), hex(0xcad8e8), hex(0xe4ecf6)},
        // Desert: a hot white sky, sand dunes, dry reeds and red rock.
        {"_desert",     hex(0x7ab4d8), hex(0xfff0c8), hex(0xfff6c0), hex(0xfffbe0), 220,
         false,         hex(0xfff8ec), 0.7,           hex(0xd8a878), hex(0xecc8a0), hex(0xe8c072),
         hex(0xc8964a), hex(0xe8d4a8), hex(0x3a7a8a), hex(0x7a8a3a), hex(0xb8a050), hex(0xd6a85a),
         hex(0xa87838), hex(0x9aa84a), hex(0x6a7a32), hex(0xd89a5a), hex(0xa0643a), hex(0xe8b886),
         hex(0xb07a4e), hex(0x8a4e2a), hex(0xf0d48a), hex(0xc8a050), hex(0xdcc070)},
    };
    return looks;
}

// Layers count from 0 in code but from 1 in file names: layer 0 of the look with suffix _dusk
// gives bg_dusk_layer1.png.
std::string sceneryLayerName(const SceneryLook& look, int layer) {
    const std::string number = std::to_string(layer + 1);
    return look.suffix.empty() ? "bg_layer" + number + ".png" : "bg" + look.suffix + "_layer" + number + ".png";
}

// Suffixes must differ between looks, or their pictures would share a name; _snow gives
// slice18_snow.png.
std::string groundName(const SceneryLook& look) { return "slice18" + look.suffix + ".png"; }

}  // namespace assetgen
