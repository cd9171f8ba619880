#pragma once
// The file a picture was decoded from, kept so that its pixels can be let go once a renderer holds
// its own copy and decoded again when they are needed after all.
#include <cstdint>
#include <string>

#include "engine/render/PixelBuffer.h"

namespace ve {

/// A picture's file as it was when first decoded: its path, size in bytes and modification time.
class PictureFile {
public:
    PictureFile() = default;
    /// The file at path as it is now (no path: a picture made in memory, which has no file).
    explicit PictureFile(std::string path);

    const std::string& getPath() const { return path_; }
    bool exists() const { return !path_.empty(); }
    /// Decodes the file again through the bounded decoder. False, with a short reason, when it has
    /// gone, has changed since (size, time or picture size) or cannot be decoded; out is then empty.
    bool decodeAgain(int width, int height, PixelBuffer& out, std::string& error) const;

private:
    std::string path_;
    std::uintmax_t bytes_ = 0;
    std::int64_t modified_ = 0;
};

}  // namespace ve
