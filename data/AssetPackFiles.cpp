#include "data/AssetPackFiles.h"

const std::vector<std::string>& assetPackFiles() {
    static const std::vector<std::string> files{
// Written at build time by the pack's generator.
#include "PackList.inc"
    };
    return files;
}
