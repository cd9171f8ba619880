// Panels, buttons, bars, stars and the other pictures of the screens.
#include <cmath>

#include "Manifest.h"
#include "Shapes.h"
#include "Text.h"

namespace assetgen {

namespace {

// Serves both as the line width and as the inset of most shapes from the canvas edge, which leaves
// the line room inside the picture. Raising it therefore also makes the shapes smaller.
constexpr double OUTLINE = 4;

Rgb titleGreen() { return hex(0x265719); }

using Draw = std::function<void(Canvas&)>;

void add(Manifest& out, const std::string& folder, const std::string& name, int w, int h, Draw draw,
         bool grey = false) {
    addCanvas(out, folder, name, w, h, std::move(draw), grey);
}

/// A round glossy button with an icon.
Draw roundButton(Rgb base, Icon icon) {
    // Captures by copy, because the returned Draw is run after this function's parameters are
    // gone. The other factories here do the same.
    return [=](Canvas& c) {
        cairo_t* cr = c.cr();
        // Everything is measured from the width alone, so the canvas has to be square. A 130 px
        // button gets r = 61.
        const double w = c.width(), r = w * 0.5 - OUTLINE;
        circlePath(cr, w * 0.5, w * 0.5 + 3, r);
        fillOutlined(cr, shade(base, 0.55), OUTLINE);
        // The face sits 5 px higher than the dark disc under it and is 2 px smaller in radius.
        // That leaves a dark lip of 7 px at the bottom and none at the top, so the button looks
        // raised.
        circlePath(cr, w * 0.5, w * 0.5 - 2, r - 2);
        fillGradientOutlined(cr, shade(base, 1.25), shade(base, 0.85), 0, w, OUTLINE);
        cairo_new_path(cr);
        // The gloss is a circle flattened to half its height. Restoring the matrix before the fill
        // does not change it, as the path is already fixed.
        cairo_save(cr);
        cairo_translate(cr, w * 0.5, w * 0.3);
        cairo_scale(cr, 1, 0.5);
        circlePath(cr, 0, 0, r * 0.7);
        cairo_restore(cr);
        setColor(cr, hex(0xffffff), 0.25);
        cairo_fill(cr);
        // Centred on the raised face, hence the same shift of 2 px as above.
        drawIcon(cr, icon, w * 0.5, w * 0.5 - 2, r * 1.1, hex(0xffffff));
    };
}

/// A weapon button: a dark ring holding the weapon's own picture.
Draw weaponButton(Rgb ring, std::function<void(cairo_t*, double size)> inner) {
    return [=](Canvas& c) {
        cairo_t* cr = c.cr();
        const double w = c.width(), r = w * 0.5 - OUTLINE;
        circlePath(cr, w * 0.5, w * 0.5, r);
        fillGradientOutlined(cr, shade(ring, 1.2), shade(ring, 0.7), 0, w, OUTLINE);
        circlePath(cr, w * 0.5, w * 0.5, r * 0.78);
        fillGradientOutlined(cr, hex(0x3a4150), hex(0x1c2028), 0, w, OUTLINE * 0.6);
        cairo_save(cr);
        // Moves the origin to the middle of the button, so the weapon pictures can be drawn around
        // (0, 0) without knowing the canvas size.
        cairo_translate(cr, w * 0.5, w * 0.5);
        // For a 100 px button r is 46 and the size 80.5. The rocket is 0.8 of that long, about 64
        // px, and so fits the inner disc, which is about 72 px across.
        inner(cr, r * 1.75);
        cairo_restore(cr);
    };
}

/// A fireball flying up and to the right.
void boltIcon(cairo_t* cr, double size, Rgb c) { drawFireball(cr, 0, 0, size * 0.15, c, -0.6); }

void rocketIcon(cairo_t* cr, double size) {
    cairo_save(cr);
    // With y pointing down a negative angle lifts the nose, so the rocket is modelled lying along
    // +x and points up and to the right.
    cairo_rotate(cr, -0.6);
    // The body ends at -0.28 + 0.45 = 0.17 of the size, which is where the nose cone begins; the
    // flame starts at the other end, at -0.28. Changing the body's length means moving one of them
    // too.
    roundedRectPath(cr, -size * 0.28, -size * 0.1, size * 0.45, size * 0.2, size * 0.06);
    fillGradientOutlined(cr, hex(0xf2f4f7), hex(0x9aa4b0), -size * 0.1, size * 0.1, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, size * 0.17, -size * 0.1);
    cairo_line_to(cr, size * 0.36, 0);
    cairo_line_to(cr, size * 0.17, size * 0.1);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xd8323c), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, -size * 0.28, -size * 0.07);
    cairo_line_to(cr, -size * 0.44, 0);
    cairo_line_to(cr, -size * 0.28, size * 0.07);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xffb020), 0);
    cairo_restore(cr);
}

