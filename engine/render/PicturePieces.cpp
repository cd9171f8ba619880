#include "engine/render/PicturePieces.h"

#include <algorithm>

namespace ve {

namespace {

// Rows are looked at in strips of at most this many; within a strip, runs of columns.
constexpr int STRIP_ROWS = 32;
// Shorter stretches are not worth a copy of their own: they are blended with their neighbours.
constexpr int MIN_OPAQUE = 16;
constexpr int MIN_EMPTY = 8;

enum class Kind { EMPTY, MIXED, OPAQUE };

Kind kindOf(unsigned char lowest, unsigned char highest) {
    if (highest == 0) return Kind::EMPTY;
    return lowest == 255 ? Kind::OPAQUE : Kind::MIXED;
}

/// Consecutive cells of one kind: [start, end).
struct Run {
    Kind kind;
    int start, end;
};

/// Runs of the kinds, short opaque and empty ones blended with their neighbours (an empty run at
/// either end is kept: it is simply not drawn).
std::vector<Run> runsOf(const std::vector<Kind>& kinds, int minOpaque, int minEmpty) {
    std::vector<Run> runs;
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        if (!runs.empty() && runs.back().kind == kinds[i])
            runs.back().end = i + 1;
        else
            runs.push_back({kinds[i], i, i + 1});
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int length = runs[i].end - runs[i].start;
        const bool inner = i > 0 && i + 1 < runs.size();
        if ((runs[i].kind == Kind::OPAQUE && length < minOpaque && runs.size() > 1) ||
            (runs[i].kind == Kind::EMPTY && length < minEmpty && inner))
            runs[i].kind = Kind::MIXED;
    }
    std::vector<Run> merged;
    for (const Run& run : runs) {
        if (!merged.empty() && merged.back().kind == run.kind)
            merged.back().end = run.end;
        else
            merged.push_back(run);
    }
    return merged;
}

unsigned char alphaAt(const PixelBuffer& pixels, int x, int y) {
    return pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4 + 3];
}

/// The kind of every row, from its lowest and highest alpha.
std::vector<Kind> rowKinds(const PixelBuffer& pixels) {
    std::vector<Kind> kinds(pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        unsigned char lowest = 255, highest = 0;
        for (int x = 0; x < pixels.width; ++x) {
            const unsigned char a = alphaAt(pixels, x, y);
            lowest = std::min(lowest, a);
            highest = std::max(highest, a);
        }
        kinds[y] = kindOf(lowest, highest);
    }
    return kinds;
}

/// A strip of rows [top, bottom) that is neither empty nor opaque all along: cut by columns.
void addStripPieces(const PixelBuffer& pixels, int top, int bottom, std::vector<PicturePiece>& out) {
    std::vector<Kind> columns(pixels.width);
    for (int x = 0; x < pixels.width; ++x) {
        unsigned char lowest = 255, highest = 0;
        for (int y = top; y < bottom; ++y) {
            const unsigned char a = alphaAt(pixels, x, y);
            lowest = std::min(lowest, a);
            highest = std::max(highest, a);
        }
        columns[x] = kindOf(lowest, highest);
    }
    for (const Run& run : runsOf(columns, MIN_OPAQUE, MIN_EMPTY))
        if (run.kind != Kind::EMPTY) out.push_back({run.start, top, run.end, bottom, run.kind == Kind::OPAQUE});
}

}  // namespace

std::vector<PicturePiece> picturePieces(const PixelBuffer& pixels) {
    std::vector<PicturePiece> pieces;
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4)
        return pieces;
    for (const Run& run : runsOf(rowKinds(pixels), MIN_OPAQUE, MIN_EMPTY)) {
        if (run.kind == Kind::EMPTY) continue;
        if (run.kind == Kind::OPAQUE) {
            pieces.push_back({0, run.start, pixels.width, run.end, true});
            continue;
        }
        for (int top = run.start; top < run.end; top += STRIP_ROWS)
            addStripPieces(pixels, top, std::min(run.end, top + STRIP_ROWS), pieces);
    }
    return pieces;
}

}  // namespace ve
