/*
 * Takes a file's size and modification time at construction and compares them with fresh ones
 * before each new decode, so a file that differs is refused without being decoded. The caller's
 * width and height are checked last, against the decoded result.
 */
#include "engine/render/PictureFile.h"

#include <filesystem>
#include <utility>

#include "engine/files/PngDecoder.h"

namespace ve {

namespace {

/// Size and modification time of the file; false when it is not there.
bool stampOf(const std::string& path, std::uintmax_t& bytes, std::int64_t& modified) {
    std::error_code failed;
    bytes = std::filesystem::file_size(path, failed);
    if (failed) return false;
    const auto time = std::filesystem::last_write_time(path, failed);
    if (failed) return false;
    modified = static_cast<std::int64_t>(time.time_since_epoch().count());
    return true;
}

}  // namespace

PictureFile::PictureFile(std::string path) : path_(std::move(path)) {
    // A failure is not reported here. If the size cannot be read, bytes_ holds the largest value,
    // as file_size gives on error, so a file that turns up later counts as changed.
    if (!path_.empty()) stampOf(path_, bytes_, modified_);
}

bool PictureFile::decodeAgain(int width, int height, PixelBuffer& out, std::string& error) const {
    out = PixelBuffer{};
    std::uintmax_t bytes = 0;
    std::int64_t modified = 0;
    if (path_.empty() || !stampOf(path_, bytes, modified)) {
        error = "the file has gone";
        return false;
    }
    if (bytes != bytes_ || modified != modified_) {
        error = "the file has changed";
        return false;
    }
    if (!PngDecoder::decodeFile(path_, out, error)) return false;
    if (out.width != width || out.height != height) {
        out = PixelBuffer{};
        error = "the file has changed";
        return false;
    }
    return true;
}

}  // namespace ve
