// Opening and closing a split's drop-down list, and accepting an item of it.

#include "splits/drop_down/drop_down_list.h"

#include <algorithm>

#include "framework/win32/rect.h"
#include "grid/api/messages.h"
#include "grid/model/grid_column.h"
#include "grid/style/grid_style.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "grid/window/popup_animation.h"
#include "splits/columns/split_column_list.h"
#include "splits/drop_down/list_frame.h"
#include "splits/drop_down/list_messages.h"
#include "splits/editors/edit_session.h"
#include "splits/layout/split_geometry.h"
#include "splits/paint/split_invalidator.h"
#include "splits/paint/split_painter.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr std::size_t MaxPictureLabelLength = 79;

std::vector<ListFrame::Item> ItemsOf(const ValueItemList& values) {
    std::vector<ListFrame::Item> items;
    for (int index = 0; index < values.Count(); ++index) {
        if (const CellText display = values.GetDisplay(index); display.IsText()) {
            items.push_back({display.GetText(), display.GetText()});
        } else {
            const std::string value = values.Items()[index].value.GetText();
            items.push_back({("<picture>." + value).substr(0, MaxPictureLabelLength), value});
        }
    }
    return items;
}

RECT CurrentCellOnScreen(const Split& split) {
    return MapRect(split.Geometry().GetCellRect(split.current.column, split.CurrentCellRow()), split.Window(), nullptr);
}

}  // namespace

DropDownList::DropDownList(Split& split) : split_(split) {}

DropDownList::~DropDownList() = default;

HWND DropDownList::FrameWindow() const { return frame_ ? frame_->Window() : nullptr; }

HWND DropDownList::ListBoxWindow() const { return frame_ ? frame_->ListBox() : nullptr; }

HWND DropDownList::GetVisibleDropDown() const {
    const HWND list = external_ ? external_ : FrameWindow();
    return list && IsWindowVisible(list) ? list : nullptr;
}

std::string DropDownList::EditorText() const {
    CellEditor* const editor = split_.Editing().Editor();
    return editor ? editor->GetText() : "";
}

void DropDownList::OpenDropDown() {
    if (IsDropDownVisible()) return;
    if (!split_.Columns().GetCurrentGridColumn().lookupWindow &&
        !split_.Columns().GetCurrentGridColumn().DropsDownValueItems())
        return;
    if (split_.Painter().styledCells) split_.Invalidator().InvalidateCurrentCell();
    if (!StartEdit() || IsDropDownVisible()) return;

    // The owner may have changed the column when it heard of the edit.
    external_ = split_.Columns().GetCurrentGridColumn().lookupWindow;
    if (external_) return OpenExternalDropDown();
    if (split_.Columns().GetCurrentGridColumn().DropsDownValueItems()) OpenOwnList();
}

bool DropDownList::StartEdit() {
    EditSession& editing = split_.Editing();
    if (editing.IsEditing()) return true;
    if (!editing.AdmitChange(0)) return false;
    if (!editing.Editor()) editing.BeginEdit(true);
    if (editing.Editor()) SetFocus(editing.EditorWindow());
    return editing.Editor() != nullptr;
}

void DropDownList::OpenExternalDropDown() {
    const HWND list = external_;
    WindowTarget{list}.Send(msg::ShowLookup, {CurrentCellOnScreen(split_), split_.Window()});
    ListSelectPrefix(list, EditorText());
    selectionAtOpening_ = ListGetSelection(list);
}

void DropDownList::OpenOwnList() {
    DestroyWindows();
    const int position = split_.current.column;
    const GridColumn& column = split_.Columns().GetCurrentGridColumn();
    const ColumnPart part = split_.Columns().KeepsEditor(position) ? ColumnPart::Cells : ColumnPart::Editor;
    const std::vector<ListFrame::Item> items = ItemsOf(*column.ValueItems());
    const int visibleItems = std::clamp(column.dropDownRows, 0, static_cast<int>(items.size()));
    frame_ = std::make_unique<ListFrame>(split_, split_.Columns().GetStyle(position, part).Resolved().font,
                                         column.GetValueItemFlags().Has(ValueItemFlags::Sorted));
    ListFrame& frame = *frame_;
    if (!frame.Window()) return;

    ShowOwnList(frame.Fill(items), visibleItems);
    if (GetVisibleDropDown() != frame.Window() || !frame.Window()) return;
    SetCapture(frame.Window());
    SelectExactString(EditorText());
    selectionAtOpening_ = ListGetSelection(frame.Window());
    frame.InitializeScrollBar();
}

