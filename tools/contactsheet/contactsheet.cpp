// contactsheet [--out FILE] [--assets DIR] [--ui] [--match TEXT]: draws every animation series of the characters
// and items, one row per series, into one PNG; with --ui, the pictures of the screens instead, one
// row per folder. Headless; finds each picture through the game's own asset lookup, so a picture
// that the game could not find shows as a red box. --match keeps the rows whose label holds TEXT.
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/AssetFolders.h"
#include "engine/files/FileUtils.h"

namespace {

constexpr int ROW_H = 120;
constexpr int LABEL_W = 230;
constexpr int GAP = 6;

/// "Run_005.png" → "Run_00": the series a frame belongs to (its name without the trailing number).
std::string seriesOf(const std::string& name) {
    std::string base = name.substr(0, name.size() - 4);
    size_t end = base.size();
    while (end > 0 && base[end - 1] >= '0' && base[end - 1] <= '9') --end;
    return base.substr(0, end);
}

bool isCharacterFrame(const std::string& path) {
    for (const char* folder : {"image/enemy/", "image/ninja/", "image/Explosions/", "image/item/", "image/weapon/"})
        if (path.rfind(folder, 0) == 0) return true;
    return false;
}

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

struct Row {
    std::string label;
    std::vector<std::string> frames;
};

std::vector<Row> readRows(const std::string& manifestPath, bool ui) {
    std::ifstream in(manifestPath);
    std::map<std::string, size_t> index;
    std::vector<Row> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 5 || line.compare(line.size() - 4, 4, ".png") != 0 || isCharacterFrame(line) == ui) continue;
        const std::string name = line.substr(line.rfind('/') + 1);
        const std::string series = ui ? folderOf(line) : seriesOf(name);
        auto [it, added] = index.try_emplace(series, rows.size());
        if (added) rows.push_back({series, {}});
        rows[it->second].frames.push_back(name);
    }
    return rows;
}

/// Draws one picture at (x, y), scaled down to the row height, and advances x past it.
void drawFrame(cairo_t* cr, const std::string& path, double& x, double y, int rowH) {
    cairo_surface_t* img = path.empty() ? nullptr : cairo_image_surface_create_from_png(path.c_str());
    if (!img || cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
        cairo_rectangle(cr, x, y, rowH, rowH);
        cairo_fill(cr);
        x += rowH + GAP;
        if (img) cairo_surface_destroy(img);
        return;
    }
    const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    const double s = std::min(1.0, double(rowH) / h);
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.80, 0.86, 0.90);
    cairo_rectangle(cr, x, y, w * s, rowH);
    cairo_fill(cr);
    cairo_translate(cr, x, y + rowH - h * s);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    x += w * s + GAP;
    cairo_surface_destroy(img);
}

/// The labels use the pack's own sans font through FreeType, so nothing is left cached behind.
class LabelFont {
public:
    explicit LabelFont(const std::string& path) {
        if (path.empty() || FT_Init_FreeType(&library_) != 0) return;
        if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) return;
        font_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
    }
    ~LabelFont() {
        if (font_) cairo_font_face_destroy(font_);
        cairo_debug_reset_static_data();  // drops cairo's cached fonts before the face goes
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;
    cairo_font_face_t* face() const { return font_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    cairo_font_face_t* font_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    std::string out = "contact_sheet.png";
    std::string assets;
    bool ui = false;
    std::string match;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--ui")
            ui = true;
        else if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else if (a == "--match" && i + 1 < argc)
            match = argv[++i];
    }
    auto& files = ve::FileUtils::getInstance();
    if (!assets.empty()) files.setSearchPaths({assets});
    files.setSearchResolutionsOrder(assetSubFolders());
    if (files.getSearchPaths().empty()) {
        std::fprintf(stderr, "contactsheet: no asset folder\n");
        return 1;
    }
    std::vector<Row> rows = readRows(files.getSearchPaths().front() + "/manifest.txt", ui);
    std::erase_if(rows, [&](const Row& r) { return r.label.find(match) == std::string::npos; });
    if (rows.empty()) {
        std::fprintf(stderr, "contactsheet: no frames listed in %s/manifest.txt\n",
                     files.getSearchPaths().front().c_str());
        return 1;
    }
    const int width = ui ? 2400 : 4200;
    const int rowH = ui ? 2 * ROW_H : ROW_H;
    // Long rows wrap, so the height is known only once everything is placed: draw on a tall
    // surface, then copy the used part.
    const int maxHeight = 30000;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, maxHeight);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const LabelFont font(files.fullPathForFilename("fonts/arial_black.ttf"));
    if (font.face()) cairo_set_font_face(cr, font.face());
    cairo_set_font_size(cr, 18);
    double y = GAP, usedWidth = 0;
    for (const Row& row : rows) {
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
        if (font.face()) {
            cairo_move_to(cr, 8, y + rowH * 0.5);
            cairo_show_text(cr, row.label.c_str());
        }
        double x = LABEL_W;
        for (const auto& f : row.frames) {
            if (x > width - rowH * 1.5) x = LABEL_W, y += rowH + GAP;
            if (y + rowH > maxHeight) break;
            drawFrame(cr, files.fullPathForFilename(f), x, y, rowH);
            usedWidth = std::max(usedWidth, x);
        }
        y += rowH + GAP;
    }
    cairo_destroy(cr);
    const int height = std::min(maxHeight, static_cast<int>(y) + GAP);
    cairo_surface_t* used = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(usedWidth) + GAP, height);
    cairo_t* copy = cairo_create(used);
    cairo_set_source_surface(copy, sheet, 0, 0);
    cairo_paint(copy);
    cairo_destroy(copy);
    cairo_surface_destroy(sheet);
    const bool ok = cairo_surface_write_to_png(used, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(used);
    if (!ok) std::fprintf(stderr, "contactsheet: cannot write %s\n", out.c_str());
    return ok ? 0 : 1;
}
