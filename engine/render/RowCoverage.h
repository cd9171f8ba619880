#pragma once
// Engine-private: which pixels of a frame are already covered by opaque drawing, kept as one
// covered span of columns per row, so drawing below it can skip the rows nobody would see.
#include <utility>
#include <vector>

namespace ve {

/// Columns [left, right) of one row known to be covered; none when left >= right.
struct CoveredSpan {
    int left = 0, right = 0;
};

/// Calls paint(x0, x1, y) for each part of the rows [y0, y1) of columns [x0, x1) that lies outside
/// covered[y - y0] (at most two a row); every row whole when covered is null.
template <class Paint>
void paintShownSegments(int x0, int x1, int y0, int y1, const CoveredSpan* covered, Paint&& paint) {
    for (int y = y0; y < y1; ++y) {
        if (!covered || covered[y - y0].left >= covered[y - y0].right) {
            paint(x0, x1, y);
            continue;
        }
        const CoveredSpan span = covered[y - y0];
        if (x0 < span.left) paint(x0, span.left < x1 ? span.left : x1, y);
        if (span.right < x1) paint(span.right > x0 ? span.right : x0, x1, y);
    }
}

/// Rows of a frame, each with one span [left, right) of columns known to be covered. A span grows
/// when a covered rectangle touches or overlaps it (pictures side by side join up); otherwise the
/// wider of the two is kept, so coverage is never overstated.
class RowCoverage {
public:
    /// Nothing covered, rows 0 to rows - 1.
    void reset(int rows);
    /// Marks [x0, x1) × [y0, y1) covered (cut to the frame's rows).
    void cover(int x0, int x1, int y0, int y1);
    /// The runs of rows of [y0, y1) that are not covered all along [x0, x1), top down, as
    /// [start, end) pairs; empty when the whole rectangle is hidden.
    void visibleRuns(int x0, int x1, int y0, int y1, std::vector<std::pair<int, int>>& out) const;
    /// The covered span of row y (none outside the frame).
    CoveredSpan spanAt(int y) const;

private:
    std::vector<int> left_, right_;
};

}  // namespace ve
