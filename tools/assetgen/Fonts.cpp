// The four fonts, copied from Debian's font packages (see README.md for names and licences).
// FreeType reads the OpenType files whatever their extension, so the game's names are kept.
#include <cstdio>
#include <filesystem>

#include "Manifest.h"

namespace assetgen {

namespace {

bool copyFont(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error) std::fprintf(stderr, "assetgen: cannot copy %s: %s\n", from.c_str(), error.message().c_str());
    return !error;
}

}  // namespace

void addFontFiles(Manifest& out) {
    const std::pair<const char*, const char*> fonts[] = {
        {"ComixLoud.ttf", "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"},
        {"FightingSpirit.ttf", "/usr/share/fonts/opentype/kaushanscript/KaushanScript-Regular.otf"},
        {"arial.ttf", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
        {"arial_black.ttf", "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"},
    };
    for (const auto& [name, source] : fonts) {
        const std::string from = source;
        out.push_back({"fonts", name, nullptr, [from](const std::string& path) { return copyFont(from, path); }});
    }
}

}  // namespace assetgen
