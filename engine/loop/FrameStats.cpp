/*
 * Times shown frames and counts game steps, then reports them as an on-screen line and as a
 * summary of the run. Each frame's start time is kept until its end, which adds the work time and
 * the gap since the previous drawn frame. The same events feed two sets of totals: a short window,
 * closed at a frame's start to refresh the displayed rates, and run totals that are not reset
 * here.
 */
#include "engine/loop/FrameStats.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

namespace ve {

namespace {

constexpr auto WINDOW = std::chrono::milliseconds(500);
constexpr float CELL = 3;    // points per font pixel
constexpr float MARGIN = 6;  // points from the frame's edges

/// A 3x5 pixel font: each glyph is five rows of three bits, top row first.
struct Glyph {
    char c;
    unsigned char rows[5];
};
// Covers just what text() prints: digits, the dot and the letters of FPS, SPS and MS. New letters
// there need a glyph here, or they show as gaps.
constexpr Glyph GLYPHS[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'F', {7, 4, 6, 4, 4}},
    {'P', {7, 5, 7, 4, 4}}, {'S', {7, 4, 7, 1, 7}}, {'M', {5, 7, 7, 5, 5}},
};

const Glyph* glyphFor(char c) {
    for (const Glyph& glyph : GLYPHS)
        if (glyph.c == c) return &glyph;
    return nullptr;  // a space
}

void fillRect(Renderer& renderer, float x, float y, float w, float h, const Color4B& colour) {
    const Vec2 corners[4] = {Vec2(x, y), Vec2(x + w, y), Vec2(x + w, y + h), Vec2(x, y + h)};
    renderer.fillQuad(corners, colour);
}

}  // namespace

void FrameStats::frameBegan(Clock::time_point now) {
    frameStart_ = now;
    if (!started_) {
        started_ = true;
        windowStart_ = now;
        return;
    }
    // The rates from the starts of frames, so the time a window waits between frames counts.
    if (now - windowStart_ >= WINDOW) closeWindow(now);
}

// Divides by the window's real length, which may overrun WINDOW: 30 frames in 0.505 s give 59.4.
// The caller's check keeps that length above zero. With no drawn frame in the window, frameMs_
// keeps its last value.
void FrameStats::closeWindow(Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - windowStart_).count();
    fps_ = framesInWindow_ / seconds;
    sps_ = stepsInWindow_ / seconds;
    if (workedFrames_ > 0) frameMs_ = std::chrono::duration<double, std::milli>(workInWindow_).count() / workedFrames_;
    windowStart_ = now;
    framesInWindow_ = workedFrames_ = stepsInWindow_ = 0;
    workInWindow_ = {};
}

void FrameStats::frameEnded(Clock::time_point now, bool drawn) {
    if (!started_ || !drawn) return;
    // The first drawn frame has no predecessor, so framesInRun_ counts intervals, one fewer than
    // the drawn frames. Undrawn frames return above, so their time falls into the next interval.
    if (previousDrawn_) {
        const auto interval = frameStart_ - previousStart_;
        // Buckets are 0.1 ms wide: 16,667 us lands in bucket 166. The last bucket takes everything
        // longer.
        const auto tenths = std::chrono::duration_cast<std::chrono::microseconds>(interval).count() / 100;
        ++intervals_[static_cast<std::size_t>(std::clamp<long long>(tenths, 0, BUCKETS - 1))];
        firstToLast_ += interval;
        ++framesInRun_;
    }
    previousDrawn_ = true;
    previousStart_ = frameStart_;
    ++framesInWindow_;
    ++workedFrames_;
    workInWindow_ += now - frameStart_;
    ++workedInRun_;
    workInRun_ += now - frameStart_;
}

void FrameStats::stepRan() {
    ++stepsInWindow_;
    ++stepsInRun_;
}

std::string FrameStats::summary() const {
    long seen = 0, p95 = 0;
    for (int bucket = 0; bucket < BUCKETS; ++bucket) {
        seen += intervals_[bucket];
        // Stops at the first bucket that brings the count to 95%, the 190th of 200 intervals. The
        // bucket's upper edge is printed, so 166 reads 16.7 ms.
        if (seen * 100 >= framesInRun_ * 95) {
            p95 = bucket;
            break;
        }
    }
    const double seconds = std::chrono::duration<double>(firstToLast_).count();
    const double work = workedInRun_ ? std::chrono::duration<double, std::milli>(workInRun_).count() / workedInRun_ : 0;
    char buffer[200];
    std::snprintf(buffer, sizeof buffer,
                  "%ld frames, %.1f fps, %ld steps, %.1f steps a second, 95th percentile frame time %.1f ms, work %.1f "
                  "ms a frame",
                  framesInRun_, seconds > 0 ? framesInRun_ / seconds : 0.0, stepsInRun_,
                  seconds > 0 ? stepsInRun_ / seconds : 0.0, (p95 + 1) / 10.0, work);
    return buffer;
}

std::string FrameStats::text() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f FPS %.1f SPS %.1f MS", fps_, sps_, frameMs_);
    return buffer;
}

void FrameStats::draw(Renderer& renderer) const {
    const std::string line = text();
    // Three columns plus one blank.
    const float advance = 4 * CELL;
    fillRect(renderer, MARGIN - CELL, MARGIN - CELL, advance * static_cast<float>(line.size()) + CELL, 7 * CELL,
             Color4B(0, 0, 0, 160));
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Glyph* glyph = glyphFor(line[i]);
        if (!glyph) continue;
        const float left = MARGIN + advance * static_cast<float>(i);
        // Bit 4 is the left column. Y grows upwards, so row 0 is placed highest.
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (glyph->rows[row] & (4 >> column))
                    fillRect(renderer, left + CELL * static_cast<float>(column),
                             MARGIN + CELL * static_cast<float>(4 - row), CELL, CELL, Color4B(255, 255, 255, 255));
    }
}

}  // namespace ve
