#include "objects/drag_drop/dragged_text.h"

#include "controls/window/bound_control.h"
#include "controls/window/column_access.h"
#include "controls/window/grid_port.h"
#include "framework/win32/edit_box.h"
#include "framework/win32/rect.h"
#include "grid/api/editing_messages.h"
#include "grid/api/split_messages.h"
#include "objects/columns/column_object.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

namespace id = dispid::control;

/// The value of a property that converts to that type and is not negative. Inside the control an index may come as
/// a wider integer than the one that the type library declares.
std::optional<LONG> ReadIndex(BoundControl& control, DISPID property, VARTYPE type) {
    Variant value;
    const bool valid =
        SUCCEEDED(control.GetProperty(property, value)) && SUCCEEDED(value.ChangeType(type)) && LongOf(value) >= 0;
    return valid ? std::optional(LongOf(value)) : std::nullopt;
}

/// Empty when the property cannot be read.
Variant Read(AutoObject& object, DISPID property) {
    Variant value;
    return SUCCEEDED(object.GetProperty(property, value)) ? value : Variant();
}

void CutOut(AutoObject& holder, size_t start, std::string_view part) {
    std::string text(TextOf(Read(holder, DISPID_VALUE)).View());
    if (start > text.size() || text.compare(start, part.size(), part) != 0) return;
    holder.StoreProperty(DISPID_VALUE, text.erase(start, part.size()));
}

int XOfCharacter(HWND editor, int index) { return PointFromLParam(SendMessageA(editor, EM_POSFROMCHAR, index, 0)).x; }

int AverageCharacterWidth(HWND window) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(WindowDC(window).Get(), &metrics);
    return metrics.tmAveCharWidth;
}

}  // namespace

std::optional<DraggedText> DraggedText::FromSelection(BoundControl& control) {
    const auto split = ReadIndex(control, id::Split, VT_I2);
    const auto column = ReadIndex(control, id::Col, VT_I2);
    const auto start = ReadIndex(control, id::SelStart, VT_I4);
    DraggedText dragged(control);
    dragged.text_ = TextOf(Read(control, id::SelText));
    if (!split || !column || !start || dragged.text_.IsEmpty()) return std::nullopt;

    dragged.start_ = *start;
    dragged.split_ = *split + 1;
    dragged.column_ = *column + 1;
    dragged.inCell_ = control.Port().Perform(msg::GetEditorWindow) != nullptr;
    return dragged;
}

bool DraggedText::MayBeMoved() const {
    if (!inCell_ && BoolOf(Read(control_, id::Locked))) return false;
    const AddressedSplit addressed(control_.Port(), split_);
    return !(control_.Columns().GetColumnFlags(column_) & column_style::Locked) &&
           control_.Port().Perform(msg::GetSplitEditable);
}

void DraggedText::RemoveFromSource(bool droppedOnSource) const {
    control_.Port().Perform(msg::CommitEdit);
    const auto column = ReadIndex(control_, id::Col, VT_I2);
    if (!column || !ReadIndex(control_, id::Split, VT_I2)) return;
    // The text has been dropped where it was. The focus alone says nothing: selecting the text has put it here, and
    // a drop elsewhere does not take it away.
    if (droppedOnSource && control_.HasFocusInside() && *column + 1 == column_) return;

    if (!inCell_) return CutOut(control_, start_, text_);
    InterfacePtr<ColumnObject> cell;
    if (SUCCEEDED(GetColumnObject(control_, column_, cell, split_))) CutOut(*cell, start_, text_);
}

bool IsPointOverEditSelection(const BoundControl& control, POINT point) {
    const HWND editor = control.Port().Perform(msg::GetEditorWindow);
    RECT bounds;
    if (!editor || !GetWindowRect(editor, &bounds)) return false;
    ClientToScreen(control.RealWindow(), &point);
    if (point.x < bounds.left || point.x > bounds.right || point.y < bounds.top || point.y > bounds.bottom)
        return false;

    const auto [start, end] = EditSelectionOf(editor);
    ScreenToClient(editor, &point);
    return end > start && point.x >= XOfCharacter(editor, static_cast<int>(start)) &&
           point.x <= XOfCharacter(editor, static_cast<int>(end) - 1) + AverageCharacterWidth(editor);
}

}  // namespace vtl