void laserIcon(cairo_t* cr, double size) {
    cairo_save(cr);
    cairo_rotate(cr, -0.6);
    // The corner radius is half the height, which turns the rectangle into a capsule. The wide
    // translucent beam goes first and the thinner white core lies over it.
    roundedRectPath(cr, -size * 0.4, -size * 0.07, size * 0.8, size * 0.14, size * 0.07);
    setColor(cr, hex(0x4ee6ff), 0.6);
    cairo_fill(cr);
    roundedRectPath(cr, -size * 0.38, -size * 0.03, size * 0.76, size * 0.06, size * 0.03);
    fillOutlined(cr, hex(0xffffff), 0);
    cairo_restore(cr);
}

void shurikenIcon(cairo_t* cr, double size) {
    // Inner corners at less than a third of the outer radius give the four long, thin blades. The
    // hub is painted last and covers their middle.
    starPath(cr, 0, 0, size * 0.36, size * 0.11, 4, 0.3);
    fillGradientOutlined(cr, hex(0xe8eef4), hex(0x76808c), -size * 0.4, size * 0.4, 3);
    circlePath(cr, 0, 0, size * 0.06);
    fillOutlined(cr, hex(0x2a2a33), 2);
}

/// A large rounded frame with a wooden rim and a blue inner board.
Draw panel(double rim) {
    return [=](Canvas& c) {
        cairo_t* cr = c.cr();
        const double w = c.width(), h = c.height();
        roundedRectPath(cr, OUTLINE, OUTLINE + 6, w - 2 * OUTLINE, h - 2 * OUTLINE - 6, rim * 1.6);
        fillOutlined(cr, hex(0x5a3218), OUTLINE);
        roundedRectPath(cr, OUTLINE, OUTLINE, w - 2 * OUTLINE, h - 2 * OUTLINE - 6, rim * 1.6);
        fillGradientOutlined(cr, hex(0xd08a48), hex(0x96552a), 0, h, OUTLINE);
        roundedRectPath(cr, rim, rim, w - 2 * rim, h - 2 * rim - 6, rim);
        // Blue deep enough at its top that white words read at 4.5:1 anywhere on it.
        fillGradientOutlined(cr, hex(0x3470a0), hex(0x2d5f8a), rim, h - rim, OUTLINE);
        // Soft highlight and corner studs.
        roundedRectPath(cr, rim + 10, rim + 10, w - 2 * rim - 20, (h - 2 * rim) * 0.3, rim * 0.6);
        setColor(cr, hex(0xffffff), 0.08);
        cairo_fill(cr);
        for (double x : {rim * 0.5, w - rim * 0.5})
            for (double y : {rim * 0.5, h - rim * 0.5 - 6}) {
                circlePath(cr, x, y, rim * 0.22);
                fillOutlined(cr, hex(0xf0c048), 2.5);
            }
    };
}

