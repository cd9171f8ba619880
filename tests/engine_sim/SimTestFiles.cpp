#include "SimTestFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/FileUtils.h"

namespace simtest {

namespace {
void put32(std::vector<char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::vector<char>& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
}  // namespace

std::string useAssetFolder(const std::string& folder) {
    ve::FileUtils::getInstance().addSearchPath(folder, true);
    ve::FileUtils::getInstance().purgeCachedEntries();
    return folder;
}

std::string writeWav(const std::string& folder, const std::string& name, double seconds) {
    const uint32_t rate = 44100;
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    std::vector<char> bytes;
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    put32(bytes, 36 + samples * 2);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, 1);  // mono
    put32(bytes, rate);
    put32(bytes, rate * 2);
    put16(bytes, 2);
    put16(bytes, 16);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    put32(bytes, samples * 2);
    bytes.resize(bytes.size() + samples * 2, 0);
    const std::string path = folder + (folder.ends_with('/') ? "" : "/") + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

bool writePng(const std::string& folder, const std::string& name, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    const std::string path = folder + (folder.ends_with('/') ? "" : "/") + name;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

std::string writeText(const std::string& folder, const std::string& name, const std::string& text) {
    const std::string path = folder + (folder.ends_with('/') ? "" : "/") + name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace simtest
