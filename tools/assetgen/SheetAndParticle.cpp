// The hourglass sprite sheet (picture + frame list) and the star burst particle file.
#include <algorithm>
#include <cmath>

#include "Manifest.h"
#include "PlistWriter.h"
#include "Shapes.h"

namespace assetgen {

namespace {

// PAD leaves an empty strip round each frame, so smoothed sampling at a frame's edge does not pick
// up its neighbour.
constexpr int FRAME_W = 120, FRAME_H = 170, COLS = 3, ROWS = 2, PAD = 2;
// One more PAD closes the right and bottom edges: 3 * 122 + 2 = 368 wide, 2 * 172 + 2 = 346 high.
constexpr int SHEET_W = COLS * (FRAME_W + PAD) + PAD, SHEET_H = ROWS * (FRAME_H + PAD) + PAD;

// Frames fill the sheet row by row. Index 4 is column 1, row 1, at (124, 174). The picture and the
// frame list both take positions from these two functions, which keeps them in step.
int frameX(int i) { return PAD + (i % COLS) * (FRAME_W + PAD); }
int frameY(int i) { return PAD + (i / COLS) * (FRAME_H + PAD); }

/// One hourglass at t in [0, 1]: sand runs from the top bulb into the bottom one.
void hourglass(cairo_t* cr, double t) {
    const double w = FRAME_W, h = FRAME_H, cx = w * 0.5;
    const double top = 22, mid = h * 0.5, bottom = h - 22, bulb = w * 0.36;
    // The outline is needed three times, for the tint, the clip and the final stroke, and
    // cairo_fill and cairo_clip each use up the current path, so it is rebuilt every time.
    auto glassPath = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - bulb, top);
        cairo_line_to(cr, cx + bulb, top);
        cairo_curve_to(cr, cx + bulb, mid - 24, cx + 6, mid - 10, cx + 6, mid);
        cairo_curve_to(cr, cx + 6, mid + 10, cx + bulb, mid + 24, cx + bulb, bottom);
        cairo_line_to(cr, cx - bulb, bottom);
        cairo_curve_to(cr, cx - bulb, mid + 24, cx - 6, mid + 10, cx - 6, mid);
        cairo_curve_to(cr, cx - 6, mid - 10, cx - bulb, mid - 24, cx - bulb, top);
        cairo_close_path(cr);
    };
    glassPath();
    setColor(cr, hex(0xe8f6ff), 0.55);
    cairo_fill(cr);
    // The clip lets the sand be drawn as plain shapes wider than the glass. It must be lifted
    // before the outline is stroked, or the outer half of that line would be cut off.
    cairo_save(cr);
    glassPath();
    cairo_clip(cr);
    const Rgb sand = hex(0xf2c14a);
    // The level goes from 30 at t = 0 to 81 at t = 1, leaving 4 px of sand above the neck at 85.
    const double topLevel = top + 8 + (mid - top - 12) * t;  // the top heap sinks
    cairo_rectangle(cr, 0, topLevel, w, mid - topLevel);
    setColor(cr, sand);
    cairo_fill(cr);
    // The peak reaches 55 px at t = 1, which is 8 px below the neck. The heap's sides rise to 60%
    // of that, giving it a sloped top.
    const double heap = (bottom - mid - 8) * t;  // the bottom heap grows
    cairo_new_path(cr);
    cairo_move_to(cr, cx - bulb, bottom);
    cairo_line_to(cr, cx - bulb, bottom - heap * 0.6);
    cairo_line_to(cr, cx, bottom - heap);
    cairo_line_to(cr, cx + bulb, bottom - heap * 0.6);
    cairo_line_to(cr, cx + bulb, bottom);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The stream starts 4 px above the neck and ends exactly at the heap's peak: at t = 0.5 it
    // runs from 81 to 120.5. The last frame, at t = 1, has none because the sand has run out.
    if (t < 0.99) {
        cairo_rectangle(cr, cx - 2, mid - 4, 4, bottom - mid - heap + 4);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    glassPath();
    setColor(cr, outlineColor());
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // The caps cover 8 to 22 and 148 to 162, so they stay inside the frame's 170 px with room for
    // their outlines.
    for (double y : {top - 14.0, bottom}) {
        roundedRectPath(cr, cx - bulb - 12, y, 2 * bulb + 24, 14, 5);
        fillGradientOutlined(cr, hex(0xb5733a), hex(0x7a4520), y, y + 14, 3);
    }
    for (double x : {cx - bulb - 6, cx + bulb + 6}) {
        const double post[] = {x, top, x, bottom};
        limb(cr, post, 2, 5, hex(0x9a6434), 2.5);
    }
}

std::unique_ptr<Canvas> hourglassSheet() {
    auto c = std::make_unique<Canvas>(SHEET_W, SHEET_H);
    // The count of 6 must equal COLS * ROWS and the count in hourglassPlist, or frames would be
    // listed without a picture or drawn without an entry.
    for (int i = 0; i < 6; ++i) {
        cairo_save(c->cr());
        cairo_translate(c->cr(), frameX(i), frameY(i));
        // Clipping to the frame keeps strokes out of the padding, and the restore below drops both
        // clip and shift before the next frame.
        cairo_rectangle(c->cr(), 0, 0, FRAME_W, FRAME_H);
        cairo_clip(c->cr());
        // Dividing by 5.0 gives 0, 0.2, up to exactly 1. Whole-number division would leave every
        // frame but the last at 0.
        hourglass(c->cr(), i / 5.0);
        cairo_restore(c->cr());
    }
    return c;
}

std::string hourglassPlist() {
    PlistWriter p;
    p.beginDict();
    p.key("frames");
    p.beginDict();
    for (int i = 0; i < 6; ++i) {
        // Names count from 1 while positions count from 0, so hourglass_5.png is index 4 with the
        // frame {{124,174},{120,170}}.
        p.key("hourglass_" + std::to_string(i + 1) + ".png");
        p.beginDict();
        p.entry("frame", "{{" + std::to_string(frameX(i)) + "," + std::to_string(frameY(i)) + "},{" +
                             std::to_string(FRAME_W) + "," + std::to_string(FRAME_H) + "}}");
        // Nothing is trimmed from the frames, so the offset is zero and the source size equals the
        // frame size. Trimming or rotating a frame would mean changing these entries together.
        p.entry("offset", "{0,0}");
        p.entryBool("rotated", false);
        p.entry("sourceColorRect", "{{0,0},{" + std::to_string(FRAME_W) + "," + std::to_string(FRAME_H) + "}}");
        p.entry("sourceSize", "{" + std::to_string(FRAME_W) + "," + std::to_string(FRAME_H) + "}");
        p.endDict();
    }
    p.endDict();
    p.key("metadata");
    p.beginDict();
    p.entryInt("format", 2);
    // Both texture names must match the picture's name in addSheetAndParticleFiles.
    p.entry("realTextureFileName", "hourglass.png");
    p.entry("size", "{" + std::to_string(SHEET_W) + "," + std::to_string(SHEET_H) + "}");
    p.entry("textureFileName", "hourglass.png");
    p.endDict();
    p.endDict();
    return p.finish();
}

std::unique_ptr<Canvas> starTexture() {
    auto c = std::make_unique<Canvas>(64, 64);
    cairo_t* cr = c->cr();
    // The halo fades to fully clear at radius 32, the edge of the 64 px picture, so no square
    // border shows when the stars are added onto the scene. The texture is white to leave the
    // colour to the particle settings.
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 0, 32, 32, 32);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_arc(cr, 32, 32, 32, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    starPath(cr, 32, 33, 30, 12, 5);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    return c;
}

/// A short burst of golden stars that fall away and fade.
std::string starParticle() {
    PlistWriter p;
    p.beginDict();
    // Angle 90 with a variance of 180 covers the full circle. At speed 320 against gravity 420, a
    // star sent straight up slows to a stop after about 0.76 s, close to its 0.8 s life. The
    // finish alpha of 0 makes it fade instead of popping out.
    const std::pair<const char*, double> numbers[] = {
        {"maxParticles", 40},
        {"duration", 0.2},
        {"particleLifespan", 0.8},
        {"particleLifespanVariance", 0.3},
        {"angle", 90},
        {"angleVariance", 180},
        {"speed", 320},
        {"speedVariance", 120},
        {"gravityx", 0},
        {"gravityy", -420},
        {"radialAcceleration", 0},
        {"radialAccelVariance", 0},
        {"tangentialAcceleration", 0},
        {"tangentialAccelVariance", 0},
        {"startColorRed", 1},
        {"startColorGreen", 0.86},
        {"startColorBlue", 0.3},
        {"startColorAlpha", 1},
        {"startColorVarianceRed", 0},
        {"startColorVarianceGreen", 0.1},
        {"startColorVarianceBlue", 0.2},
        {"startColorVarianceAlpha", 0},
        {"finishColorRed", 1},
        {"finishColorGreen", 1},
        {"finishColorBlue", 0.8},
        {"finishColorAlpha", 0},
        {"finishColorVarianceRed", 0},
        {"finishColorVarianceGreen", 0},
        {"finishColorVarianceBlue", 0},
        {"finishColorVarianceAlpha", 0},
        {"startParticleSize", 46},
        {"startParticleSizeVariance", 18},
        {"finishParticleSize", 10},
        {"finishParticleSizeVariance", 4},
        {"rotationStart", 0},
        {"rotationStartVariance", 180},
        {"rotationEnd", 360},
        {"rotationEndVariance", 180},
        {"sourcePositionVariancex", 12},
        {"sourcePositionVariancey", 12},
        {"sourcePositionx", 0},
        {"sourcePositiony", 0},
        {"maxRadius", 0},
        {"maxRadiusVariance", 0},
        {"minRadius", 0},
        {"minRadiusVariance", 0},
        {"rotatePerSecond", 0},
        {"rotatePerSecondVariance", 0},
    };
    // The whole table goes out as reals, even round values such as 40. The entries that must be
    // integers or text are written separately below.
    for (const auto& [k, v] : numbers) p.entryReal(k, v);
    p.entryInt("emitterType", 0);
    p.entryInt("blendFuncSource", 770);     // source alpha
    p.entryInt("blendFuncDestination", 1);  // one: additive, the stars glow
    // This has to stay the name of the texture registered next to this file in the particle
    // folder.
    p.entry("textureFileName", "star_particle.png");
    p.endDict();
    return p.finish();
}

}  // namespace

// Registers each picture next to the plist that refers to it. The plist entries have no picture
// maker, only a function that builds the text when called with a path and returns the result of
// writing it.
void addSheetAndParticleFiles(Manifest& out) {
    addPicture(out, "image/ui", "hourglass.png", hourglassSheet);
    out.push_back({"image/ui", "hourglass.plist", nullptr,
                   [](const std::string& path) { return writeTextFile(path, hourglassPlist()); }});
    addPicture(out, "particle", "star_particle.png", starTexture);
    out.push_back({"particle", "star_level_win_particle.plist", nullptr,
                   [](const std::string& path) { return writeTextFile(path, starParticle()); }});
}

}  // namespace assetgen