/// A pill-shaped bar button.
Draw barButton(Rgb base) {
    return [=](Canvas& c) {
        cairo_t* cr = c.cr();
        const double w = c.width(), h = c.height();
        roundedRectPath(cr, OUTLINE, OUTLINE + 5, w - 2 * OUTLINE, h - 2 * OUTLINE - 5, h * 0.4);
        fillOutlined(cr, shade(base, 0.55), OUTLINE);
        roundedRectPath(cr, OUTLINE, OUTLINE, w - 2 * OUTLINE, h - 2 * OUTLINE - 5, h * 0.4);
        // A gentle gradient, so a white title reads at 4.5:1 from its top to its bottom.
        fillGradientOutlined(cr, shade(base, 1.1), shade(base, 0.85), 0, h, OUTLINE);
        roundedRectPath(cr, h * 0.3, h * 0.14, w - h * 0.6, h * 0.22, h * 0.11);
        setColor(cr, hex(0xffffff), 0.3);
        cairo_fill(cr);
    };
}

Draw onOffSwitch(bool on) {
    return [=](Canvas& c) {
        cairo_t* cr = c.cr();
        const double w = c.width(), h = c.height();
        const Rgb base = on ? hex(0x4cc24a) : hex(0x9aa2ad);
        roundedRectPath(cr, OUTLINE, OUTLINE, w - 2 * OUTLINE, h - 2 * OUTLINE, h * 0.5);
        // The shading runs from dark to light, the reverse of the buttons, so the track looks sunk
        // in.
        fillGradientOutlined(cr, shade(base, 0.8), shade(base, 1.15), 0, h, OUTLINE);
        const double kr = h * 0.5 - OUTLINE - 5;
        // The knob and the word take opposite sides. At 180 by 86 the ON knob is centred at x =
        // 137 with a radius of 34, so it starts at 103, while the word is centred at about 65.
        const double kx = on ? w - h * 0.5 : h * 0.5;
        drawText(cr, Font::ROUND, on ? "ON" : "OFF", on ? w * 0.36 : w * 0.64, h * 0.5, h * 0.42, hex(0xffffff),
                 shade(base, 0.5), 3);
        // Drawn after the word, so a wide label would go under the knob rather than across it.
        circlePath(cr, kx, h * 0.5, kr);
        fillGradientOutlined(cr, hex(0xffffff), hex(0xc8ced6), 0, h, OUTLINE);
    };
}

Draw levelTile(bool open) {
    return [=](Canvas& c) {
        cairo_t* cr = c.cr();
        const double w = c.width(), h = c.height();
        // A deep orange with a gentle gradient: the white number reads at 3:1 or more on all of it.
        const Rgb base = open ? hex(0xc8701e) : hex(0x7b8594);
        roundedRectPath(cr, OUTLINE, OUTLINE + 6, w - 2 * OUTLINE, h - 2 * OUTLINE - 6, 24);
        fillOutlined(cr, shade(base, 0.55), OUTLINE);
        roundedRectPath(cr, OUTLINE, OUTLINE, w - 2 * OUTLINE, h - 2 * OUTLINE - 6, 24);
        fillGradientOutlined(cr, shade(base, open ? 1.1 : 1.25), shade(base, 0.85), 0, h, OUTLINE);
        roundedRectPath(cr, 16, 14, w - 32, h * 0.28, 14);
        setColor(cr, hex(0xffffff), 0.22);
        cairo_fill(cr);
        // The game writes the level number large in the middle, so the lock sits in a corner.
        if (!open) drawIcon(cr, Icon::LOCK, w * 0.8, h * 0.76, w * 0.24, hex(0xe9edf2));
    };
}

Draw bar(Rgb top, Rgb bottom, double radius, double outline) {
    return [=](Canvas& c) {
        const double w = c.width(), h = c.height();
        // Half the outline is the part of a centred line that lies outside its path, so this inset
        // keeps it on the canvas. With an outline of 0 the bar fills the whole picture, edge to
        // edge.
        roundedRectPath(c.cr(), outline * 0.5, outline * 0.5, w - outline, h - outline, radius);
        fillGradientOutlined(c.cr(), top, bottom, 0, h, outline);
    };
}

