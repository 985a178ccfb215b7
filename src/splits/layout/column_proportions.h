#pragma once

#include <map>

namespace vtl {

class Split;

/// Scales the columns of a split in spring mode along with the split.
class ColumnProportions {
public:
    explicit ColumnProportions(Split& split) : split_(split) {}

    /// Notes the width and the columns on show, before the split is resized.
    void CaptureColumnProportions();
    /// Scales those columns to the new width; a layout has to follow.
    void ApplyColumnProportions();

private:
    int DataWidth() const;
    /// The width of the column at that position before it was rounded to `width`, or `width` itself.
    double UnroundedWidth(int position, int width) const;

    Split& split_;
    int dataWidth_ = 0;
    int lastPosition_ = 0;
    int columnCount_ = 0;
    /// By position, the widths of the last scaling before they were rounded.
    std::map<int, double> unrounded_;
};

}  // namespace vtl
