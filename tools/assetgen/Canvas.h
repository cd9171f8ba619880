#pragma once
// Cairo drawing helpers shared by every picture of the pack: colours, outlined fills, PNG output.
#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen {

/// A colour with components in [0, 1].
struct Rgb {
    double r = 0, g = 0, b = 0;
};

/// 0xRRGGBB as a colour.
Rgb hex(uint32_t rgb);
/// Mixes a towards b by t in [0, 1].
Rgb mix(const Rgb& a, const Rgb& b, double t);
/// k < 1 darkens towards black, k > 1 lightens towards white (k = 2 is white).
Rgb shade(const Rgb& c, double k);
/// The outline colour of the whole pack.
Rgb outlineColor();

void setColor(cairo_t* cr, const Rgb& c, double alpha = 1.0);

/// An ARGB picture with its drawing context; saved as PNG.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Writes the picture; false (and a message) when the file cannot be written.
    bool savePng(const std::string& path) const;
    /// Turns the picture grey and a little lighter (the "disabled" look of buttons).
    void greyOut();

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

/// Path helpers (they only add to the current path).
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void circlePath(cairo_t* cr, double x, double y, double radius);
/// A regular star with `points` tips.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

/// Fills the current path with `fill` and strokes it with the outline colour, clearing the path.
void fillOutlined(cairo_t* cr, const Rgb& fill, double outline);
/// Fills the current path with a vertical gradient from `top` to `bottom` over [y0, y1], then outlines it.
void fillGradientOutlined(cairo_t* cr, const Rgb& top, const Rgb& bottom, double y0, double y1, double outline);
/// Strokes the current path `width` wide in `color` over a wider stroke in the outline colour.
void strokeOutlined(cairo_t* cr, double width, const Rgb& color, double outline);
/// A thick outlined polyline with round ends and joins (limbs, handles, ropes).
void limb(cairo_t* cr, const double* xy, int points, double width, const Rgb& fill, double outline);
/// The same with a highlight along the side facing the light (a unit direction in drawing space).
void shadedLimb(cairo_t* cr, const double* xy, int points, double width, const Rgb& fill, double outline, double lightX,
                double lightY);

}  // namespace assetgen
