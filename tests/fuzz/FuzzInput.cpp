/*
 * Sets up the file lookup, hands each input over as a file and drains the autorelease pool
 * afterwards. One temp folder, made on first use, serves both as the writable path and as the
 * place for inputs.
 */
#include "FuzzInput.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "data/AssetFolders.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/base/Log.h"

namespace fuzz {

namespace {

/// Made on first use and removed when the process ends.
const std::string& tempFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        std::string made = mkdtemp(buffer.data()) ? buffer.data() : "/tmp";
        // atexit takes a plain function, so the lambda can't capture; it reads this static, which
        // is built before the handler is registered and therefore outlives it.
        static std::string removed = made;
        std::atexit([] {
            std::error_code ignored;
            // The shared /tmp fallback must survive the process.
            if (removed != "/tmp") std::filesystem::remove_all(removed, ignored);
        });
        return made;
    }();
    return folder;
}

}  // namespace

void useAssetPack() {
    // Log lines go nowhere: the fuzzer's output stays readable and its speed unaffected.
    ve::setLogEnabled(false);
    ve::FileUtils& files = ve::FileUtils::getInstance();
    files.setSearchPaths({VELMORA_FUZZ_ASSET_DIR});
    files.setSearchResolutionsOrder(assetSubFolders());
    files.setWritablePath(tempFolder());
}

std::string writeInput(const uint8_t* data, std::size_t size, const std::string& name) {
    std::string path = tempFolder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Targets reuse one name for each input, so entries cached for the previous bytes are dropped.
    ve::FileUtils::getInstance().purgeCachedEntries();
    return path;
}

void endIteration() { ve::AutoreleasePool::current().drain(); }

}  // namespace fuzz