void addButtons(Manifest& out) {
    const std::string f = "image/game_button";
    const Rgb blue = hex(0x3a8ee0), green = hex(0x3fbf4a), orange = hex(0xf39a1e), red = hex(0xe0453a),
              purple = hex(0x8a55d0), fb = hex(0x3b5fa8), gold = hex(0xf2b81c), grey = hex(0x6f8aa3);
    struct B {
        const char* name;
        int size;
        Rgb color;
        Icon icon;
    };
    const B buttons[] = {
        {"pause_btn.png", 110, blue, Icon::PAUSE},
        {"home_btn.png", 130, blue, Icon::HOME},
        {"home_btn_big.png", 180, blue, Icon::HOME},
        {"shop_btn.png", 130, orange, Icon::SHOP},
        {"shop_btn_big.png", 180, orange, Icon::SHOP},
        {"facebook_btn.png", 130, fb, Icon::SHARE},
        {"fb_btn_big.png", 180, fb, Icon::SHARE},
        {"cup_btn.png", 130, purple, Icon::CUP},
        {"cup_btn_big.png", 180, purple, Icon::CUP},
        {"star_btn.png", 130, gold, Icon::STAR},
        {"setting_btn.png", 130, grey, Icon::GEAR},
        {"setting_btn_big.png", 180, grey, Icon::GEAR},
        {"replay_btn_big.png", 180, green, Icon::PLAY},
        {"restart_btn.png", 130, green, Icon::RESTART},
        {"exit_x_btn.png", 130, red, Icon::CROSS},
        {"plus_btn.png", 130, green, Icon::PLUS},
        {"left_btn.png", 140, orange, Icon::LEFT},
        {"right_btn.png", 140, green, Icon::RIGHT},
        // The shop stands its arrows just right of the BUY column: small enough not to cover it.
        {"up_arrow.png", 80, orange, Icon::UP},
        {"down_arrow.png", 80, orange, Icon::DOWN},
    };
    for (const B& b : buttons) add(out, f, b.name, b.size, b.size, roundButton(b.color, b.icon));
    // The game-over pop-up sets the coin offer one video-button width left of it: a smaller button
    // keeps the coin clear of the "Save me" line.
    add(out, f, "play_video_btn.png", 110, 110, roundButton(hex(0x2fb8a8), Icon::PLAY_VIDEO));
    add(out, f, "play_video_btn_disable.png", 110, 110, roundButton(hex(0x2fb8a8), Icon::PLAY_VIDEO), true);
    add(out, f, "on_btn.png", 180, 86, onOffSwitch(true));
    add(out, f, "off_btn.png", 180, 86, onOffSwitch(false));
}

void addWeaponButtons(Manifest& out) {
    const std::string f = "image/weapon_button";
    struct W {
        const char* name;
        Rgb ring;
        // A std::function rather than a plain pointer type, so the table can mix the lambdas that
        // fix a bolt colour with the ordinary icon functions.
        std::function<void(cairo_t*, double)> icon;
    };
    const W weapons[] = {
        {"Bullet_1_btn", hex(0xf39a1e), [](cairo_t* cr, double s) { boltIcon(cr, s, hex(0xff9a1f)); }},
        {"Bullet_2_btn", hex(0x3fbf4a), [](cairo_t* cr, double s) { boltIcon(cr, s, hex(0x44d45a)); }},
        {"Bullet_3_btn", hex(0xe0453a), [](cairo_t* cr, double s) { boltIcon(cr, s, hex(0xf0342c)); }},
        {"rocket_0_btn", hex(0xb0b8c4), rocketIcon},
        {"Laser_btn", hex(0x37b6e0), laserIcon},
    };
    // The game stacks the five weapon buttons up the right side from the ground, spaced by their
    // height: at 100 px they leave the lane where enemies come in from the right mostly in view,
    // and the shoot button (150 px) stays on the ground's band.
    constexpr int WEAPON = 100, SHOOT = 150;
    // Each entry gives two files, for example Bullet_1_btn.png and Bullet_1_btn_disable.png, which
    // is why the names in the table carry no extension.
    for (const W& w : weapons) {
        add(out, f, std::string(w.name) + ".png", WEAPON, WEAPON, weaponButton(w.ring, w.icon));
        add(out, f, std::string(w.name) + "_disable.png", WEAPON, WEAPON, weaponButton(w.ring, w.icon), true);
    }
    add(out, f, "weapon_btn_black.png", SHOOT, SHOOT, weaponButton(hex(0x2a2a33), shurikenIcon));
    // The shop pictures reuse the icon and size of the ordinary weapon buttons and change the ring
    // to gold.
    add(out, f, "rocket_0_shop_btn.png", WEAPON, WEAPON, weaponButton(hex(0xf2b81c), rocketIcon));
    add(out, f, "Laser_shop_btn.png", WEAPON, WEAPON, weaponButton(hex(0xf2b81c), laserIcon));
}

