#pragma once
// Engine-private: which pixels of a frame are already covered by opaque drawing, kept as a few
// covered spans of columns per row, so drawing below them can skip what nobody would see.
#include <utility>
#include <vector>

namespace ve {

/// Columns [left, right) of one row known to be covered; none when left >= right.
struct CoveredSpan {
    int left = 0, right = 0;
    bool empty() const { return left >= right; }
};

/// The covered spans of one row: apart from each other, the left one first, empty ones last.
struct CoveredRow {
    static constexpr int SPANS = 2;
    CoveredSpan spans[SPANS];
};

/// Calls paint(x0, x1, y) for each part of the rows [y0, y1) of columns [x0, x1) that lies outside
/// the spans of covered[y - y0]; every row whole when covered is null.
template <class Paint>
void paintShownSegments(int x0, int x1, int y0, int y1, const CoveredRow* covered, Paint&& paint) {
    for (int y = y0; y < y1; ++y) {
        int from = x0;
        if (covered) {
            for (const CoveredSpan& span : covered[y - y0].spans) {
                if (span.empty() || from >= x1) break;
                if (span.left > from) paint(from, span.left < x1 ? span.left : x1, y);
                if (span.right > from) from = span.right;
            }
        }
        if (from < x1) paint(from, x1, y);
    }
}

/// Rows of a frame, each with a few spans [left, right) of columns known to be covered. A span
/// grows when a covered rectangle touches or overlaps it (pictures side by side join up); past the
/// spans a row keeps, the narrowest goes, so coverage is never overstated.
class RowCoverage {
public:
    /// Nothing covered, rows 0 to rows - 1.
    void reset(int rows);
    /// Marks [x0, x1) × [y0, y1) covered (cut to the frame's rows).
    void cover(int x0, int x1, int y0, int y1);
    /// The runs of rows of [y0, y1) that are not covered all along [x0, x1), top down, as
    /// [start, end) pairs; empty when the whole rectangle is hidden.
    void visibleRuns(int x0, int x1, int y0, int y1, std::vector<std::pair<int, int>>& out) const;
    /// The covered spans of row y (none outside the frame).
    CoveredRow rowAt(int y) const;

private:
    std::vector<CoveredRow> rows_;
};

}  // namespace ve
