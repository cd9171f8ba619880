#pragma once
// Engine-private: which pixels of a frame are already covered by opaque drawing, kept as one
// covered span of columns per row, so drawing below it can skip the rows nobody would see.
#include <utility>
#include <vector>

namespace ve {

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

private:
    std::vector<int> left_, right_;
};

}  // namespace ve
