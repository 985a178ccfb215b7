#include "controls/binding/outline_view.h"

#include <algorithm>
#include <cstring>

#include "controls/binding/data_binding.h"
#include "controls/binding/display_refresh.h"
#include "controls/window/bound_control.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_callbacks.h"
#include "controls/window/grid_port.h"
#include "data/binding/control_cursor.h"
#include "data/outline/group_row_store.h"
#include "framework/win32/guard.h"
#include "grid/api/messages.h"

namespace vtl {
namespace {

Blob BookmarkOf(LONG row) { return {&row, sizeof row}; }

std::optional<LONG> RowOf(const Blob& bookmark) {
    LONG row = 0;
    if (bookmark.Length() < sizeof row) return std::nullopt;
    std::memcpy(&row, bookmark.Data(), sizeof row);
    return row;
}

}  // namespace

OutlineView::OutlineView(BoundControl& control) : control_(control) {}

OutlineView::~OutlineView() = default;

HRESULT OutlineView::Show(ControlCursor& cursor) {
    const GridPort& port = control_.Port();
    port.Perform(msg::RemoveEditor);
    InterfacePtr<GroupRowStore> store;
    HRESULT made = control_.Binding().CanLeaveBoundMode() ? S_OK : REGDB_E_CLASSNOTREG;
    if (SUCCEEDED(made)) made = GroupRowStore::Create(cursor, store);
    // A handler may have bound the control to something else by now.
    if (control_.FindCursor(cursor.dispid) != &cursor) return made;
    if (FAILED(made)) {
        unavailable_ = true;
        cursor.Notify(CursorCode::RowsetChanged);
        return made;
    }

    cursor.Reconnect(true);
    control_.ReleaseCursors(false);
    source_ = std::static_pointer_cast<ControlCursor>(cursor.KeepAlive());
    store_ = store;
    port.Perform(msg::SetMarquee, MarqueeKind::DottedCell);
    port.Perform(msg::SetGroupOutlineCallback, OutlineCallbackOfControls());

    DataBinding& binding = control_.Binding();
    binding.SetDataMode(vnlUnboundSt);
    // The data server has gone since it was asked for.
    if (binding.IsBoundMode() && !control_.FindCursor(cursor.dispid)) {
        binding.RecreateCursors();
        return REGDB_E_CLASSNOTREG;
    }
    if (const auto rows = binding.Cursor(); rows && store_ == store) rows->SetReadOnlySource(store->IsReadOnlySource());
    return S_OK;
}

void OutlineView::Rebuild() {
    const auto source = source_;
    if (!source) return;
    source->Reconnect(true);
    InterfacePtr<GroupRowStore> store;
    if (FAILED(GroupRowStore::Create(*source, store)) || source_ != source) return;
    store_ = store;
    control_.Binding().AutoCreateColumns(*source, true);
}

void OutlineView::Release() {
    const auto source = std::exchange(source_, nullptr);
    if (!source) return;
    store_.Clear();
    control_.Port().Perform(msg::SetGroupOutlineCallback, nullptr);
    source->Destroy();
}

int OutlineView::GroupRowRequest(const Blob& bookmark, int level, OutlineOperation operation) {
    const std::optional<LONG> row = RowOf(bookmark);
    if (!store_ || !row || level < 1) return 0;
    const int depth = level - 1;
    const int flags = static_cast<int>(GetRowFlags(*row, depth));
    switch (operation) {
        case OutlineOperation::GetFlags: return flags;
        case OutlineOperation::Toggle: Toggle(*row, depth); return flags;
        case OutlineOperation::FirstRow: return DisplayRowOfGroup(*row, depth);
    }
    return 0;
}

unsigned OutlineView::GetRowFlags(int row, int level) const {
    if (!store_->Groups().FindNode(row, 0)) return 0;
    const GroupRowFlags flags = store_->Groups().GetRowFlags(row, level);
    const auto bit = [](bool set, unsigned flag) { return set ? flag : 0; };
    return bit(flags.shown, outline::Shown) | bit(flags.hasChildren, outline::HasChildren) |
           bit(flags.expanded, outline::Expanded) | bit(flags.firstOfGroup, outline::FirstOfGroup) |
           bit(flags.lastOfGroup, outline::LastOfGroup) | bit(store_->IsReadOnlySource(), outline::ReadOnly);
}

int OutlineView::DisplayRowOfGroup(int row, int level) const {
    return control_.Rows().FindDisplayRow(BookmarkOf(store_->Groups().FirstRowOfGroup(row, level)));
}

void OutlineView::Toggle(int row, int level) {
    const auto store = store_;
    const GroupRowFlags flags = store->Groups().GetRowFlags(row, level);
    if (!flags.shown || !flags.hasChildren) return;
    const Blob firstRow = BookmarkOf(store->Groups().FirstRowOfGroup(row, level));

    // The current row must not stay among those that are about to be hidden.
    if (const int shownAt = control_.Rows().FindDisplayRow(firstRow); shownAt != 0 && flags.expanded) {
        control_.Port().Perform(msg::SetCurrentRow, shownAt);
    }
    const int displayRow = control_.Rows().FindDisplayRow(firstRow);
    const int addedRows = store->Toggle(row, level);
    if (store_ != store) return;
    displayRow != 0 ? ShowToggledGroup(firstRow, displayRow, addedRows) : ScrollToGroup(firstRow);
}

void OutlineView::ShowToggledGroup(const Blob& firstRow, int displayRow, int addedRows) {
    const auto cursor = control_.Binding().Cursor();
    if (!cursor) return;
    // Only the rows down to the group's first one keep their numbers, so the cursor counts from there again.
    cursor->Window().ReleaseAll();
    cursor->SeekWithAnchor(displayRow, firstRow, 0);
    control_.Refresh().refreshFromBottom = true;

    const DisplayRows& rows = control_.Rows();
    const int current = rows.CurrentRow();
    const GridPort& port = control_.Port();
    port.Perform(msg::RefreshRows,
                 RowRefresh{.rowCount = rows.RowCount() + addedRows,
                            .currentRow = current > displayRow ? std::max(current + addedRows, displayRow) : current,
                            .dataChanged = true});
    port.Perform(msg::RefreshAll);
    port.Relayout();
}

void OutlineView::ScrollToGroup(const Blob& firstRow) {
    const auto cursor = control_.Binding().Cursor();
    if (!cursor) return;
    cursor->Window().ReleaseAll();
    control_.Refresh().InvalidateData(firstRow);
    cursor->SetPosition(firstRow, 0);
    control_.Port().Relayout();
}

}  // namespace vtl
