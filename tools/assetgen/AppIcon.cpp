// The game's own icon: the player's hooded head over a shuriken on a sunset badge. One drawing at
// every size: the picture the window shows and the desktop's hicolor set.
#include <algorithm>
#include <filesystem>
#include <string>

#include "CharacterParts.h"
#include "Manifest.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

/// The desktop's usual icon sizes (pixels, square).
constexpr int HICOLOR_SIZES[] = {16, 24, 32, 48, 64, 128, 256, 512};
/// The name the desktop entry and the metainfo use for the icon.
constexpr const char* ICON_NAME = "com.velmora.Velmora.png";

void drawAppIcon(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    const double outline = std::max(1.0, s / 64);
    roundedRectPath(cr, outline, outline, s - 2 * outline, s - 2 * outline, s * 0.2);
    fillGradientOutlined(cr, hex(0xffb347), hex(0xc8372d), 0, s, outline);

    cairo_save(cr);
    cairo_translate(cr, s * 0.5, s * 0.5);
    starPath(cr, 0, 0, s * 0.46, s * 0.14, 4, 0.785);
    fillGradientOutlined(cr, hex(0xe8eef4), hex(0x76808c), -s * 0.4, s * 0.4, outline);
    cairo_restore(cr);

    // The player's colours, as the run pictures use them; the rig draws with y up.
    CharacterStyle player;
    player.cloth = hex(0x2c3e66);
    player.accent = hex(0xd8323c);
    const Ink ink{cr, player, outline * 1.2};
    cairo_save(cr);
    cairo_translate(cr, s * 0.54, s * 0.52);
    cairo_scale(cr, 1, -1);
    drawHead(ink, s * 0.21, 0.3);
    cairo_restore(cr);
}

}  // namespace

void addAppIconFiles(Manifest& out) { addCanvas(out, "image", "velmora_icon.png", 256, 256, drawAppIcon); }

bool writeHicolorIcons(const std::string& root) {
    bool ok = true;
    for (int size : HICOLOR_SIZES) {
        const std::string side = std::to_string(size);
        const fs::path folder = fs::path(root) / "hicolor" / (side + "x" + side) / "apps";
        std::error_code error;
        fs::create_directories(folder, error);
        Canvas canvas(size, size);
        drawAppIcon(canvas);
        ok = canvas.savePng((folder / ICON_NAME).string()) && ok;
    }
    return ok;
}

}  // namespace assetgen
