/*
 * Wraps a Cairo image and its context, and offers the colour, path and outline helpers that
 * pictures are built from. The usual flow is to add a path, then call a fill or stroke helper,
 * which sets its own colours and line widths and leaves the path empty for the next shape.
 * Coordinates and widths are in the context's current units, so a caller's scaling applies to
 * outlines as well.
 */
#include "Canvas.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

Rgb hex(uint32_t rgb) { return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0}; }

Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// k runs from 0 to 2. A component of 0.5 becomes 0.36 at k = 0.72 and 0.6 at k = 1.2; k = 1
// returns the colour unchanged.
Rgb shade(const Rgb& c, double k) {
    if (k <= 1.0) return mix({0, 0, 0}, c, k);
    return mix(c, {1, 1, 1}, k - 1.0);
}

Rgb outlineColor() { return hex(0x1d1b26); }

void setColor(cairo_t* cr, const Rgb& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The context is created from the surface, so surface_ must stay declared before cr_ in the class.
// Round joins and caps are set once here, and the limb helpers rely on them for their rounded
// ends.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::savePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

void Canvas::greyOut() {
    // Pixels are read and written directly below, so pending drawing has to reach memory first,
    // and Cairo has to be told of the change afterwards.
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            const uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Premultiplied values: grey = 0.35 + 0.5 × luminance, so dark icons stay readable.
            const uint32_t lum = (r * 30 + g * 59 + b * 11) / 100;
            // Opaque black becomes 89 and opaque white 216; a fully transparent pixel stays 0.
            const uint32_t v = (a * 35 + lum * 50) / 100;
            // A premultiplied component must never exceed its alpha.
            const uint32_t c = v > a ? a : v;
            row[x] = (a << 24) | (c << 16) | (c << 8) | c;
        }
    }
    cairo_surface_mark_dirty(surface_);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A radius over half the shorter side would make the corner arcs overlap; at the limit the
    // short sides become half circles.
    const double r = std::fmin(radius, std::fmin(w, h) * 0.5);
    // Without a new sub-path the first arc would be joined by a line to wherever the path last
    // ended. The straight edges come from Cairo linking each arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double x, double y, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so 4 points give 8 vertices 45° apart. The -90° puts the
        // first tip at the top on a y-down canvas; rotation is in radians.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2) ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

namespace {
/// Fills the current path with the current source, then strokes it with the outline colour.
void fillWithOutline(cairo_t* cr, double outline) {
    if (outline <= 0) {
        cairo_fill(cr);
        return;
    }
    // The path must survive the fill for the stroke to follow it. The stroke is centred on the
    // path, so half the outline lies outside the shape.
    cairo_fill_preserve(cr);
    setColor(cr, outlineColor());
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
}
}  // namespace

void fillOutlined(cairo_t* cr, const Rgb& fill, double outline) {
    setColor(cr, fill);
    fillWithOutline(cr, outline);
}

void fillGradientOutlined(cairo_t* cr, const Rgb& top, const Rgb& bottom, double y0, double y1, double outline) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    // The gradient's coordinates are fixed by the transform in force now, not by the one the path
    // was built under.
    cairo_set_source(cr, p);
    // The context keeps its own reference, so ours can be dropped before the fill.
    cairo_pattern_destroy(p);
    fillWithOutline(cr, outline);
}

void strokeOutlined(cairo_t* cr, double width, const Rgb& color, double outline) {
    setColor(cr, outlineColor());
    // The rim shows on both sides: width 8 with outline 2 strokes 12 in the dark colour, then 8
    // over it.
    cairo_set_line_width(cr, width + 2 * outline);
    cairo_stroke_preserve(cr);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// xy holds x, y pairs, so it needs 2 × points values and at least one point.
void limb(cairo_t* cr, const double* xy, int points, double width, const Rgb& fill, double outline) {
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, xy[0], xy[1]);
        for (int i = 1; i < points; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    };
    path();
    strokeOutlined(cr, width, fill, outline);
}

void shadedLimb(cairo_t* cr, const double* xy, int points, double width, const Rgb& fill, double outline, double lightX,
                double lightY) {
    limb(cr, xy, points, width, fill, outline);
    // A narrow lighter stroke shifted towards the light stays inside the limb, caps included.
    cairo_save(cr);
    // The shift is 0.2 of the width and the highlight's half-width 0.14, so it reaches 0.34 from
    // the centre line, inside the limb's 0.5.
    cairo_translate(cr, lightX * width * 0.2, lightY * width * 0.2);
    cairo_new_path(cr);
    cairo_move_to(cr, xy[0], xy[1]);
    for (int i = 1; i < points; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    setColor(cr, shade(fill, 1.2));
    cairo_set_line_width(cr, width * 0.28);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
