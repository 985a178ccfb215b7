#pragma once

#include <optional>

#include "framework/util/rc_string.h"
#include "framework/win32/platform.h"

namespace vtl {

class BoundControl;

/// The selected text that an automatic drag carries, and where it came from.
class DraggedText {
public:
    /// Nothing when no text is selected.
    static std::optional<DraggedText> FromSelection(BoundControl& control);

    const RcString& Text() const { return text_; }
    bool MayBeMoved() const;
    /// Takes the text from its place after a move, provided that it still stands there. `droppedOnSource` tells
    /// that the control has taken the text itself.
    void RemoveFromSource(bool droppedOnSource) const;

private:
    explicit DraggedText(BoundControl& control) : control_(control) {}

    BoundControl& control_;
    RcString text_;
    size_t start_ = 0;  ///< In bytes.
    // Both count from 1.
    int split_ = 0;
    int column_ = 0;
    /// Otherwise the text is that of the control's own edit window.
    bool inCell_ = false;
};

/// Whether a point of the control's client area lies on the text that is selected in the grid's cell editor.
bool IsPointOverEditSelection(const BoundControl& control, POINT point);

}  // namespace vtl
