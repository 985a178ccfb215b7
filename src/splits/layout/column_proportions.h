#pragma once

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

    Split& split_;
    int dataWidth_ = 0;
    int lastPosition_ = 0;
    int columnCount_ = 0;
};

}  // namespace vtl
