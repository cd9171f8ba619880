// "body_1.plist": the physics bodies, traced from the pictures the generator draws.
//
// COORDINATES (the body loader follows the same rule, see BODY_FORMAT.md): polygon points are in
// pixels of the body's picture, relative to the body's anchor point (anchorpoint.x × width,
// anchorpoint.y × height from the picture's bottom-left corner), with y pointing up. The loader
// divides them by the content scale only; an engine shape is relative to its node's anchor point,
// which the loader sets to "anchorpoint" when it attaches the body.
//
// MASKS: the engine reports a contact when one shape's category shares a bit with the other's
// contact-test mask. Player: category 1, test 2. Enemy: category 2, test 0. Weapon: category 4,
// test 2. So player–enemy and weapon–enemy report; player–coin reports through the coin's test
// mask 1; enemy–coin, enemy–enemy, player–weapon do not, nor (coins having category 8 of their
// own) weapon–coin and coin–coin. Every collision mask is 0, so nothing pushes anything.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Characters.h"
#include "Manifest.h"
#include "PlistWriter.h"

namespace assetgen {

namespace {

struct P {
    double x, y;
};

struct Masks {
    int category, contactTest;
};
constexpr Masks PLAYER{1, 2}, ENEMY{2, 0}, WEAPON{4, 2};

struct BodyPlan {
    std::string name;
    double anchorY;
    int bands;  ///< horizontal slices, one convex polygon each
    Masks masks;
};

double cross(const P& o, const P& a, const P& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

/// Counter-clockwise convex hull (monotone chain).
std::vector<P> hull(std::vector<P> pts) {
    std::sort(pts.begin(), pts.end(), [](const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end(), [](const P& a, const P& b) { return a.x == b.x && a.y == b.y; }),
              pts.end());
    if (pts.size() < 3) return pts;
    std::vector<P> h(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    h.resize(k - 1);
    return h;
}

/// Drops the vertices that cost the least area until at most `maxPoints` remain; a convex
/// polygon stays convex when a vertex is removed.
std::vector<P> simplify(std::vector<P> poly, size_t maxPoints) {
    while (poly.size() > maxPoints) {
        size_t best = 0;
        double bestArea = 1e300;
        for (size_t i = 0; i < poly.size(); ++i) {
            const P& a = poly[(i + poly.size() - 1) % poly.size()];
            const P& b = poly[(i + 1) % poly.size()];
            const double area = std::fabs(cross(a, poly[i], b));
            if (area < bestArea) bestArea = area, best = i;
        }
        poly.erase(poly.begin() + static_cast<long>(best));
    }
    return poly;
}

/// The silhouette (alpha ≥ 50 %) cut into `bands` slices, each slice's convex hull.
std::vector<std::vector<P>> trace(const Canvas& c, int bands, double anchorY) {
    cairo_surface_flush(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    const int w = c.width(), h = c.height();
    std::vector<int> left(h, -1), right(h, -1);
    int top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) < 128) continue;
            if (left[y] < 0) left[y] = x;
            right[y] = x;
        }
        if (left[y] >= 0) top = std::min(top, y), bottom = y;
    }
    std::vector<std::vector<P>> out;
    if (bottom < 0) return out;
    const double span = double(bottom - top + 1) / bands;
    for (int b = 0; b < bands; ++b) {
        const int y0 = top + static_cast<int>(std::lround(b * span));
        const int y1 = top + static_cast<int>(std::lround((b + 1) * span));
        std::vector<P> pts;
        for (int y = y0; y < y1 && y < h; ++y) {
            if (left[y] < 0) continue;
            // Pixel corners, converted to anchor-relative coordinates with y up.
            for (int dy = 0; dy < 2; ++dy) {
                const double yy = (h - (y + dy)) - anchorY * h;
                pts.push_back({left[y] - 0.5 * w, yy});
                pts.push_back({right[y] + 1 - 0.5 * w, yy});
            }
        }
        auto poly = simplify(hull(pts), 8);
        if (poly.size() >= 3) out.push_back(std::move(poly));
    }
    return out;
}

void writeFixture(PlistWriter& p, const std::vector<std::vector<P>>& polygons, Masks m) {
    p.beginDict();
    p.entryReal("density", 1);
    p.entryReal("restitution", 0);
    p.entryReal("friction", 0.2);
    p.entryInt("tag", 0);
    p.entryInt("group", 0);
    p.entryInt("category_mask", m.category);
    p.entryInt("collision_mask", 0);
    p.entryInt("contact_test_mask", m.contactTest);
    p.entry("fixture_type", "POLYGON");
    p.key("polygons");
    p.beginArray();
    for (const auto& poly : polygons) {
        p.beginArray();
        for (const P& v : poly) p.string(pointString(std::round(v.x * 10) / 10, std::round(v.y * 10) / 10));
        p.endArray();
    }
    p.endArray();
    p.endDict();
}

std::vector<BodyPlan> bodyPlans() {
    std::vector<BodyPlan> plans;
    for (const CharacterLayout& l : characterLayouts())
        plans.push_back({l.bodyFrame, l.anchorY, 6, l.bodyFrame == "Run_005" ? PLAYER : ENEMY});
    for (const char* w : {"Weapon_000", "Bullet_1", "Bullet_2", "Bullet_3", "rocket_0", "Laser"})
        plans.push_back({w, 0.5, 1, WEAPON});
    return plans;
}

}  // namespace

void addBodyFile(Manifest& out) {
    // The pictures are looked up now, while the manifest holds them; the bodies are traced when written.
    std::vector<std::pair<BodyPlan, std::function<std::unique_ptr<Canvas>()>>> sources;
    for (const BodyPlan& plan : bodyPlans()) {
        const AssetFile* pic = findAsset(out, plan.name + ".png");
        if (pic && pic->picture) sources.emplace_back(plan, pic->picture);
    }
    out.push_back({"body", "body_1.plist", nullptr, [sources](const std::string& path) {
                       if (sources.size() != bodyPlans().size()) return false;
                       PlistWriter p;
                       p.beginDict();
                       p.key("bodies");
                       p.beginDict();
                       for (const auto& [plan, draw] : sources) {
                           const auto canvas = draw();
                           const auto polygons = trace(*canvas, plan.bands, plan.anchorY);
                           if (polygons.empty()) return false;
                           p.key(plan.name);
                           p.beginDict();
                           p.entry("anchorpoint", pointString(0.5, plan.anchorY));
                           p.entryBool("is_dynamic", true);
                           p.entryBool("affected_by_gravity", false);
                           p.entryBool("allows_rotation", false);
                           p.entryReal("linear_damping", 0);
                           p.entryReal("angular_damping", 0);
                           p.entryReal("velocity_limit", 0);
                           p.entryReal("angular_velocity_limit", 0);
                           p.key("fixtures");
                           p.beginArray();
                           writeFixture(p, polygons, plan.masks);
                           p.endArray();
                           p.endDict();
                       }
                       p.endDict();
                       p.key("metadata");
                       p.beginDict();
                       p.entryInt("format", 1);
                       p.endDict();
                       p.endDict();
                       return writeTextFile(path, p.finish());
                   }});
}

}  // namespace assetgen