void addPanelsAndBars(Manifest& out) {
    const std::string f = "image/ui";
    add(out, f, "popup_bg.png", 1100, 800, panel(44));
    add(out, f, "popup_bg_super_width.png", 1640, 880, panel(48));
    add(out, f, "popup_bg_large_extra.png", 1400, 900, panel(48));
    add(out, f, "button_bar_2.png", 320, 110, barButton(hex(0xb5302a)));
    add(out, f, "button_bar_yes.png", 320, 110, barButton(hex(0x1f6e2e)));
    // The shop's bought row: the same bar in grey.
    add(out, f, "button_bar_grey.png", 320, 110, barButton(hex(0x5b646c)));
    // A touch cover: stretched over the screen, it must not show.
    add(out, f, "empty_btn.png", 16, 16, [](Canvas&) {});
    add(out, f, "coin_bg.png", 320, 96, [](Canvas& c) {
        bar(hex(0x2b3445), hex(0x151a24), 44, OUTLINE)(c);
        drawCoin(c.cr(), 52, 48, 34, 1.0);
    });
    add(out, f, "blood_bg.png", 440, 56, [](Canvas& c) {
        bar(hex(0x2b3445), hex(0x151a24), 26, OUTLINE)(c);
        cairo_t* cr = c.cr();
        // A heart at the left end.
        cairo_new_path(cr);
        cairo_move_to(cr, 28, 44);
        cairo_curve_to(cr, 4, 28, 10, 8, 28, 18);
        cairo_curve_to(cr, 46, 8, 52, 28, 28, 44);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xe0453a), 2.5);
    });
    add(out, f, "blood_slide.png", 362, 30, bar(hex(0xff6a5a), hex(0xc01e28), 15, 0));
    add(out, f, "enemy_blood_red.png", 110, 16, bar(hex(0x7a1e24), hex(0x4a1014), 7, 2.5));
    add(out, f, "enemy_blood_blue.png", 104, 10, bar(hex(0x6ad0ff), hex(0x2a7ad0), 5, 0));
    add(out, f, "loading_bar.png", 900, 46, bar(hex(0x8ae85a), hex(0x3a9a2a), 23, OUTLINE));
    add(out, f, "destination_flag.png", 120, 160, [](Canvas& c) {
        cairo_t* cr = c.cr();
        const double pole[] = {24, 150, 24, 12};
        limb(cr, pole, 2, 8, hex(0x7a4f2a), 3);
        cairo_new_path(cr);
        cairo_move_to(cr, 28, 16);
        cairo_curve_to(cr, 60, 6, 80, 36, 112, 22);
        cairo_line_to(cr, 112, 78);
        cairo_curve_to(cr, 80, 92, 60, 62, 28, 72);
        cairo_close_path(cr);
        fillGradientOutlined(cr, hex(0xff5a4a), hex(0xc0202a), 16, 90, 3);
        drawStar(cr, 66, 46, 16, true);
    });
}

