#include "engine/render/RowCoverage.h"

#include <algorithm>

namespace ve {

namespace {

/// Adds [x0, x1) to the row: joined with every span it touches, then in order among the rest; the
/// narrowest of one too many spans goes.
void coverRow(CoveredRow& row, int x0, int x1) {
    CoveredSpan spans[CoveredRow::SPANS + 1];
    int count = 0;
    CoveredSpan added{x0, x1};
    for (const CoveredSpan& span : row.spans) {
        if (span.empty()) continue;
        if (added.left <= span.right && span.left <= added.right)
            added = CoveredSpan{std::min(added.left, span.left), std::max(added.right, span.right)};
        else
            spans[count++] = span;
    }
    // The others are in order and apart from it: it goes before the first one right of it.
    int at = count;
    while (at > 0 && spans[at - 1].left > added.left) {
        spans[at] = spans[at - 1];
        --at;
    }
    spans[at] = added;
    ++count;
    if (count > CoveredRow::SPANS) {
        auto narrowest = std::min_element(spans, spans + count, [](const CoveredSpan& a, const CoveredSpan& b) {
            return a.right - a.left < b.right - b.left;
        });
        std::copy(narrowest + 1, spans + count, narrowest);
        --count;
    }
    row = CoveredRow{};
    std::copy(spans, spans + count, row.spans);
}

}  // namespace

void RowCoverage::reset(int rows) { rows_.assign(std::max(0, rows), CoveredRow{}); }

void RowCoverage::cover(int x0, int x1, int y0, int y1) {
    if (x0 >= x1) return;
    y0 = std::max(0, y0);
    y1 = std::min(static_cast<int>(rows_.size()), y1);
    for (int y = y0; y < y1; ++y) coverRow(rows_[y], x0, x1);
}

void RowCoverage::visibleRuns(int x0, int x1, int y0, int y1, std::vector<std::pair<int, int>>& out) const {
    out.clear();
    if (x0 >= x1 || y0 >= y1) return;
    const int rows = static_cast<int>(rows_.size());
    auto hidden = [&](int y) {
        if (y < 0 || y >= rows) return false;
        for (const CoveredSpan& span : rows_[y].spans)
            if (!span.empty() && span.left <= x0 && x1 <= span.right) return true;
        return false;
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

CoveredRow RowCoverage::rowAt(int y) const {
    if (y < 0 || y >= static_cast<int>(rows_.size())) return {};
    return rows_[y];
}

}  // namespace ve
