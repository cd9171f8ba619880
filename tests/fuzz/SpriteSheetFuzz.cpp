// The sprite-sheet reader: a sheet whose picture names resolve in the asset pack, its frames used
// to make sprites, then the sheet forgotten again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/base/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static bool ready = (fuzz::useAssetPack(), true);
    (void)ready;
    const std::string path = fuzz::writeInput(data, size, "sheet.plist");
    auto& sheets = ve::SpriteFrameCache::getInstance();
    sheets.addSpriteFramesWithFile(path);
    const ve::ValueMap root = ve::FileUtils::getInstance().getValueMapFromFile(path);
    auto frames = root.find("frames");
    if (frames != root.end()) {
        for (const auto& [name, frame] : frames->second.asValueMap()) ve::Sprite::createWithSpriteFrameName(name);
    }
    sheets.removeSpriteFramesFromFile(path);
    fuzz::endIteration();
    return 0;
}