void DropDownList::ShowOwnList(SIZE itemSize, int visibleItems) {
    ListFrame& frame = *frame_;
    const AnimationSettings animation = split_.OwnerGrid().OwnWindow().Send(msg::GetAnimation);
    if (!frame.Window() || !split_.Editing().Editor()) return;

    const RECT cell = CurrentCellOnScreen(split_);
    const int border = GetSystemMetrics(SM_CYBORDER);
    const int growth = std::max<int>(itemSize.cx - Width(cell), 0);
    RECT place{cell.left, cell.bottom, cell.right + growth, cell.bottom + itemSize.cy * visibleItems + 2 * border};
    RECT workArea{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    const bool above = place.bottom > workArea.bottom;
    OffsetRect(&place, place.right > workArea.right ? -growth : 0, above ? -(border + Height(place) + itemSize.cy) : 0);

    direction_ = DirectionOf(animation, above ? AnimateUpwards : AnimateDownwards);
    frame.Arrange({Width(place), Height(place)}, visibleItems);
    ShowPopup(frame.Window(), HWND_TOP, place, animation, direction_);
}

/// Prefers the item that equals the text to those that only begin with it. A picture's label begins with no value,
/// so the item whose value the editor shows is sought apart.
int DropDownList::SelectExactString(const std::string& text) {
    const HWND list = FrameWindow();
    if (!list) return LB_ERR;
    const int first = ListFindPrefix(list, LB_ERR, text);
    if (first == LB_ERR) {
        const int picture = frame_->IndexOfText(text);
        if (picture != LB_ERR) ListSetSelection(list, picture);
        return picture;
    }
    int index = first;
    while (std::cmp_not_equal(ListGetTextLength(list, index), text.size())) {
        const int next = ListFindPrefix(list, index, text);
        const bool wrapped = next <= index;
        index = wrapped ? first : next;
        if (wrapped) break;
    }
    ListSetSelection(list, index);
    return index;
}

void DropDownList::CloseDropDown(bool restoreFocus) {
    if (!IsDropDownVisible()) return;
    const EditSession& editing = split_.Editing();
    if (restoreFocus && editing.EditorWindow()) SetFocus(editing.EditorWindow());
    if (external_) {
        WindowTarget{std::exchange(external_, nullptr)}.Send(msg::HideLookup);
    } else {
        HideOwnList();
    }
    searchText_.clear();
    const SplitColumnList& columns = split_.Columns();
    const int position = split_.current.column;
    if (editing.Editor() && columns.IsDropDownList(position) && columns.GetOwnerOption(position)) {
        editing.Editor()->SetSelection(SelectionMode::All);
    }
}

void DropDownList::HideOwnList() {
    const AnimationSettings animation = split_.OwnerGrid().OwnWindow().Send(msg::GetAnimation);
    const HWND window = FrameWindow();
    if (!window) return;
    HidePopup(window, animation, direction_);
    ListAsk(window, LB_RESETCONTENT);
    if (GetCapture() == window) ReleaseCapture();
}

void DropDownList::DestroyWindows() {
    const HWND lookup = std::exchange(external_, nullptr);
    if (lookup && IsWindowVisible(lookup)) WindowTarget{lookup}.Send(msg::HideLookup);
    if (!frame_) return;
    frame_->Destroy();
    split_.OwnerGrid().Retire(std::move(frame_));
}

std::optional<std::string> DropDownList::GetItemText(HWND list, int index) const {
    if (!list) return std::nullopt;
    if (list != FrameWindow() && list != ListBoxWindow()) return ListGetText(list, index);
    const std::string* const text = frame_->TextOf(index);
    return text ? std::optional{*text} : std::nullopt;
}

// A lookup window reads the index from lParam.
void DropDownList::ListSetSelection(HWND list, int index) const {
    const bool isLookup = list == external_;
    SendMessageA(list, LB_SETCURSEL, isLookup ? 0 : static_cast<WPARAM>(index), isLookup ? index : 0);
}

void DropDownList::InvalidateRowMarker() const {
    if (split_.GetRecordSelectorWidth() == 0) return;
    split_.Invalidator().InvalidateRecordSelector(split_.OwnerGrid().currentRow);
}

bool DropDownList::AcceptCurrentItem() {
    const HWND list = GetVisibleDropDown();
    const int index = list ? ListGetSelection(list) : LB_ERR;
    if (index != LB_ERR) AcceptListSelection(list, index);
    return index != LB_ERR;
}

void DropDownList::AcceptListSelection(HWND list, int index) {
    if (!list) return;
    const std::optional<std::string> text = GetItemText(list, index);
    if (text) ListSetSelection(list, index);
    if (!split_.Editing().AdmitChange(0)) return;

    CellEditor* const editor = split_.Editing().Editor();
    const bool changed = editor && text && (index != selectionAtOpening_ || *text != editor->GetText());
    if (changed) {
        editor->SetText(text->c_str());
        editor->SetModified(true);
        GridColumn* const column = split_.Columns().FindGridColumn(split_.current.column);
        if (column && split_.current.inFilterBar) column->filterText = *text;
        InvalidateRowMarker();
    }
    CloseDropDown(true);
    if (changed && !split_.IsGone()) split_.NotifyOwner(Notification::ListItemAccepted);
}

}  // namespace vtl
