#include "engine/render/RowCoverage.h"

#include <algorithm>

namespace ve {

void RowCoverage::reset(int rows) {
    left_.assign(std::max(0, rows), 0);
    right_.assign(std::max(0, rows), 0);
}

void RowCoverage::cover(int x0, int x1, int y0, int y1) {
    if (x0 >= x1) return;
    y0 = std::max(0, y0);
    y1 = std::min(static_cast<int>(left_.size()), y1);
    for (int y = y0; y < y1; ++y) {
        int& left = left_[y];
        int& right = right_[y];
        if (left >= right || (x0 <= right && x1 >= left)) {
            const bool empty = left >= right;
            left = empty ? x0 : std::min(left, x0);
            right = empty ? x1 : std::max(right, x1);
        } else if (x1 - x0 > right - left) {
            left = x0;
            right = x1;
        }
    }
}

void RowCoverage::visibleRuns(int x0, int x1, int y0, int y1, std::vector<std::pair<int, int>>& out) const {
    out.clear();
    if (x0 >= x1 || y0 >= y1) return;
    const int rows = static_cast<int>(left_.size());
    auto hidden = [&](int y) {
        return y >= 0 && y < rows && left_[y] <= x0 && x1 <= right_[y] && left_[y] < right_[y];
    };
    int start = -1;
    for (int y = y0; y < y1; ++y) {
        if (!hidden(y)) {
            if (start < 0) start = y;
        } else if (start >= 0) {
            out.emplace_back(start, y);
            start = -1;
        }
    }
    if (start >= 0) out.emplace_back(start, y1);
}

CoveredSpan RowCoverage::spanAt(int y) const {
    if (y < 0 || y >= static_cast<int>(left_.size())) return {};
    return CoveredSpan{left_[y], right_[y]};
}

}  // namespace ve
