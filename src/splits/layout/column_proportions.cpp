#include "splits/layout/column_proportions.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "framework/win32/rect.h"
#include "splits/columns/split_column_list.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// The stored width that an unrounded one comes to: to the nearest pixel, within what a column may be.
int Rounded(double width) { return static_cast<int>(std::clamp(width + 0.5, 0.0, double{SplitColumnList::MaxWidth})); }

}  // namespace

int ColumnProportions::DataWidth() const { return Width(split_.GetClientRect()) - split_.GetRecordSelectorWidth(); }

void ColumnProportions::CaptureColumnProportions() {
    // A window shut to nothing scales nothing; the widths it leaves are those of the last capture, so they scale from
    // that once the window opens again.
    const int dataWidth = DataWidth();
    if (dataWidth <= 0) return;
    dataWidth_ = dataWidth;
    lastPosition_ = split_.viewport.lastVisibleColumn;
    columnCount_ = split_.Columns().CountVisible(split_.viewport.leftColumn, lastPosition_);
}

double ColumnProportions::UnroundedWidth(int position, int width) const {
    // The fraction is kept only while the width is still the one that it rounded to; a width that something else has
    // changed since starts afresh.
    const auto kept = unrounded_.find(position);
    return kept != unrounded_.end() && Rounded(kept->second) == width ? kept->second : width;
}

void ColumnProportions::ApplyColumnProportions() {
    const int dataWidth = DataWidth();
    if (!split_.options.springMode || columnCount_ == 0 || dataWidth_ <= 0 || dataWidth <= 0) return;
    const float ratio = static_cast<float>(dataWidth) / static_cast<float>(dataWidth_);
    const bool shrank = dataWidth < dataWidth_;

    // Each width is scaled from its unrounded value, so that a window resized a pixel at a time, each step less than
    // half a pixel for a column, ends where one step to the same size ends. Linked columns share a width, so all are
    // read before any is changed.
    SplitColumnList& columns = split_.Columns();
    std::map<int, double> unrounded;
    std::vector<std::pair<int, int>> newWidths;
    for (int position = split_.viewport.leftColumn; position <= lastPosition_; ++position) {
        if (!columns.IsVisible(position)) continue;
        const double old = UnroundedWidth(position, columns.GetWidth(position));
        const double scaled = std::min(old * ratio, double{SplitColumnList::MaxWidth});
        const int width = Rounded(scaled);
        const int minimum = columns.GetAt(position).minWidth;
        const bool keeps = shrank && minimum != 0 && minimum >= width;
        unrounded[position] = keeps ? old : scaled;
        if (!keeps) newWidths.emplace_back(position, width);
    }
    for (const auto& [position, width] : newWidths) columns.SetWidth(position, width);
    unrounded_ = std::move(unrounded);
}

}  // namespace vtl
