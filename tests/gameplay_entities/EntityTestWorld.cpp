/*
 * Builds the small world that the entity tests run in and writes the files they load. Pictures are
 * encoded by hand as PNG bytes, from raw rows through a zlib stream into chunks, so a test can ask
 * for any size without a stored asset. SetUp makes the harness first, because the picture folder
 * sits under its temporary directory, then sets up log capture, file lookup and screen size before
 * it runs an empty physics scene. Tests add their nodes to that scene and advance it with
 * stepFrames, and logged searches the lines collected since SetUp.
 */
#include "EntityTestWorld.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "data/AssetFolders.h"
#include "data/GameUtils.h"
#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "gameplay/entities/GemController.h"
#include "gameplay/entities/PhysicsShapeCache.h"
#include "harness/Harness.h"

namespace gptest {
namespace {

// Returns the running CRC-32 register without the final inversion, so the caller must XOR the
// result with 0xFFFFFFFF, as putChunk does.
uint32_t crc32(const uint8_t* data, std::size_t size, uint32_t crc = 0xFFFFFFFFu) {
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

void putBig32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// type must point to at least four characters. The length field counts the data alone, while the
// checksum covers the type and the data.
void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    putBig32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    putBig32(out, crc32(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

/// A zlib stream of stored (uncompressed) blocks.
std::vector<uint8_t> storedZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out{0x78, 0x01};
    std::size_t offset = 0;
    // A stored block holds its length in 16 bits, hence the 65535 limit. The loop tests at the end
    // so that empty input still yields one final block.
    do {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(length));
        out.push_back(static_cast<uint8_t>(length >> 8));
        // The format wants the length repeated as its one's complement, low byte first like the
        // length itself.
        out.push_back(static_cast<uint8_t>(~length));
        out.push_back(static_cast<uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + offset, raw.begin() + offset + length);
        offset += length;
    } while (offset < raw.size());
    // Adler-32 of the uncompressed bytes, which closes the zlib stream, high byte first.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBig32(out, (b << 16) | a);
    return out;
}

}  // namespace

std::string writePicture(const std::string& folder, const std::string& name, int width, int height) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) raw.insert(raw.end(), {200, 80, 40, 255});
    }
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBig32(header, static_cast<uint32_t>(width));
    putBig32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", storedZlib(raw));
    putChunk(png, "IEND", {});
    const std::string path = folder + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return path;
}

std::string writeText(const std::string& folder, const std::string& name, const std::string& text) {
    const std::string path = folder + "/" + name;
    std::ofstream(path) << text;
    return path;
}

EntityTest::EntityTest() = default;
EntityTest::~EntityTest() = default;

void EntityTest::SetUp() {
    harness_ = std::make_unique<Harness>(visibleSize());
    // Test pictures live in a folder of their own, found before the asset pack.
    folder_ = harness_->tempDataDir() + "pictures";
    std::filesystem::create_directories(folder_);

    ve::setLogSink([this](const std::string& channel, const std::string& tag, const std::string& text) {
        lines_.push_back(channel + "|" + tag + "|" + text);
    });
    ve::FileUtils& files = ve::FileUtils::getInstance();
    files.setSearchPaths({folder_, VELMORA_TEST_ASSET_DIR});
    files.setSearchResolutionsOrder(assetSubFolders());
    files.purgeCachedEntries();

    ve::Director* director = ve::Director::getInstance();
    director->setContentScaleFactor(1);
    GameUtils::getInstance()->setVisibleSize(visibleSize().width, visibleSize().height);
    GemController::getInstance()->setVisibleSize(visibleSize());

    scene_ = ve::Scene::createWithPhysics();
    harness_->runScene(scene_);
}

void EntityTest::TearDown() { harness_.reset(); }

void EntityTest::stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) ve::Director::getInstance()->drawFrame(dt);
}

bool EntityTest::logged(const std::string& channel, const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
        // The channel must match from the start and the text at the end, so the tag between them
        // is ignored. The size test runs before the subtraction, which would wrap around for a
        // line shorter than text.
        return line.rfind(channel + "|", 0) == 0 && line.size() >= text.size() &&
               line.compare(line.size() - text.size(), text.size(), text) == 0;
    });
}

}  // namespace gptest
