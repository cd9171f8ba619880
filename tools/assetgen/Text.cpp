/*
 * Draws centred, outlined text through cairo with FreeType faces that are loaded on first use and
 * kept for the run, all under one lock.
 */
#include "Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <mutex>

namespace assetgen {

namespace {

std::mutex& fontMutex() {
    static std::mutex m;
    return m;
}

/// One face per font for the whole run; FreeType's library object is not shared across threads
/// without a lock, so every use goes through the mutex.
cairo_font_face_t* faceFor(Font font) {
    static FT_Library library = nullptr;
    static cairo_font_face_t* faces[2] = {nullptr, nullptr};
    const int i = static_cast<int>(font);
    // Only successful loads are remembered, so an unreadable font is tried again on the next call.
    if (faces[i]) return faces[i];
    if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontSourcePath(font).c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: cannot read the font %s\n", fontSourcePath(font).c_str());
        return nullptr;
    }
    faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
    return faces[i];
}

}  // namespace

std::string fontSourcePath(Font font) {
    return font == Font::TITLE ? "/usr/share/fonts/opentype/kaushanscript/KaushanScript-Regular.otf"
                               : "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
}

bool drawText(cairo_t* cr, Font font, const std::string& text, double cx, double cy, double size, const Rgb& fill,
              const Rgb& outline, double outlineWidth) {
    // Held until the text is painted, since faceFor does no locking of its own and the faces are
    // shared.
    std::lock_guard<std::mutex> lock(fontMutex());
    cairo_font_face_t* face = faceFor(font);
    if (!face) return false;
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_new_path(cr);
    // Centres the visible ink, not the advance: with cx 200, width 100 and bearing 5 the pen
    // starts at 145 and the ink covers 150 to 250.
    cairo_move_to(cr, cx - ext.width * 0.5 - ext.x_bearing, cy - ext.height * 0.5 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    setColor(cr, outline);
    // The fill later hides the inner half of the stroke, so a width of 3 needs a 6 px line.
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
}

}  // namespace assetgen
