#pragma once
// The table of every file of the pack: where it goes and what writes it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

/// One file of the pack: a picture (drawn on demand, also for tracing bodies and the contact
/// sheet) or any other file (`write` gets the full output path and returns false on failure).
struct AssetFile {
    std::string folder;  ///< sub-folder of the pack ("image/ninja"), "" for the root
    std::string name;    ///< bare file name ("Run_000.png")
    std::function<std::unique_ptr<Canvas>()> picture;
    std::function<bool(const std::string& path)> write;

    std::string relativePath() const { return folder.empty() ? name : folder + "/" + name; }
};

using Manifest = std::vector<AssetFile>;

/// Adds a picture file.
void addPicture(Manifest& out, const std::string& folder, const std::string& name,
                std::function<std::unique_ptr<Canvas>()> draw);
/// Adds a picture of a fixed size drawn by `draw`; `grey` gives the disabled look.
void addCanvas(Manifest& out, const std::string& folder, const std::string& name, int width, int height,
               std::function<void(Canvas&)> draw, bool grey = false);
/// Writes one entry to `path`.
bool writeAsset(const AssetFile& file, const std::string& path);
/// The entry of that bare name, or null.
const AssetFile* findAsset(const Manifest& m, const std::string& name);

/// prefix + i + ".png", the numbering every frame series of the game uses ("Run_00" + 3 → "Run_003.png").
std::string frameName(const std::string& prefix, int index);

/// Each concept adds its own files.
void addCharacterFiles(Manifest& out);
void addItemFiles(Manifest& out);
void addUiFiles(Manifest& out);
void addSceneryFiles(Manifest& out);
void addSheetAndParticleFiles(Manifest& out);
void addBodyFile(Manifest& out);
void addFontFiles(Manifest& out);
void addSoundFiles(Manifest& out);
/// The game's icon as the window's picture.
void addAppIconFiles(Manifest& out);
/// The same icon at the desktop's usual sizes, as root/hicolor/NxN/apps/com.velmora.Velmora.png.
bool writeHicolorIcons(const std::string& root);

/// The whole pack, in a fixed order.
Manifest buildManifest();

}  // namespace assetgen