void addStarsAndTiles(Manifest& out) {
    const std::string f = "image/ui";
    // Small: the game spaces the three slots 1.75 slot widths apart under each level tile.
    add(out, f, "level_dot.png", 28, 28, [](Canvas& c) {
        circlePath(c.cr(), 14, 14, 10.5);
        fillOutlined(c.cr(), hex(0x27303d), 2.5);
    });
    add(out, f, "level_star.png", 34, 34, [](Canvas& c) { drawStar(c.cr(), 17, 18, 15.5, true); });
    add(out, f, "lock_level_bg.png", 170, 170, levelTile(false));
    add(out, f, "unlock_level_bg.png", 170, 170, levelTile(true));
    add(out, f, "none_star.png", 140, 140, [](Canvas& c) { drawStar(c.cr(), 70, 73, 64, false); });
    add(out, f, "win_star_6.png", 140, 140, [](Canvas& c) { drawStar(c.cr(), 70, 73, 64, true); });
    add(out, f, "win_star_bg_empty.png", 600, 240, [](Canvas& c) {
        cairo_t* cr = c.cr();
        // A ribbon with folded ends; the game sets the three star slots a quarter of the height
        // above the bottom, so the band runs through there.
        const double top = 122, bottom = 228;
        for (int side = 0; side < 2; ++side) {
            const double x = side ? 520 : 80;
            const double d = side ? 1 : -1;
            cairo_new_path(cr);
            cairo_move_to(cr, x, top + 14);
            cairo_line_to(cr, x + d * 70, top + 24);
            cairo_line_to(cr, x + d * 50, top + 60);
            cairo_line_to(cr, x + d * 72, bottom + 8);
            cairo_line_to(cr, x, bottom);
            cairo_close_path(cr);
            fillOutlined(cr, hex(0xa8282e), OUTLINE);
        }
        roundedRectPath(cr, 60, top, 480, bottom - top, 30);
        fillGradientOutlined(cr, hex(0xe8453c), hex(0xb0242a), top, bottom, OUTLINE);
        roundedRectPath(cr, 80, top + 12, 440, 18, 9);
        setColor(cr, hex(0xffffff), 0.25);
        cairo_fill(cr);
    });
    for (int disabled = 0; disabled < 2; ++disabled) {
        add(
            out, f, disabled ? "coin_pack_bg_super_height_disable.png" : "coin_pack_bg_super_height.png", 300, 440,
            [](Canvas& c) {
                cairo_t* cr = c.cr();
                const double w = c.width(), h = c.height();
                roundedRectPath(cr, OUTLINE, OUTLINE, w - 2 * OUTLINE, h - 2 * OUTLINE, 30);
                fillGradientOutlined(cr, hex(0xfff1c8), hex(0xe8c27a), 0, h, OUTLINE);
                // The price band sits at the bottom, its middle where the store centres the price
                // (0.082 of the height, 36 px up).
                roundedRectPath(cr, 18, h - 62, w - 36, 52, 20);
                fillGradientOutlined(cr, hex(0xffe27a), hex(0xf2b93a), h - 62, h - 10, OUTLINE);
            },
            disabled != 0);
    }
    add(out, f, "single_tap.png", 200, 200, [](Canvas& c) {
        circlePath(c.cr(), 100, 100, 92);
        setColor(c.cr(), hex(0xffffff), 0.25);
        cairo_fill(c.cr());
        drawIcon(c.cr(), Icon::TAP, 100, 104, 170, hex(0xffffff));
    });
    add(out, f, "game_title.png", 1100, 300, [](Canvas& c) {
        cairo_t* cr = c.cr();
        // A katana under the name.
        cairo_new_path(cr);
        cairo_move_to(cr, 150, 238);
        cairo_curve_to(cr, 450, 262, 750, 262, 1000, 222);
        cairo_line_to(cr, 996, 236);
        cairo_curve_to(cr, 750, 276, 450, 276, 150, 252);
        cairo_close_path(cr);
        fillGradientOutlined(cr, hex(0xf4f7fb), hex(0x9aa7b5), 230, 270, 3);
        const double grip[] = {60, 238, 140, 244};
        limb(cr, grip, 2, 16, hex(0x3b2420), 3);
        const double guard[] = {146, 226, 142, 268};
        limb(cr, guard, 2, 8, hex(0xe8b530), 3);
        drawText(cr, Font::TITLE, "Velmora", 560, 130, 190, hex(0xffffff), titleGreen(), 9);
    });
}

}  // namespace

// The four groups do not depend on each other and just append to the manifest, so their order
// affects nothing but the order of the entries.
void addUiFiles(Manifest& out) {
    addButtons(out);
    addWeaponButtons(out);
    addPanelsAndBars(out);
    addStarsAndTiles(out);
}

}  // namespace assetgen
