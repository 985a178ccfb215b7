#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class VtlCombo;

/// Where the parts of a combo lie, in its window's coordinates. Painting, hit testing and the child windows all take
/// their places from here.
class ComboGeometry {
public:
    explicit ComboGeometry(VtlCombo& combo) : combo_(combo) {}

    /// For a proposed size of the whole control.
    void Layout(SIZE size);
    void Layout();

    /// The edit's height as its font asks for.
    int FontEditHeight();
    int EditPortionHeight();
    void ForgetFontHeight() { fontHeight_ = -1; }
    int GapHeight() const;

    /// The height of a drop-down that shows `rows` rows; below 1, `MaxComboItems` rows.
    int ListHeight(int rows) const;
    int RowsFitting(int height) const;
    /// The list's horizontal scroll bar with the divider above it, while it shows; else 0.
    int HorizontalBarHeight() const;

    /// The edit's formatting rectangle, in its own client coordinates.
    RECT FormattingRect();
    void MoveEdit();

    RECT control{};
    RECT editPortion{};
    RECT edit{};
    RECT button{};

private:
    VtlCombo& combo_;
    int fontHeight_ = -1;
};

}  // namespace vtl
