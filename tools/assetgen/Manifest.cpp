/*
 * Builds the ordered list of pack entries and turns single entries into files. The helpers append
 * entries that hold a drawing closure, so no canvas exists until that closure is called.
 * buildManifest passes one list through the adders in turn, and writeAsset can then handle an
 * entry on its own.
 */
#include "Manifest.h"

namespace assetgen {

std::string frameName(const std::string& prefix, int index) { return prefix + std::to_string(index) + ".png"; }

void addPicture(Manifest& out, const std::string& folder, const std::string& name,
                std::function<std::unique_ptr<Canvas>()> draw) {
    AssetFile f;
    f.folder = folder;
    f.name = name;
    f.picture = std::move(draw);
    out.push_back(std::move(f));
}

void addCanvas(Manifest& out, const std::string& folder, const std::string& name, int width, int height,
               std::function<void(Canvas&)> draw, bool grey) {
    // Captures by copy, because the closure can run after these reference parameters are gone.
    addPicture(out, folder, name, [=] {
        auto c = std::make_unique<Canvas>(width, height);
        draw(*c);
        if (grey) c->greyOut();
        return c;
    });
}

bool writeAsset(const AssetFile& file, const std::string& path) {
    // A picture takes precedence over write. A null canvas, a failed save or an entry with neither
    // function gives false.
    if (file.picture) {
        const auto canvas = file.picture();
        return canvas && canvas->savePng(path);
    }
    return file.write && file.write(path);
}

const AssetFile* findAsset(const Manifest& m, const std::string& name) {
    // The first of several equal names wins. The result points into the vector, so adding entries
    // later can invalidate it.
    for (const auto& f : m)
        if (f.name == name) return &f;
    return nullptr;
}

Manifest buildManifest() {
    // The slowest files (music, full-screen scenery) come first, so the threads that write the
    // pack in this order finish together.
    Manifest m;
    addSoundFiles(m);
    addSceneryFiles(m);
    addCharacterFiles(m);
    addItemFiles(m);
    addUiFiles(m);
    addSheetAndParticleFiles(m);
    addBodyFile(m);
    addFontFiles(m);
    addAppIconFiles(m);
    return m;
}

}  // namespace assetgen
