#include "splits/layout/column_proportions.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/win32/rect.h"
#include "splits/columns/split_column_list.h"
#include "splits/split.h"

namespace vtl {
namespace {

int Scaled(int width, float ratio) {
    return static_cast<int>(std::min(width * static_cast<double>(ratio) + 0.5, double{SplitColumnList::MaxWidth}));
}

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

void ColumnProportions::ApplyColumnProportions() {
    const int dataWidth = DataWidth();
    if (!split_.options.springMode || columnCount_ == 0 || dataWidth_ <= 0 || dataWidth <= 0) return;
    const float ratio = static_cast<float>(dataWidth) / static_cast<float>(dataWidth_);
    const bool shrank = dataWidth < dataWidth_;

    // Linked columns share a width, so all are read before any is changed.
    SplitColumnList& columns = split_.Columns();
    std::vector<std::pair<int, int>> newWidths;
    for (int position = split_.viewport.leftColumn; position <= lastPosition_; ++position) {
        if (!columns.IsVisible(position)) continue;
        const int width = Scaled(columns.GetWidth(position), ratio);
        const int minimum = columns.GetAt(position).minWidth;
        if (!shrank || minimum == 0 || minimum < width) newWidths.emplace_back(position, width);
    }
    for (const auto& [position, width] : newWidths) columns.SetWidth(position, width);
}

}  // namespace vtl
