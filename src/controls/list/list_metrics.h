#pragma once

namespace vtl {

class BoundControl;

/// The heights, in pixels, that make up the window of a list as it is now.
struct ListMetrics {
    explicit ListMetrics(BoundControl& control);

    /// These two leave the scroll bar out.
    int HeightOf(int rows) const { return borders + heading + rows * row + footer; }
    int RowsFitting(int height) const { return (height - HeightOf(0)) / row; }

    int borders;  ///< The upper and the lower one together.
    int heading;  ///< All that lies above the rows.
    int row;      ///< At least 1.
    int footer;
    int scrollBar;  ///< The horizontal one, while it shows.
};

}  // namespace vtl
