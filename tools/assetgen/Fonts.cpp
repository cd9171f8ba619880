// The four fonts, from Debian's font packages (see README.md for names and licences). The game's
// names end in .ttf, so the two PostScript-outline fonts are rewritten with TrueType outlines (by
// otf_to_ttf.py, which gives them the names they are kept under) and every file holds what its
// name says; the TrueType ones are copied.
#include <spawn.h>
#include <sys/wait.h>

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

#ifndef ASSETGEN_PYTHON
#define ASSETGEN_PYTHON "/usr/bin/python3"
#endif
#ifndef ASSETGEN_FONT_CONVERTER
#define ASSETGEN_FONT_CONVERTER "otf_to_ttf.py"
#endif

extern "C" char** environ;

/// Runs the converter without a shell, so no path is ever read as a command.
bool convertFont(const std::string& from, const std::string& to, const std::string& family) {
    const char* argv[] = {ASSETGEN_PYTHON, ASSETGEN_FONT_CONVERTER, from.c_str(), to.c_str(), family.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        std::fprintf(stderr, "assetgen: cannot start %s to convert %s\n", argv[0], from.c_str());
        return false;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "assetgen: %s could not convert %s to TrueType outlines\n", argv[1], from.c_str());
        return false;
    }
    return true;
}

struct FontFile {
    const char* name;
    const char* source;
    /// The family name of a converted copy; null for a font copied as it is.
    const char* convertedFamily;
};

}  // namespace

void addFontFiles(Manifest& out) {
    const FontFile fonts[] = {
        {"ComixLoud.ttf", "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", "Comix Loud"},
        {"FightingSpirit.ttf", "/usr/share/fonts/opentype/kaushanscript/KaushanScript-Regular.otf", "Fighting Spirit"},
        {"arial.ttf", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", nullptr},
        {"arial_black.ttf", "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", nullptr},
    };
    for (const FontFile& font : fonts) {
        const std::string from = font.source;
        const std::string family = font.convertedFamily ? font.convertedFamily : "";
        out.push_back({"fonts", font.name, nullptr, [from, family](const std::string& path) {
                           return family.empty() ? copyFont(from, path) : convertFont(from, path, family);
                       }});
    }
}

}  // namespace assetgen
