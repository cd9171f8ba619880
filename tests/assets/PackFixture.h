#pragma once
// The generated asset pack as the game sees it: the harness's asset root with the game's 58
// sub-folders in lookup order.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "data/AssetFolders.h"
#include "engine/files/FileUtils.h"

class PackFixture : public ::testing::Test {
protected:
    void SetUp() override { ve::FileUtils::getInstance().setSearchResolutionsOrder(assetSubFolders()); }

    static ve::FileUtils& files() { return ve::FileUtils::getInstance(); }
    static std::string root() { return VELMORA_TEST_ASSET_DIR; }

    /// Every relative path the generator lists in manifest.txt.
    static std::vector<std::string> manifest() {
        std::ifstream in(root() + "/manifest.txt");
        std::vector<std::string> paths;
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) paths.push_back(line);
        return paths;
    }

    /// Width and height of a PNG found by bare name (from its header); {0, 0} when unreadable.
    static std::pair<int, int> pngSize(const std::string& name) {
        const std::vector<uint8_t> d = files().getDataFromFile(name);
        if (d.size() < 24 || d[1] != 'P' || d[2] != 'N' || d[3] != 'G') return {0, 0};
        auto be32 = [&](size_t at) {
            return int(d[at]) << 24 | int(d[at + 1]) << 16 | int(d[at + 2]) << 8 | int(d[at + 3]);
        };
        return {be32(16), be32(20)};
    }

    Harness harness_;
};
